// The key values that stand for the places of a list's scroll thumb.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/store/record.h"

namespace core {

inline constexpr int StepCount = 100;

// How a step between two whole numbers becomes one: a count of a decimal's last place is rounded half
// up, as a decimal takes a value; any other number is cut toward zero.
enum class StepRounding { TowardZero, HalfUp };

// Values spread evenly from a list's first key to its last.
[[nodiscard]] std::vector<store::Value> NumericSteps(std::int64_t first, std::int64_t last,
                                                     StepRounding rounding = StepRounding::TowardZero);

// Texts spread evenly over the alphabet between two keys, each at most `keyLength` characters long.
[[nodiscard]] std::vector<store::Value> StringSteps(int keyLength, std::string_view lower,
                                                    std::string_view upper);

}  // namespace core
