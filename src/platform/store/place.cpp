#include "platform/store/place.h"

#include "platform/store/sql.h"
#include "platform/store/text.h"

namespace store {

bool Place::undone() const {
    return readIn && readIn->rolledBack && readIn->addedRows.contains({table, row});
}

bool Place::sameRecord(const Place& other) const {
    if (table != other.table || row != other.row)
        return false;
    return readIn == other.readIn || (!undone() && !other.undone());
}

bool operator==(const Position& a, const Position& b) {
    return a.place_ == b.place_ || (a.place_ && b.place_ && a.place_->sameRecord(*b.place_));
}

bool Position::damaged() const {
    return place_ && place_->damaged;
}

bool Position::holdsWhole(Field field) const {
    return !place_ || place_->holdsWhole(field);
}

std::size_t cellCount(const Table& table) {
    return table.fieldDeclarations.size() - (table.memo() || table.blob() ? 1 : 0);
}

Cell toCell(const Value& value) {
    return std::visit([](const auto& held) { return Cell(held); }, value);
}

std::string placeColumns(const Table& table) {
    std::string columns = sql::Row;
    for (std::size_t index = 0; index < cellCount(table); ++index)
        sql::append(columns, ", ", sql::column({&table, index}));
    // Whether the memo is too long, so that a page knows which of its rows are damaged.
    if (const std::optional<Field> memo = table.memo())
        columns += ", length(CAST(" + sql::column(*memo) + " AS BLOB)) > " + std::to_string(LongestText);
    return columns;
}

std::size_t placeColumnCount(const Table& table) {
    return 1 + cellCount(table) + (table.memo() ? 1 : 0);
}

std::shared_ptr<const Place> readPlace(const Connection& connection, const Statement& row, Record& record) {
    const Table& table = record.table();
    const std::size_t count = cellCount(table);
    Place place{.table = &table, .row = row.number(0), .readIn = connection.undoLog()};
    place.cells.reserve(count);
    for (Field field{&table, 0}; field.index < count; ++field.index) {
        const int column = static_cast<int>(field.index) + 1;
        if (row.size(column) > LongestText) {
            // Cut before it is copied; the cell stands in for the whole only once the row has gone.
            const std::string cutText(field.isText() ? firstCharacters(row.bytes(column), field->width) : "");
            place.markCut(field);
            place.cells.emplace_back(cutText);
            field.isText() ? record.set(field, cutText) : record.set(field, std::int64_t{0});
            continue;
        }
        const Cell& cell = place.cells.emplace_back(row.cell(column));
        if (field.isText()) {
            const auto* text = std::get_if<std::string>(&cell);
            record.set(field, text ? *text : std::string(row.bytes(column)));
        } else {
            const auto* stored = std::get_if<std::int64_t>(&cell);
            const std::int64_t number = stored ? *stored : row.number(column);
            record.set(field, fits(field, number) ? number : 0);
        }
    }
    if (const std::optional<Field> memo = table.memo();
        memo && row.number(static_cast<int>(placeColumnCount(table)) - 1) != 0)
        place.markCut(*memo);
    return std::make_shared<const Place>(std::move(place));
}

}  // namespace store
