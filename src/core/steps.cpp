/*
 * Spreads 100 values evenly between a first and a last key. Whole numbers are interpolated
 * directly. Texts are padded to one length and parted from the characters they share; up to four
 * characters after those become a base-27 number, which is interpolated and turned back into
 * letters behind the shared part.
 */
#include "core/steps.h"

#include <algorithm>
#include <string>

#include "platform/store/text.h"

namespace core {
namespace {

// 100 values have 99 gaps between them, so step 0 falls on the first key and step 99 on the last.
constexpr int Intervals = StepCount - 1;

// Behind the characters that two keys share, the next four are read as the digits of a number:
// A to Z count 1 to 26, a space between other characters 27, and anything else 0.
constexpr std::size_t StepDigits = 4;
constexpr int Base = 27;

std::string_view takeCharacter(std::string_view& text) {
    const std::string_view character = store::firstCharacters(text, 1);
    text.remove_prefix(character.size());
    return character;
}

int digitOf(std::string_view character) {
    if (character == " ")
        return Base;
    const bool letter = character.size() == 1 && character[0] >= 'A' && character[0] <= 'Z';
    return letter ? character[0] - 'A' + 1 : 0;
}

int numberOf(std::string_view characters) {
    // Takes off the padding, whose spaces would count 27 each: "A" reads as 1, 0, 0, 0, which is
    // 19683.
    characters = store::withoutTrailingSpaces(characters);
    int number = 0;
    for (std::size_t digit = 0; digit < StepDigits; ++digit)
        number = number * Base + digitOf(takeCharacter(characters));
    return number;
}

// Works from the last letter to the first. A remainder of 0 has no letter and becomes A: 19881
// leaves 9, 7, 0 and 1, which gives AAGI.
std::string lettersOf(int number) {
    std::string letters(StepDigits, 'A');
    for (auto letter = letters.rbegin(); letter != letters.rend(); ++letter, number /= Base)
        *letter = static_cast<char>('A' + std::max(number % Base, 1) - 1);
    return letters;
}

std::string padded(std::string_view text, std::size_t length) {
    text = store::firstCharacters(text, length);
    return std::string(text).append(length - store::characterCount(text), ' ');
}

std::string_view sharedPrefix(std::string_view a, std::string_view b) {
    std::size_t size = 0;
    for (std::string_view rest = a; !rest.empty() && takeCharacter(rest) == takeCharacter(b);)
        size = a.size() - rest.size();
    return a.substr(0, size);
}

}  // namespace

std::vector<store::Value> NumericSteps(std::int64_t first, std::int64_t last, StepRounding rounding) {
    std::vector<store::Value> steps;
    steps.reserve(StepCount);
    for (int step = 0; step < StepCount; ++step) {
        // The step times the number of intervals, so that the division comes last.
        const std::int64_t scaled = first * Intervals + (last - first) * step;
        // From 0 to 10, step 5 is 50 / 99: cut to 0 here, but (50 + 49) / 99 = 1 below.
        if (rounding == StepRounding::TowardZero)
            steps.emplace_back(scaled / Intervals);
        else  // half away from zero, which is half up for a positive number
            steps.emplace_back((scaled + (scaled < 0 ? -Intervals : Intervals) / 2) / Intervals);
    }
    return steps;
}

std::vector<store::Value> StringSteps(int keyLength, std::string_view lower, std::string_view upper) {
    const auto length = static_cast<std::size_t>(keyLength);
    const std::string lowKey = padded(lower, length);
    const std::string highKey = padded(upper, length);
    const std::string prefix(sharedPrefix(lowKey, highKey));
    const auto digitsOf = [&](std::string_view key) {
        return store::upperCase(store::firstCharacters(key.substr(prefix.size()), StepDigits));
    };
    const std::string low = digitsOf(lowKey);
    const std::string high = digitsOf(highKey);
    // From "A" to "B" this is 19683 / 99 = 198, so step 1 is 19881.
    const int increment = (numberOf(high) - numberOf(low)) / Intervals;

    std::vector<store::Value> steps;
    // Equal keys share their full length, so the cut drops the added letters and each step is the
    // key itself.
    const auto add = [&](const std::string& digits) {
        steps.emplace_back(
            std::string(store::withoutTrailingSpaces(store::firstCharacters(prefix + digits, length))));
    };
    add(low);
    for (int step = 1; step < Intervals; ++step)
        add(lettersOf(numberOf(low) + increment * step));
    add(high);
    return steps;
}

}  // namespace core
