// Text as the store treats it: UTF-8, counted in characters, with letter case meaning A to Z.
#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

namespace store {

[[nodiscard]] std::size_t characterCount(std::string_view text);

// The first `count` characters; never splits one.
[[nodiscard]] std::string_view firstCharacters(std::string_view text, std::size_t count);

[[nodiscard]] std::string_view withoutTrailingSpaces(std::string_view text);
[[nodiscard]] std::string upperCase(std::string_view text);
[[nodiscard]] std::string lowerCase(std::string_view text);
// Whether the two are the same text but for the letter case of A to Z; copies nothing.
[[nodiscard]] bool equalIgnoringCase(std::string_view a, std::string_view b);

// By character code, the shorter text padded with spaces.
[[nodiscard]] std::strong_ordering comparePadded(std::string_view a, std::string_view b);

}  // namespace store
