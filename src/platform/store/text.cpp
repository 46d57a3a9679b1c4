/*
 * Works on UTF-8 byte by byte: characters are counted by their first bytes, and case changes touch
 * only A to Z. The functions that return a view point into the caller's text, which must outlive
 * the result.
 */
#include "platform/store/text.h"

#include <algorithm>

namespace store {
namespace {

// Every byte of UTF-8 begins a character, except those of the form 10xxxxxx.
bool beginsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0b1100'0000) != 0b1000'0000;
}

// Turns a letter of the alphabet that begins at `from` into that of the one that begins at `to`.
char letterMoved(char byte, char from, char to) {
    // 'c' moved from 'a' to 'A' becomes 'C'. Bytes of multi-byte characters lie outside both
    // alphabets and pass unchanged.
    return byte >= from && byte <= from + ('Z' - 'A') ? static_cast<char>(byte - from + to) : byte;
}

std::string withLettersMoved(std::string_view text, char from, char to) {
    std::string moved(text);
    for (char& byte : moved)
        byte = letterMoved(byte, from, to);
    return moved;
}

char inCapitals(char byte) {
    return letterMoved(byte, 'a', 'A');
}

// Unsigned, so that bytes from 128 up sort after ASCII whatever the sign of char.
unsigned char paddedByte(std::string_view text, std::size_t index) {
    return static_cast<unsigned char>(index < text.size() ? text[index] : ' ');
}

}  // namespace

std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count_if(text, beginsCharacter));
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
    // A character takes at least one byte, so a text of no more than `count` bytes fits whole.
    if (text.size() <= count)
        return text;
    for (std::size_t index = 0; index < text.size(); ++index) {
        // The count drops only at a character's first byte. For "aéb" and 2, it reaches 0 at é,
        // and b, at index 3, ends the result.
        if (beginsCharacter(text[index]) && count-- == 0)
            return text.substr(0, index);
    }
    return text;
}

std::string_view withoutTrailingSpaces(std::string_view text) {
    while (text.ends_with(' '))
        text.remove_suffix(1);
    return text;
}

std::string upperCase(std::string_view text) {
    return withLettersMoved(text, 'a', 'A');
}

std::string lowerCase(std::string_view text) {
    return withLettersMoved(text, 'A', 'a');
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, inCapitals, inCapitals);
}

// "ab" equals "ab  ", while "ab" followed by a tab sorts before "ab", since a tab is below a
// space.
std::strong_ordering comparePadded(std::string_view a, std::string_view b) {
    for (std::size_t index = 0; index < std::max(a.size(), b.size()); ++index) {
        if (const auto order = paddedByte(a, index) <=> paddedByte(b, index); order != 0)
            return order;
    }
    return std::strong_ordering::equal;
}

}  // namespace store
