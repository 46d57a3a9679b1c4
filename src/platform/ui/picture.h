// Display pictures: how a stored value is shown, and how typed text becomes one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/record.h"

namespace ui {

// "s40", "n-10.2", "n3", "d2", "D4" or "T3", with or without a leading "@". A number's width and places
// are of two digits at most, and its width leaves room for the places, the point and a digit.
class Picture {
public:
    // Throws std::invalid_argument for a picture of any other kind.
    explicit Picture(std::string_view text);

    // `places` are those of a decimal value. A date is a day number, as a number or as its digits.
    [[nodiscard]] std::string format(const store::Value& value, int places = 0) const;

    // Nothing when the text fails the picture or does not fit the field.
    [[nodiscard]] std::optional<store::Value> parse(std::string_view typed, store::Field field) const;

    [[nodiscard]] bool isNumeric() const;
    [[nodiscard]] bool isDate() const;
    // Shows a text as it stands.
    [[nodiscard]] bool isText() const;

private:
    enum class Kind { Text, Number, Date, LongDate, Time };

    [[nodiscard]] std::optional<store::Value> parseNumber(std::string_view typed, store::Field field) const;

    Kind kind_ = Kind::Text;
    std::size_t width_ = 0;  // characters of a text or a number
    int places_ = 0;
    bool signed_ = false;
};

// Day 4 is 1 January 1801.
[[nodiscard]] std::int64_t Today();

// Hundredths of a second since midnight, plus 1.
[[nodiscard]] std::int64_t TimeOfDay();

}  // namespace ui
