// The values of one record, in memory.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/schema.h"

namespace store {

// A number, or UTF-8 text without padding. A decimal is a count of its last place: 2.50 is 250.
using Value = std::variant<std::int64_t, std::string>;

// An empty text, or 0.
[[nodiscard]] bool isBlank(const Value& value);

// Whether `field` can hold `value` without cutting it or leaving its range.
[[nodiscard]] bool fits(Field field, const Value& value);

// The lowest and the highest value of a numeric field.
[[nodiscard]] std::int64_t lowestValue(Field field);
[[nodiscard]] std::int64_t highestValue(Field field);

// What 1 is stored as in a numeric field: 100 for a decimal with two places.
[[nodiscard]] std::int64_t unitOf(Field field);

// Every field of a table and its memo. A BLOB is not part of the record.
class Record {
public:
    // A cleared record.
    explicit Record(const Table& table);

    [[nodiscard]] const Table& table() const { return *table_; }

    // `field` must belong to this record's table, and be of the type asked for.
    [[nodiscard]] const Value& operator[](Field field) const;
    [[nodiscard]] const std::string& text(Field field) const;
    [[nodiscard]] std::int64_t number(Field field) const;

    // A text loses its trailing spaces and is cut to the field's width; a number must fit.
    void set(Field field, Value value);
    void clear(Field field);
    void ClearRecord();

    friend bool operator==(const Record&, const Record&) = default;

private:
    const Table* table_;
    std::vector<Value> values_;
};

}  // namespace store
