/*
 * Turns stored values into the text that a picture describes, and typed text back into values. The
 * constructor settles the kind, width and places once; format and parse then branch on the kind
 * and leave the work to the free helpers. Decimals travel as whole numbers with a separate count
 * of places, 12.50 as 1250 with 2 places, so no floating point comes in. Dates are day numbers and
 * times are ticks that begin at 1, which leaves 0 free to stand for a blank.
 */
#include "platform/ui/picture.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "platform/store/text.h"

namespace ui {
namespace {

constexpr std::int64_t FirstDay = 4;
const QDate FirstDate(1801, 1, 1);
const QDate LastDate(9999, 12, 31);
constexpr int MillisecondsPerTick = 10;
constexpr std::int64_t TicksPerDay = 24 * 60 * 60 * 1000 / MillisecondsPerTick;
constexpr std::size_t MostDigits = 15;          // more than any field holds, and too few to overflow
constexpr std::size_t NumberPictureDigits = 2;  // of a number picture's width and of its places

std::string_view trimmed(std::string_view text) {
    text = store::withoutTrailingSpaces(text);
    // In a blank text the search finds nothing, and its npos would make substr throw; the minimum
    // gives an empty view instead.
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

bool skipPrefix(std::string_view& text, char prefix) {
    const bool found = text.starts_with(prefix);
    text.remove_prefix(found ? 1 : 0);
    return found;
}

// What stands before and after the decimal point.
std::pair<std::string_view, std::string_view> splitAtPoint(std::string_view text) {
    const std::size_t point = text.find('.');
    return {text.substr(0, point), point == text.npos ? std::string_view() : text.substr(point + 1)};
}

// Of a text that is all digits; no digits are 0.
std::optional<std::int64_t> valueOfDigits(std::string_view digits, std::size_t most = MostDigits) {
    if (digits.size() > most || digits.find_first_not_of("0123456789") != digits.npos)
        return std::nullopt;
    std::int64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

std::int64_t numberIn(const store::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        std::string_view digits = trimmed(*text);
        const bool negative = skipPrefix(digits, '-');
        // Text that is not all digits counts as 0: "-12" gives -12, but "1.5" gives 0.
        const std::int64_t number = valueOfDigits(digits).value_or(0);
        return negative ? -number : number;
    }
    return std::get<std::int64_t>(value);
}

// A text field holds a number as its digits.
store::Value valueFor(store::Field field, std::int64_t number) {
    return field.isText() ? store::Value(std::to_string(number)) : store::Value(number);
}

std::int64_t powerOfTen(int exponent) {
    return exponent > 0 ? 10 * powerOfTen(exponent - 1) : 1;
}

// Changes the places of a decimal, rounding half up.
std::int64_t rescaled(std::int64_t number, int fromPlaces, int toPlaces) {
    // powerOfTen answers 1 for a negative exponent, so the divisor or the factor below is 1. From
    // 2 places to 1, 12345 gives (12345 + 5) / 10 = 1235. The half takes the number's sign because
    // division cuts towards zero: -12345 gives -1235.
    const std::int64_t divisor = powerOfTen(fromPlaces - toPlaces);
    const std::int64_t half = number < 0 ? -divisor / 2 : divisor / 2;
    return (number * powerOfTen(toPlaces - fromPlaces) + half) / divisor;
}

std::string decimalText(std::int64_t number, int places) {
    const auto fractionLength = static_cast<std::size_t>(places);
    std::string text = std::to_string(std::abs(number));
    // Zeros go in front until a digit stands before the point: 5 with 2 places becomes "005", then
    // "0.05".
    if (text.size() <= fractionLength)
        text.insert(0, fractionLength + 1 - text.size(), '0');
    if (places > 0)
        text.insert(text.size() - fractionLength, 1, '.');
    return number < 0 ? '-' + text : text;
}

// A decimal of `places` places, rounded to fewer or with zeros put after it.
std::string decimalText(std::int64_t number, int places, int shownPlaces) {
    if (shownPlaces < places)
        return decimalText(rescaled(number, places, shownPlaces), shownPlaces);
    std::string text = decimalText(number, places);
    // A whole number has no point yet, so 7 shown with 2 places gains "." and then "00".
    if (shownPlaces > places)
        text.append(places == 0 ? "." : "").append(static_cast<std::size_t>(shownPlaces - places), '0');
    return text;
}

std::int64_t dayNumber(QDate date) {
    return FirstDay + FirstDate.daysTo(date);
}

std::string dateText(std::int64_t day, QStringView layout) {
    // Day 0, which parseDate stores for an empty entry in a number field, comes out blank here.
    if (day < FirstDay || day > dayNumber(LastDate))
        return {};
    // The C locale keeps the month names English whatever the user's language.
    return QLocale::c().toString(FirstDate.addDays(day - FirstDay), layout).toStdString();
}

std::string timeText(std::int64_t time) {
    // Ticks run from 1 at midnight, shown as 12:00AM, to 8640000 for the last hundredth of the
    // day.
    if (time <= 0 || time > TicksPerDay)
        return {};
    const QTime shown = QTime::fromMSecsSinceStartOfDay(static_cast<int>((time - 1) * MillisecondsPerTick));
    return QLocale::c().toString(shown, u"h:mmAP").toStdString();
}

std::optional<store::Value> parseDate(std::string_view typed, store::Field field) {
    if (typed.empty())
        return field.isText() ? store::Value(std::string()) : store::Value(std::int64_t{0});
    const QDate date = QDate::fromString(QString::fromUtf8(typed.data(), std::ssize(typed)), u"M/d/yyyy");
    if (!date.isValid() || date < FirstDate)
        return std::nullopt;
    return valueFor(field, dayNumber(date));
}

}  // namespace

Picture::Picture(std::string_view text) {
    skipPrefix(text, '@');
    const std::string picture = store::lowerCase(text);
    std::string_view size = picture;
    if (picture == "d2") {
        kind_ = Kind::Date;
    } else if (picture == "d4") {
        kind_ = Kind::LongDate;
    } else if (picture == "t3") {
        kind_ = Kind::Time;
    } else if (skipPrefix(size, 's')) {
        width_ = static_cast<std::size_t>(valueOfDigits(size).value_or(0));
    } else if (skipPrefix(size, 'n')) {
        kind_ = Kind::Number;
        signed_ = skipPrefix(size, '-');
        const auto [width, places] = splitAtPoint(size);
        const auto widthValue = valueOfDigits(width, NumberPictureDigits);
        const auto placesValue = valueOfDigits(places, NumberPictureDigits);
        // Room for the places, the point and a digit before it.
        if (widthValue && placesValue && (*placesValue == 0 || *placesValue + 2 <= *widthValue)) {
            width_ = static_cast<std::size_t>(*widthValue);
            places_ = static_cast<int>(*placesValue);
        }
    }
    // A width of 0 marks failure for these two kinds. An unknown letter leaves the kind at Text
    // with no width, and a bad size leaves the width unset: "n3.2" fails because 2 places need a
    // width of 4. Dates and times carry no width and pass.
    if ((kind_ == Kind::Text || kind_ == Kind::Number) && width_ == 0)
        throw std::invalid_argument("Unknown picture: " + std::string(text));
}

std::string Picture::format(const store::Value& value, int places) const {
    switch (kind_) {
    case Kind::Text:
        if (const auto* text = std::get_if<std::string>(&value))
            return std::string(store::firstCharacters(*text, width_));
        return decimalText(numberIn(value), places);
    case Kind::Number:
        // The width does not cut a number short here; parseNumber relies on that to measure what
        // it would show.
        return decimalText(numberIn(value), places, places_);
    case Kind::Date:
        return dateText(numberIn(value), u"MM/dd/yyyy");
    case Kind::LongDate:
        return dateText(numberIn(value), u"MMMM d, yyyy");
    case Kind::Time:
        return timeText(numberIn(value));
    }
    return {};
}

// Long dates and times have no branch, so typed text for them is refused. Text keeps its leading
// spaces and is refused, not cut, when it is longer than the picture.
std::optional<store::Value> Picture::parse(std::string_view typed, store::Field field) const {
    typed = store::withoutTrailingSpaces(typed);
    std::optional<store::Value> value;
    if (kind_ == Kind::Text && store::characterCount(typed) <= width_)
        value = std::string(typed);
    else if (kind_ == Kind::Number)
        value = parseNumber(trimmed(typed), field);
    else if (kind_ == Kind::Date)
        value = parseDate(trimmed(typed), field);
    return value && store::fits(field, *value) ? value : std::nullopt;
}

std::optional<store::Value> Picture::parseNumber(std::string_view typed, store::Field field) const {
    if (typed.empty())
        return valueFor(field, 0);
    // Without a sign in the picture the minus stays in the text, and valueOfDigits then refuses
    // it.
    const bool negative = signed_ && skipPrefix(typed, '-');
    auto [whole, fraction] = splitAtPoint(typed);
    // Refuses a lone "-" or ".". This must come before the zeros are dropped, or ".0" would be
    // refused too instead of giving 0.
    if (whole.empty() && fraction.empty())
        return std::nullopt;

    // A place that could not be shown or stored is refused, not rounded away.
    while (fraction.ends_with('0'))
        fraction.remove_suffix(1);
    const auto typedPlaces = static_cast<int>(fraction.size());
    // The digits are joined without their point: "12.50" leaves 125 with 1 typed place, which a
    // field of 2 places stores as 1250. The check below keeps the typed places within the field's,
    // so rescaled only multiplies and never rounds.
    const auto digits = valueOfDigits(std::string(whole).append(fraction));
    if (!digits || typedPlaces > std::min(places_, field->places))
        return std::nullopt;

    const std::int64_t number = rescaled(negative ? -*digits : *digits, typedPlaces, field->places);
    // Measures the number as it will be shown, with sign, point and filled places. Under "n4.2",
    // "12.5" has four characters but, in a field of 2 places, would be shown as "12.50", so it is
    // refused.
    if (format(number, field->places).size() > width_)
        return std::nullopt;
    return valueFor(field, number);
}

bool Picture::isNumeric() const {
    return kind_ == Kind::Number;
}

// A long date counts too, although parse accepts no typed text for one.
bool Picture::isDate() const {
    return kind_ == Kind::Date || kind_ == Kind::LongDate;
}

bool Picture::isText() const {
    return kind_ == Kind::Text;
}

std::int64_t Today() {
    return dayNumber(QDate::currentDate());
}

std::int64_t TimeOfDay() {
    // The added 1 keeps midnight apart from 0, and timeText takes it off again.
    return QTime::currentTime().msecsSinceStartOfDay() / MillisecondsPerTick + 1;
}

}  // namespace ui
