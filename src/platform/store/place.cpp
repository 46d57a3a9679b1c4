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

bool Position::ownsKey() const {
    return !place_ || place_->ownsKey();
}

std::size_t cellCount(const Table& table) {
    return table.fieldDeclarations.size() - (table.memo() || table.blob() ? 1 : 0);
}

Cell toCell(const Value& value) {
    return std::visit([](const auto& held) { return Cell(held); }, value);
}

namespace {

// A text key's index keeps values apart that differ in trailing spaces or letter case, which the program
// takes for one key.
bool keyMayBeShared(const Table& table) {
    return table.primaryField().isText();
}

std::string keySharedWithAnother(const Table& table) {
    const Key key = table.primaryKey();
    const Field field = key.firstField();
    const std::string outer = sql::quoted(sql::nameOf(table)) + ".";
    return "EXISTS (SELECT 1 FROM " + sql::table(table) + " AS twin INDEXED BY " +
           sql::quoted(sql::indexName(key)) + " WHERE " + sql::isEntry(key) + " AND " +
           sql::equals(field, outer + sql::column(field)) + " AND " + sql::Row + " <> " + outer + sql::Row +
           ")";
}

bool inAKey(Field field) {
    for (const KeyDeclaration& key : field.table->keyDeclarations) {
        for (const ComponentDeclaration& component : key.components) {
            if (component.field == field->name)
                return true;
        }
    }
    return false;
}

bool textFits(Field field, std::string_view text) {
    return text.size() <= static_cast<std::size_t>(field->width) || fits(field, std::string(text));
}

}  // namespace

std::string placeColumns(const Table& table) {
    std::string columns = sql::Row;
    for (std::size_t index = 0; index < cellCount(table); ++index)
        sql::append(columns, ", ", sql::column({&table, index}));
    // Whether the memo is too long, so that a page knows which of its rows are damaged.
    if (const std::optional<Field> memo = table.memo())
        columns += ", length(CAST(" + sql::column(*memo) + " AS BLOB)) > " + std::to_string(LongestText);
    if (keyMayBeShared(table))
        sql::append(columns, ", ", keySharedWithAnother(table));
    return columns;
}

std::size_t placeColumnCount(const Table& table) {
    return 1 + cellCount(table) + (table.memo() ? 1 : 0) + (keyMayBeShared(table) ? 1 : 0);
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
        bool held = true;
        if (field.isText()) {
            const auto* text = std::get_if<std::string>(&cell);
            held = text && textFits(field, *text);
            record.set(field, text ? *text : std::string(row.bytes(column)));
        } else {
            const auto* stored = std::get_if<std::int64_t>(&cell);
            const std::int64_t number = stored ? *stored : row.number(column);
            record.set(field, fits(field, number) ? number : 0);
            held = stored && fits(field, number);
        }
        // A key value held otherwise than stored would move the record elsewhere in its key when it is
        // written, and could take it for another record's.
        if (!held && inAKey(field))
            place.markCut(field);
    }
    // After the cells: whether the memo is too long, then whether another record has the key.
    int flag = static_cast<int>(count) + 1;
    if (const std::optional<Field> memo = table.memo(); memo && row.number(flag++) != 0)
        place.markCut(*memo);
    if (keyMayBeShared(table) && row.number(flag) != 0) {
        place.damaged = true;
        place.sharesKey = true;
    }
    return std::make_shared<const Place>(std::move(place));
}

}  // namespace store
