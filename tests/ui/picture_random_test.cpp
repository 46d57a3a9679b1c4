// Random text typed into every kind of picture, and random stored values shown through them, against
// what each kind means, worked out here without the picture's own arithmetic.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <regex>

#include "platform/store/text.h"
#include "platform/ui/picture.h"
#include "support/random_input.h"

namespace {

using store::FieldType;
using store::Value;
using ui::Picture;

// The two Decimal fields give their digits and then their places: SEQUENCE stores a count of
// hundredths, so 99999.99 is 9999999, the most its seven digits hold. The text fields take numbers
// and days too, written as digits.
constexpr store::Table Sample{.fieldDeclarations = {{"CODE", FieldType::String, 4},
                                                    {"DATE", FieldType::String, 20},
                                                    {"SUMMARY", FieldType::String, 80},
                                                    {"BYTE", FieldType::Byte},
                                                    {"SHORT", FieldType::Short},
                                                    {"LONG", FieldType::Long},
                                                    {"ULONG", FieldType::ULong},
                                                    {"SEQUENCE", FieldType::Decimal, 7, 2},
                                                    {"HOURS", FieldType::Decimal, 3, 1}}};

// Those of the windows and the lists first, then all sorts.
std::string randomPicture(RandomInput& random) {
    // shapeOf accepts each of these, so a round that draws one goes on to typed or stored values
    // instead of ending at a refused picture.
    static const char* const used[] = {"s4",    "@s15", "S80", "n-10.2", "n-6",
                                       "n-4.1", "n3",   "d2",  "@D4",    "T3"};
    if (random.oneIn(2))
        return random.pick(used);
    // shapeOf knows no kind "x" and no picture without a letter, so these two mostly lead to
    // pictures that the constructor must refuse.
    static const char* const kinds[] = {"s", "S", "n", "N", "d", "D", "t", "T", "x", ""};
    std::string picture = random.oneIn(4) ? "@" : "";
    picture += random.pick(kinds);
    // The sign is added whatever the kind, though only a number picture may have one: "s-4" must
    // be refused.
    if (random.oneIn(2))
        picture += '-';
    // The long runs of digits go past the two that a number's width may have and the fifteen that
    // a text's may have.
    picture += random.oneIn(16) ? random.digits(20) : random.digits(2);
    if (random.oneIn(2))
        picture += '.' + (random.oneIn(16) ? random.digits(20) : random.digits(2));
    // Changed characters give near misses, such as a trailing space or a second point, that the
    // steps above cannot build.
    if (random.oneIn(8))
        random.mutate(picture, "@sndDT-.0123456789 ");
    return picture;
}

std::string randomTyped(RandomInput& random) {
    // "ż" is two bytes in UTF-8 and "😀" four, yet each is one character, so a width counted in
    // bytes would show up. The years and small numbers can join with "/" into dates.
    static const char* const pieces[] = {"0",  "1",    "2",    "5",    "9", "12", "29", "31",
                                         "99", "1801", "2024", "9999", "-", ".",  "/",  " ",
                                         "+",  "e",    "x",    ",",    "ż", "😀",  "\t", "00"};
    // Two of the four outcomes fall to the default, which strings the pieces together without
    // regard to form.
    switch (random.below(4)) {
    case 0: {  // a number
        std::string typed = std::string(random.below(3), ' ');
        if (random.oneIn(3))
            typed += '-';
        // Twenty digits can exceed a 64-bit integer. expectedNumber sets no expectation for
        // numbers that long, but the picture still has to cope with them.
        typed += random.oneIn(8) ? random.digits(20) : random.digits(6);
        if (random.oneIn(2))
            typed += '.' + random.digits(4);
        return typed + std::string(random.below(3), ' ');
    }
    case 1:  // a date
        // Month, day and year each run past both ends of what is valid, and the narrower span of
        // years crosses the first day in 1801. A year below 1000 has fewer than four digits, which
        // typedDay does not match, so its reading is left to the picture.
        return std::to_string(random.between(0, 13)) + '/' + std::to_string(random.between(0, 32)) + '/' +
               std::to_string(random.oneIn(2) ? random.between(1795, 2100) : random.between(0, 12000));
    default:
        return random.joined(pieces, 10);
    }
}

// Gives 1 for an exponent of zero or less. The callers pass differences of places that they have
// already found not to be negative.
std::int64_t powerOfTen(int exponent) {
    std::int64_t power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

// A count of hundredths as "-12.30", with exactly `places` places, the point left out for none.
std::string decimal(std::int64_t count, int places) {
    const bool negative = count < 0;
    std::string digits;
    // Goes on until there is one digit more than the places, so that a digit stands before the
    // point. For -5 with two places the digits grow from "5" to "05" to "005", and the point makes
    // it "-0.05". Zero gives "0" the same way. The lowest 64-bit count must not come here, as it
    // has no positive counterpart.
    for (std::int64_t rest = negative ? -count : count; rest > 0 || std::ssize(digits) <= places; rest /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
    if (places > 0)
        digits.insert(digits.end() - places, '.');
    return negative ? '-' + digits : digits;
}

// The earliest day that typedDay accepts, and the origin that dayNumber and dateOf share.
constexpr std::chrono::sys_days FirstDay{std::chrono::year(1801) / 1 / 1};

// Day 4 is 1 January 1801.
std::int64_t dayNumber(std::chrono::year_month_day date) {
    return 4 + (std::chrono::sys_days(date) - FirstDay).count();
}

// The inverse of dayNumber: 81512 is 29 February 2024.
std::chrono::year_month_day dateOf(std::int64_t day) {
    return FirstDay + std::chrono::days(day - 4);
}

// M/d/yyyy with the month and day in one or two digits.
std::optional<std::int64_t> typedDay(const std::string& typed) {
    // The whole text must match, with spaces around it but none inside, and the year in exactly
    // four digits.
    static const std::regex date(R"( *(\d\d?)/(\d\d?)/(\d{4}) *)");
    std::smatch parts;
    if (!std::regex_match(typed, parts, date))
        return std::nullopt;
    // The pattern lets through digits only, at most four, so the conversions cannot throw. A month
    // or day up to 99 is held as it is, which lets ok() find the 13th month.
    const std::chrono::year_month_day day{std::chrono::year(std::stoi(parts[3])),
                                          std::chrono::month(std::stoul(parts[1])),
                                          std::chrono::day(std::stoul(parts[2]))};
    // This check must come before dayNumber: turning 30 February into sys_days would carry it over
    // into March instead of refusing it.
    if (!day.ok() || day < std::chrono::year_month_day(FirstDay))
        return std::nullopt;
    return dayNumber(day);
}

// What `typed` must give through a picture: nothing for a refusal, and no expectation at all where the
// picture leaves it to the field.
struct Expected {
    // When false, TakeTypedText skips the comparison but still checks that a value taken fits the
    // field and reads back.
    bool known = true;
    // Empty while `known` is true means that the text must be refused, which differs from a
    // blank's zero or empty text.
    std::optional<Value> value;
};

// A count in the form that the field stores: 81512 stays a number in LONG and becomes the text
// "81512" in DATE.
Value inField(store::Field field, std::int64_t count) {
    return field.isText() ? Value(std::to_string(count)) : Value(count);
}

struct Shape {
    char kind;  // 's', 'n', 'd', or 0 for a picture that takes nothing
    // For a text, the most characters typed. For a number, the length of all that is shown, sign
    // and point included: width 4 with one place has room for 99.9 and -9.9, but not for -10.0.
    std::size_t width = 0;
    int places = 0;
    bool isSigned = false;
};

// The picture as its text describes it: a text's width in digits; a number's width and places in at
// most two digits each, with room in its width for the places, the point and a digit.
std::optional<Shape> shapeOf(std::string text) {
    // One "@" is dropped and no more, so "@@s4" matches nothing below and is refused.
    if (text.starts_with('@'))
        text.erase(0, 1);
    text = store::lowerCase(text);
    if (text == "d2")
        return Shape{'d'};
    // These pictures are valid but only show values. Kind 0 makes expectedOf refuse whatever is
    // typed through them, even blank text.
    if (text == "d4" || text == "t3")
        return Shape{0};
    // Fifteen digits keep the conversions below in range. A width of zero matches the pattern and
    // is refused by the check after it.
    static const std::regex textPicture(R"(s(\d{1,15}))");
    static const std::regex numberPicture(R"(n(-?)(\d{1,2})(?:\.(\d{0,2}))?)");
    std::smatch parts;
    if (std::regex_match(text, parts, textPicture) && std::stoll(parts[1]) > 0)
        return Shape{'s', std::stoul(parts[1])};
    if (!std::regex_match(text, parts, numberPicture))
        return std::nullopt;
    // The point may stand without digits, as in "n-10.", which means no places. The length is
    // tested first because stoi throws on empty text.
    const Shape shape{'n', std::stoul(parts[2]), parts[3].length() ? std::stoi(parts[3]) : 0,
                      parts[1].length() > 0};
    // n4.2 is just wide enough, for "0.12", while n3.2 is refused. The sign gets no room of its
    // own here, so n-4.2 is a picture too.
    if (shape.width == 0 || (shape.places > 0 && std::size_t(shape.places) + 2 > shape.width))
        return std::nullopt;
    return shape;
}

// Takes off spaces only. A tab stays, and makes expectedNumber refuse the text. Text of nothing
// but spaces returns early, since substr would throw on npos.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// A number typed through a number picture: nothing when it is refused.
Expected expectedNumber(const Shape& shape, const std::string& typed, store::Field field) {
    // Blank text is zero, not a refusal. A text field gets the digit "0", unlike a blank date,
    // which leaves it empty.
    if (typed.empty())
        return {.value = inField(field, 0)};
    static const std::regex number(R"((-?)(\d*)(?:\.(\d*))?)");
    std::smatch parts;
    // A "+", an exponent, a comma or an inner space fails the match; a minus fails in a picture
    // without a sign.
    if (!std::regex_match(typed, parts, number) || (parts[1].length() && !shape.isSigned))
        return {};
    std::string whole = parts[2].str();
    std::string fraction = parts[3].str();
    // The pattern also matches "-" and ".", which have no digit at all and are refused here.
    if (whole.empty() && fraction.empty())
        return {};
    // Zeros at the end add nothing, so "1.2500" passes as two places, and "3.0" passes where no
    // places are allowed.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    // The picture and the field both limit the places, and the stricter one counts. Digits beyond
    // it are refused, not rounded.
    if (std::ssize(fraction) > std::min(shape.places, field->places))
        return {};
    // Leading zeros are counted as well, so such text may still be a small number; that is why
    // nothing is expected instead of a refusal. The limit also keeps the arithmetic below within
    // 64 bits.
    if (whole.size() + fraction.size() > 15)
        return {.known = false};  // more digits than any field holds
    // The fraction is scaled by the places it lacks: "12.5" in SEQUENCE is 12 * 100 + 5 * 10 =
    // 1250.
    const std::int64_t count = (whole.empty() ? 0 : std::stoll(whole)) * powerOfTen(field->places) +
                               (fraction.empty() ? 0 : std::stoll(fraction)) *
                                   powerOfTen(field->places - static_cast<int>(fraction.size()));
    const Value value = inField(field, parts[1].length() ? -count : count);
    if (!store::fits(field, value))
        return {};
    // It must show in the picture's width, with the picture's places.
    const std::size_t wholeDigits = std::to_string(count / powerOfTen(field->places)).size();
    // The minus takes room unless the number is zero. Through n-4.1, -9.9 needs 1 + 1 + 2 = 4 and
    // fits, while -10 shows as "-10.0", needs 5 and is refused.
    const std::size_t length =
        (parts[1].length() && count ? 1 : 0) + wholeDigits + (shape.places ? 1 + shape.places : 0);
    return length <= shape.width ? Expected{.value = value} : Expected{};
}

Expected expectedOf(const Shape& shape, const std::string& typed, store::Field field) {
    // Spaces at the end never count. Those in front stay part of a text, so they use up its width,
    // but are trimmed from a number.
    std::string kept = std::string(store::withoutTrailingSpaces(typed));
    switch (shape.kind) {
    case 's':
        // The narrower of picture and field sets the limit, in characters. A text picture on a
        // numeric field refuses everything, even blank text.
        if (store::characterCount(kept) <= std::min<std::size_t>(shape.width, field->width) && field.isText())
            return {.value = kept};
        return {};
    case 'n':
        return expectedNumber(shape, trimmed(kept), field);
    case 'd':
        if (trimmed(kept).empty())  // no date
            return {.value = field.isText() ? Value(std::string()) : Value(std::int64_t{0})};
        if (const std::optional<std::int64_t> day = typedDay(kept)) {
            // A real date can still be refused by a small field: day 81512 is too large for SHORT.
            const Value value = field.isText() ? Value(std::to_string(*day)) : Value(*day);
            return store::fits(field, value) ? Expected{.value = value} : Expected{};
        }
        // A lenient reading of other forms is the picture's own choice.
        return {.known = false};
    default:
        return {};
    }
}

template <class... Values>
std::string printed(const char* layout, Values... values) {
    // The longest text made here, such as "September 30, 9999", is far shorter than the buffer.
    // The arguments go through unchecked, so callers cast each one to the type that its layout
    // names.
    char text[64];
    std::snprintf(text, sizeof text, layout, values...);
    return text;
}

// How a stored value is shown, or nothing where the picture shows it as it likes.
std::optional<std::string> expectedShown(const std::string& picture, const Shape& shape, std::int64_t count,
                                         int places) {
    static constexpr const char* months[] = {"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};
    // Numbers outside the first day of 1801 to the last of 9999 are no dates, and show as empty
    // text.
    const bool isDay = count >= 4 && count <= dayNumber(std::chrono::year(9999) / 12 / 31);
    // The picture's text is read again because the shape does not tell D4 from T3: both have kind
    // 0.
    const std::string lower = store::lowerCase(picture.substr(picture.starts_with('@') ? 1 : 0));
    if (lower == "d2" || lower == "d4") {
        if (!isDay)
            return "";
        const auto date = dateOf(count);
        const auto month = static_cast<unsigned>(date.month());
        const auto day = static_cast<unsigned>(date.day());
        const int year = static_cast<int>(date.year());
        if (lower == "d2")
            return printed("%02u/%02u/%04d", month, day, year);
        return printed("%s %u, %04d", months[month - 1], day, year);
    }
    if (lower == "t3") {
        constexpr std::int64_t TicksPerDay = std::int64_t{24} * 60 * 60 * 100;
        // A time counts hundredths of a second from 1 at midnight, which leaves 0 for no time. The
        // last tick of the day is 8640000.
        if (count <= 0 || count > TicksPerDay)
            return "";
        // The 1 comes off before dividing: twelve hours, 4320000, is the last tick before noon,
        // and 4319999 / 6000 = 719 minutes shows as 11:59AM.
        const std::int64_t minutes = (count - 1) / 6000;
        const std::int64_t hour = minutes / 60;
        return printed("%d:%02d%s", static_cast<int>(hour % 12 == 0 ? 12 : hour % 12),
                       static_cast<int>(minutes % 60), hour < 12 ? "AM" : "PM");
    }
    // Only text pictures get this far without being numbers. How they show a value is not foretold
    // here.
    if (shape.kind != 'n')
        return std::nullopt;
    // The picture has at least the field's places, so zeros fill the rest. decimal leaves out the
    // point for a field without places, so it is added here: 7 through n-10.2 becomes "7" + "." +
    // "00".
    if (shape.places >= places) {
        const std::string zeros(static_cast<std::size_t>(shape.places - places), '0');
        return decimal(count, places) + (places == 0 && shape.places > 0 ? "." : "") + zeros;
    }
    // Rounds half away from zero. 125 hundredths shown with one place is (125 + 5) / 10 = 13, or
    // "1.3". Division cuts towards zero, so the half must have the count's sign for -125 to give
    // "-1.3".
    const std::int64_t divisor = powerOfTen(places - shape.places);
    return decimal((count + (count < 0 ? -divisor : divisor) / 2) / divisor, shape.places);
}

// For failure messages: the quotes tell the text "4" from the number 4.
std::string shown(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return '"' + *text + '"';
    return std::to_string(std::get<std::int64_t>(value));
}

TEST(RandomPictures, TakeTypedText) {
    RandomInput random(20000);
    for (int round = 0; round < random.rounds(); ++round) {
        const std::string pictureText = randomPicture(random);
        const std::optional<Shape> shape = shapeOf(pictureText);
        // The constructor refuses by throwing, which becomes an empty optional here so that it can
        // be compared with shapeOf. Another type of exception is not caught and fails the test.
        const std::optional<Picture> picture = [&]() -> std::optional<Picture> {
            try {
                return Picture(pictureText);
            } catch (const std::invalid_argument&) {
                return std::nullopt;
            }
        }();
        // Checks both directions, a picture wrongly accepted and one wrongly refused. It also
        // ensures that the shape read further down is there whenever the picture is.
        ASSERT_EQ(picture.has_value(), shape.has_value()) << pictureText;
        if (!picture)
            continue;

        const store::Field field{&Sample, random.below(Sample.fieldDeclarations.size())};
        const std::string typed = randomTyped(random);
        const std::optional<Value> taken = picture->parse(typed, field);
        const Expected expected = expectedOf(*shape, typed, field);
        // Called only where an assertion fails, so the message is not built on every round.
        const auto context = [&] {
            return pictureText + " on " + std::string(field->name) + ", typed \"" + typed + '"';
        };
        if (expected.known) {
            ASSERT_EQ(taken, expected.value) << context();
        }
        if (!taken)
            continue;
        // Holds even where nothing was expected: a lenient reading may choose the value, but not
        // one that the field cannot store.
        ASSERT_TRUE(store::fits(field, *taken)) << context();

        // What was taken shows as text that gives it again.
        const std::string again = picture->format(*taken, field->places);
        ASSERT_EQ(picture->parse(again, field), taken) << context() << ", shown as \"" << again << '"';
    }
}

TEST(RandomPictures, ShowStoredValues) {
    RandomInput random(20000);
    for (int round = 0; round < random.rounds(); ++round) {
        const std::string pictureText = randomPicture(random);
        const std::optional<Shape> shape = shapeOf(pictureText);
        if (!shape)
            continue;
        const Picture picture(pictureText);
        const store::Field field{&Sample, random.below(Sample.fieldDeclarations.size())};
        // Days and times, or any number of a numeric field. A text field holds digits, as dates do.
        const std::int64_t highest = field.isText() ? 99'999'999 : store::highestValue(field);
        std::int64_t count = random.between(field.isText() ? 0 : -highest, highest);
        // These counts cover every time of day, 1 to 8640000, with a little beyond each end, and
        // all the dates up to the year 9999. A wide field's full range would seldom give either.
        if (random.oneIn(2))
            count = random.between(-10, 8'640'010);
        const Value value = inField(field, count);
        // A small field such as BYTE cannot hold many of the counts drawn; those rounds are passed
        // over.
        if (!store::fits(field, value))
            continue;

        const std::string text = picture.format(value, field->places);
        const std::optional<std::string> expected = expectedShown(pictureText, *shape, count, field->places);
        // Without an expectation the round still shows that format gets through the value without
        // throwing.
        if (expected) {
            ASSERT_EQ(text, *expected) << pictureText << " on " << field->name << ", " << shown(value);
        }
    }
}

}  // namespace
