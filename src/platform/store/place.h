// What a Position holds, and how a row becomes one.
#pragma once

#include <cassert>

#include "platform/store/connection.h"

namespace store {

// A record's identity, and the values that give it its place in every key.
struct Place {
    const Table* table = nullptr;
    std::int64_t row = 0;

    // By field, without memo and BLOB. They are kept as stored: a value cut to fit its field would sort
    // elsewhere, and a pass that went on from there could skip records or never end.
    std::vector<Cell> cells;

    std::shared_ptr<const UndoLog> readIn;  // the transaction, if any

    // A damaged record holds a text longer than any field, a key value that its field cannot hold, or a
    // primary key that another record has too. Each value that the record holds otherwise than stored is
    // marked here by field index, memo included. A text longer than any field is cut in its cell too, as
    // its field cuts it, and the ordering reads the whole from the row.
    bool damaged = false;
    std::uint32_t cut = 0;
    bool sharesKey = false;

    [[nodiscard]] bool holdsWhole(Field field) const { return (cut & bitOf(field)) == 0; }
    [[nodiscard]] bool ownsKey() const {
        return !sharesKey && (cut == 0 || holdsWhole(table->primaryField()));
    }
    void markCut(Field field) {
        damaged = true;
        cut |= bitOf(field);
    }
    [[nodiscard]] static std::uint32_t bitOf(Field field) {
        assert(field.index < 32);  // no table has more fields
        return std::uint32_t{1} << field.index;
    }

    // The record's addition was rolled back, so its row number is free for another.
    [[nodiscard]] bool undone() const;
    [[nodiscard]] bool sameRecord(const Place& other) const;
};

// The number of fields that are neither memo nor BLOB.
[[nodiscard]] std::size_t cellCount(const Table& table);

[[nodiscard]] Cell toCell(const Value& value);

// The columns that readPlace expects first in a row: the row number, the cells, for a table with a memo
// whether the memo is too long, and for a table with a text key whether another record has the same key.
[[nodiscard]] std::string placeColumns(const Table& table);
// How many they are, so that the columns after them count from there.
[[nodiscard]] std::size_t placeColumnCount(const Table& table);

// No field holds more than 64,000 characters of at most four bytes. A longer text was never a value: a
// record that holds one is damaged, and nothing keeps it whole in memory.
inline constexpr std::size_t LongestText = std::size_t{4} * 64'000;

// Also fills those fields of `record`. A text too long is cut, and a number out of range reads as 0.
// A damaged record's place says so, and keeps its texts longer than any field cut.
[[nodiscard]] std::shared_ptr<const Place> readPlace(const Connection& connection, const Statement& row,
                                                     Record& record);

}  // namespace store
