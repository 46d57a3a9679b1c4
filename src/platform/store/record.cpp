/*
 * Keeps one record's values in a vector by field index and decides which values a field can hold.
 * Numbers and texts go different ways: Record::set shortens a text until it fits, but expects a
 * number to be in range already. The ranges come from the field's type, or from its digits for a
 * decimal, and serve fits as well as the lowest and highest values.
 */
#include "platform/store/record.h"

#include <cassert>
#include <limits>
#include <utility>

#include "platform/store/text.h"

namespace store {
namespace {

struct Range {
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
};

template <class Integer>
constexpr Range rangeOfType{std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()};

// Width 4 gives -9999 to 9999, which with 2 places means -99.99 to 99.99. An int64 has room for 18
// nines.
Range rangeOfDigits(int digits) {
    std::int64_t nines = 0;
    while (digits-- > 0)
        nines = nines * 10 + 9;
    return {-nines, nines};
}

Range rangeOf(Field field) {
    switch (field->type) {
    case FieldType::Byte:
        return rangeOfType<std::uint8_t>;
    case FieldType::Short:
        return rangeOfType<std::int16_t>;
    case FieldType::Long:
        return rangeOfType<std::int32_t>;
    case FieldType::ULong:
        return rangeOfType<std::uint32_t>;
    case FieldType::Decimal:
        return rangeOfDigits(field->width);
    // Types without a numeric range get 0 to 0.
    default:
        return {};
    }
}

std::size_t widthOf(Field field) {
    return static_cast<std::size_t>(field->width);
}

Value blankValue(Field field) {
    return field.isText() ? Value(std::string()) : Value(std::int64_t{0});
}

}  // namespace

bool isBlank(const Value& value) {
    // A text of nothing but spaces is blank too.
    if (const auto* text = std::get_if<std::string>(&value))
        return withoutTrailingSpaces(*text).empty();
    return std::get<std::int64_t>(value) == 0;
}

bool fits(Field field, const Value& value) {
    // Counts characters, not bytes, and leaves out trailing spaces: "abc  " fits a width of 3.
    if (const auto* text = std::get_if<std::string>(&value))
        return field.isText() && characterCount(withoutTrailingSpaces(*text)) <= widthOf(field);
    const std::int64_t number = std::get<std::int64_t>(value);
    const Range range = rangeOf(field);
    return !field.isText() && number >= range.lowest && number <= range.highest;
}

std::int64_t lowestValue(Field field) {
    return rangeOf(field).lowest;
}

std::int64_t highestValue(Field field) {
    return rangeOf(field).highest;
}

std::int64_t unitOf(Field field) {
    std::int64_t unit = 1;
    for (int place = 0; place < field->places; ++place)
        unit *= 10;
    return unit;
}

// Values are found by field index, so a BLOB must be the last field; leaving out its value then
// moves no other.
Record::Record(const Table& table)
    : table_(&table), values_(table.fieldDeclarations.size() - (table.blob() ? 1 : 0)) {
    ClearRecord();
}

const Value& Record::operator[](Field field) const {
    assert(field.table == table_);
    // For a BLOB, at throws, since the record has no value at that index.
    return values_.at(field.index);
}

const std::string& Record::text(Field field) const {
    return std::get<std::string>((*this)[field]);
}

std::int64_t Record::number(Field field) const {
    return std::get<std::int64_t>((*this)[field]);
}

void Record::set(Field field, Value value) {
    assert(field.table == table_);
    // Cut first, then trimmed, because a cut can leave a space at the end: at width 4, "abc def"
    // becomes "abc " and then "abc".
    if (auto* text = std::get_if<std::string>(&value))
        text->resize(withoutTrailingSpaces(firstCharacters(*text, widthOf(field))).size());
    // An assert vanishes when NDEBUG is defined, so callers such as readPlace test a number with
    // fits before they set it.
    assert(fits(field, value));
    values_.at(field.index) = std::move(value);
}

void Record::clear(Field field) {
    assert(field.table == table_);
    values_.at(field.index) = blankValue(field);
}

void Record::ClearRecord() {
    for (std::size_t index = 0; index < values_.size(); ++index)
        clear({table_, index});
}

}  // namespace store
