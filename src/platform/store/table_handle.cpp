/*
 * Turns calls on one table into SQLite statements and keeps, in `state_`, the record buffer, the
 * place of the current record and an optional watch on it. Reading fills a Copy through load() and
 * hands it to makeCurrent(), the step that moves a result into `state_`. Adding, rewriting and
 * removing run as a lambda inside connection_.write(), and the state follows only when that
 * succeeds. Record operations need a successful OpenTable() first, and those on the current record
 * need an earlier read or add. A rewrite compares the stored row with the watch, to notice a
 * change made since the watched read.
 */
#include <cassert>

#include "platform/store/layout.h"
#include "platform/store/place.h"
#include "platform/store/sql.h"
#include "platform/store/store.h"
#include "platform/store/text.h"

namespace store {
namespace {

// Its one placeholder comes last in the statements below, so the row number is the last value
// bound.
const std::string WhereRow = " WHERE " + sql::Row + " = ?";

// The fields that a Record holds.
std::vector<Field> recordFields(const Table& table) {
    // The blob is taken off by position, so a table that has one must list it as its last field.
    std::vector<Field> fields = table.fields();
    if (table.blob())
        fields.pop_back();
    return fields;
}

// Binds in the order of recordFields(), so the SQL must name its columns by a walk over the same
// list, as insertRow() and updateRow() do.
void bindRecord(Statement& statement, const Record& record) {
    for (const Field field : recordFields(record.table()))
        statement.bind(toCell(record[field]));
}

// The row numbers of the records that have the value of `key` that `record` has.
Statement rowsWithKey(Connection& connection, Key key, const Record& record) {
    // The components are walked twice in the same order, first for the conditions and then for
    // their values, so each value meets its own placeholder. INDEXED BY makes SQLite refuse the
    // statement when the index can't serve it, instead of scanning the table. The order by row
    // number makes the first row the lowest one among duplicates.
    const std::vector<KeyComponent> components = key.components();
    std::string conditions = sql::isEntry(key);
    for (const KeyComponent& component : components)
        sql::append(conditions, " AND ", sql::equals(component.field));
    Statement rows = connection.prepare("SELECT " + sql::Row + " FROM " + sql::table(*key.table) +
                                        " INDEXED BY " + sql::quoted(sql::indexName(key)) +
                                        sql::where(conditions) + " ORDER BY " + sql::Row);
    for (const KeyComponent& component : components)
        rows.bind(toCell(record[component.field]));
    return rows;
}

// DuplicateKeyError when a record other than `own` has the value of `key` that `record` has.
Status checkKeyIsFree(Connection& connection, Key key, const Record& record,
                      std::optional<std::int64_t> own) {
    // With no `own`, every row found differs from it and counts as a duplicate. With `own` 7 and
    // rows 7 and 9, the first is passed over and the second gives the error. The final status
    // keeps a failed read from passing for a free key.
    Statement rows = rowsWithKey(connection, key, record);
    while (rows.nextRow()) {
        if (rows.number(0) != own)
            return {ErrorCode::DuplicateKeyError};
    }
    return rows.status();
}

// The index of a text key keeps apart values that the program takes for one, so the store itself refuses
// them; a numeric key's unique index refuses a number taken.
Status checkPrimaryKeyIsFree(Connection& connection, const Record& record, std::optional<std::int64_t> own) {
    const Key key = record.table().primaryKey();
    return key.firstField().isText() ? checkKeyIsFree(connection, key, record, own) : Status{};
}

// Why a statement gave no row.
Status notFound(const Statement& statement) {
    // nextRow() is false both at the end of the rows and on a failure; the status tells the two
    // apart.
    return statement.status().ok() ? Status{ErrorCode::RecordNotFoundError} : statement.status();
}

Status insertRow(Connection& connection, const Record& record) {
    if (Status free = checkPrimaryKeyIsFree(connection, record, std::nullopt); !free.ok())
        return free;
    // One loop builds both lists, so there are as many placeholders as columns. The blob's column
    // is not named, so a new row starts with that column's default.
    std::string columns;
    std::string values;
    for (const Field field : recordFields(record.table())) {
        sql::append(columns, ", ", sql::column(field));
        sql::append(values, ", ", "?");
    }
    Statement insert = connection.prepare("INSERT INTO " + sql::table(record.table()) + " (" + columns +
                                          ") VALUES (" + values + ")");
    bindRecord(insert, record);
    return insert.run();
}

Status updateRow(Connection& connection, std::int64_t row, const Record& record,
                 std::optional<std::string_view> blob) {
    // Passing `row` lets the record keep its own key without being taken for its own duplicate.
    if (Status free = checkPrimaryKeyIsFree(connection, record, row); !free.ok())
        return free;
    const Table& table = record.table();
    std::string changes;
    for (const Field field : recordFields(table))
        sql::append(changes, ", ", sql::column(field) + " = ?");
    if (blob) {
        // The connection runs no trigger, so the revision of an own write is counted here.
        const std::string column = sql::column(table.blob().value());
        // SQLite works out the right-hand sides from the old row, so the comparison sees the bytes
        // about to be replaced. IS NOT gives 1 or 0 even for NULL: revision 4 becomes 5 with
        // different bytes and stays 4 with the same ones. Though written twice, :blob is one
        // parameter, numbered after the record's fields and before the row, which fixes the order
        // of the binds below.
        changes += ", " + column + " = :blob, " + sql::BlobRevision + " = " + sql::BlobRevision + " + (" +
                   column + " IS NOT :blob)";
    }
    Statement update = connection.prepare("UPDATE " + sql::table(table) + " SET " + changes + WhereRow);
    bindRecord(update, record);
    if (blob)
        update.bindBlob(*blob);
    return update.bind(row).run();
}

}  // namespace

// A whole record as it was stored at some moment.
struct TableHandle::Copy {
    Record record;
    std::shared_ptr<const Place> place;
    // Stays 0 when load() reads a memo instead or the table has no blob.
    std::int64_t blobRevision = 0;

    // Leaves the place out, and compares a blob by its revision, so its bytes need not be read.
    [[nodiscard]] bool sameContents(const Copy& other) const {
        return record == other.record && blobRevision == other.blobRevision;
    }
};

TableHandle::TableHandle(Connection& connection, const Table& table)
    : connection_(connection), state_{Record(table)} {}

Status TableHandle::OpenTable() {
    if (open_)
        return {ErrorCode::AlreadyOpenError};
    // A failed check leaves the handle closed, so opening can be tried again.
    Status status = checkLayout(connection_, table());
    open_ = status.ok();
    return status;
}

void TableHandle::CloseTable() {
    open_ = false;
    // Keeps the contents of the buffer; the current place, the watch and a pending WatchNextRead()
    // are dropped.
    state_ = {std::move(state_.buffer)};
}

Status TableHandle::CreateTable() {
    return createLayout(connection_, table());
}

Status TableHandle::RebuildKeys() {
    return rebuildIndexes(connection_, table());
}

// This is the live buffer: key lookups and writes take their values from it, and a successful read
// overwrites it.
Record& TableHandle::RecordBuffer() {
    return state_.buffer;
}

// The key's value comes from the buffer, which the record found then replaces. When nothing is
// found, the buffer and the current record stay as they were.
Status TableHandle::FetchByKey(Key key) {
    assert(key.table == &table());
    if (!open_)
        return {ErrorCode::TableNotOpenError};
    Statement rows = rowsWithKey(connection_, key, state_.buffer);
    return rows.nextRow() ? read(rows.number(0)) : notFound(rows);  // `rows` still holds its lock
}

Status TableHandle::RereadAtPosition(const Position& position) {
    std::int64_t row = 0;
    Status status = rowAt(position, row);
    return status.ok() ? read(row) : status;
}

// Holds for one record only: makeCurrent() uses the flag up, also when AddRecord() calls it. A
// read that finds nothing leaves it set.
void TableHandle::WatchNextRead() {
    state_.watchesNextRead = true;
}

std::optional<Position> TableHandle::GetCurrentPosition() const {
    if (!state_.current)
        return std::nullopt;
    Position position;
    // The Place is shared and const, and later reads replace the pointer, so the position keeps
    // naming this record.
    position.place_ = state_.current;
    return position;
}

void TableHandle::ForgetCurrentRecord() {
    state_.current.reset();
}

Status TableHandle::AddRecord() {
    if (!open_)
        return {ErrorCode::TableNotOpenError};
    // Lives outside the lambda so that `state_` changes only after the whole write has succeeded.
    Copy added{Record(table())};
    Status status = connection_.write(&table(), [&] {
        if (Status inserted = insertRow(connection_, state_.buffer); !inserted.ok())
            return inserted;
        const std::int64_t row = connection_.lastAddedRow();
        connection_.undoLog()->addedRows.emplace(&table(), row);
        // Reads the row back, so that the buffer ends up with the values as stored and the record
        // gets its place.
        return load(row, added);
    });
    if (status.ok())
        makeCurrent(std::move(added));
    return status;
}

Status TableHandle::RewriteRecord() {
    return rewrite(std::nullopt);
}

// An empty `blob` still counts as one to write, unlike the nullopt above, which leaves the stored
// bytes alone.
Status TableHandle::RewriteRecord(std::string_view blob) {
    return rewrite(blob);
}

Status TableHandle::RemoveRecord() {
    if (Status current = checkCurrent(); !current.ok())
        return current;
    return remove(state_.current->row);
}

Status TableHandle::RemoveAtPosition(const Position& position) {
    std::int64_t row = 0;
    Status status = rowAt(position, row);
    return status.ok() ? remove(row) : status;
}

Status TableHandle::remove(std::int64_t row) {
    return connection_.write(&table(), [&] {
        const Status status =
            connection_.prepare("DELETE FROM " + sql::table(table()) + WhereRow).bind(row).run();
        // A DELETE that matches no row succeeds in SQL, so a row already gone shows only in the
        // count of changes.
        return status.ok() && !connection_.changedARow() ? Status{ErrorCode::RecordNotFoundError} : status;
    });
}

Status TableHandle::CheckDuplicateKey(Key key) {
    assert(key.table == &table());
    if (!open_)
        return {ErrorCode::TableNotOpenError};
    // The current row may hold the value itself; without a usable current record any row with the
    // value is a duplicate.
    const bool hasCurrent = checkCurrent().ok();
    return checkKeyIsFree(connection_, key, state_.buffer,
                          hasCurrent ? std::optional(state_.current->row) : std::nullopt);
}

Status TableHandle::HighestNumber(Key key, std::optional<std::int64_t>& highest) {
    assert(key.table == &table());
    const Field field = key.firstField();
    assert(!field.isText());
    if (!open_)
        return {ErrorCode::TableNotOpenError};
    // A number of SQLite's sorts below every text and BLOB, so the range is one seek in the key's index.
    std::string conditions = sql::isEntry(key);
    sql::append(conditions, " AND ", sql::column(field) + " BETWEEN ? AND ?");
    Statement row =
        connection_.prepare("SELECT " + sql::column(field) + " FROM " + sql::table(table()) + " INDEXED BY " +
                            sql::quoted(sql::indexName(key)) + sql::where(conditions) + " ORDER BY " +
                            sql::column(field) + " DESC LIMIT 1");
    row.bind(lowestValue(field)).bind(highestValue(field));
    // An empty range gives nullopt with a good status, a failure gives nullopt with a bad one. The
    // bounds pass over numbers outside the field's range: were they 0 and 255, a key holding 12,
    // 90 and 300 would give 90.
    highest = row.nextRow() ? std::optional(row.number(0)) : std::nullopt;
    return row.status();
}

// The table must have a blob, or value() throws. The bytes are those stored now, not at the time
// the record was read, and `bytes` is left alone on failure.
Status TableHandle::ReadBlob(std::string& bytes) {
    if (Status current = checkCurrent(); !current.ok())
        return current;
    Statement row = connection_.prepare("SELECT " + sql::column(table().blob().value()) + " FROM " +
                                        sql::table(table()) + WhereRow);
    if (!row.bind(state_.current->row).nextRow())
        return notFound(row);
    bytes = row.bytes(0);
    return {};
}

// Checks the position, not the row: whether the row still exists shows only when load() or
// remove() looks for it. `row` is set only on success.
Status TableHandle::rowAt(const Position& position, std::int64_t& row) const {
    if (!open_)
        return {ErrorCode::TableNotOpenError};
    const Place* place = position.place_.get();
    if (!place || place->table != &table() || place->undone())
        return {ErrorCode::RecordNotFoundError};
    row = place->row;
    return {};
}

// Tells apart having no current record and having one whose place was undone. Success means that
// `state_.current` may be dereferenced.
Status TableHandle::checkCurrent() const {
    if (!open_)
        return {ErrorCode::TableNotOpenError};
    if (!state_.current)
        return {ErrorCode::RecordUnavailableError};
    return {state_.current->undone() ? ErrorCode::RecordNotFoundError : ErrorCode::None};
}

Status TableHandle::load(std::int64_t row, Copy& copy) {
    const std::optional<Field> memo = table().memo();
    std::string columns = placeColumns(table());
    if (memo)
        sql::append(columns, ", ", sql::column(*memo));
    else if (table().blob())
        sql::append(columns, ", ", sql::BlobRevision);

    Statement stored = connection_.prepare("SELECT " + columns + " FROM " + sql::table(table()) + WhereRow);
    if (!stored.bind(row).nextRow())
        return notFound(stored);
    copy.place = readPlace(connection_, stored, copy.record);
    // The place's columns come first, numbered from 0, so their count is the index of the one
    // extra column: after three of them it is 3.
    const int lastColumn = static_cast<int>(placeColumnCount(table()));
    if (memo && !copy.place->holdsWhole(*memo))
        copy.record.set(*memo, std::string(firstCharacters(stored.bytes(lastColumn), (*memo)->width)));
    else if (memo)
        copy.record.set(*memo, std::string(stored.bytes(lastColumn)));
    else if (table().blob())
        copy.blobRevision = stored.number(lastColumn);
    // The copy is filled in even when damaged, which lets read() make it current while AddRecord()
    // and rewrite() stop at the error.
    return {copy.place->damaged ? ErrorCode::DamagedRecordError : ErrorCode::None};
}

// A damaged record becomes current too, cut, so that it can be removed; rewrite() refuses it.
Status TableHandle::read(std::int64_t row) {
    Copy copy{Record(table())};
    Status status = load(row, copy);
    if (status.ok() || status.is(ErrorCode::DamagedRecordError))
        makeCurrent(std::move(copy));
    return status;
}

void TableHandle::makeCurrent(Copy copy) {
    if (std::exchange(state_.watchesNextRead, false)) {
        // Must copy before the moves below empty `copy`. `state_` owns the watch and `watches_`
        // only refers to it, so dropped watches expire and are swept out here.
        state_.watch = std::make_shared<Copy>(copy);
        std::erase_if(watches_, [](const std::weak_ptr<Copy>& watch) { return watch.expired(); });
        watches_.push_back(state_.watch);
    }
    state_.buffer = std::move(copy.record);
    state_.current = std::move(copy.place);
}

Status TableHandle::rewrite(std::optional<std::string_view> blob) {
    if (Status current = checkCurrent(); !current.ok())
        return current;
    const std::int64_t row = state_.current->row;
    Copy before{Record(table())};
    Copy after{Record(table())};
    Status status = connection_.write(&table(), [&]() -> Status {
        // Loaded inside the write, so the comparison is with the row as it is now, not as it was
        // when read.
        if (Status loaded = load(row, before); !loaded.ok())
            return loaded;
        const Copy* watch = state_.watch.get();
        // A watch on another record has no say. If the watch holds blob revision 4 and the row now
        // has 5, the rewrite is refused.
        if (watch && watch->place->sameRecord(*before.place) && !watch->sameContents(before))
            return {ErrorCode::ChangedElsewhereError};

        // SQLite rewrites a row whole, with its BLOB, so it pays to notice that nothing has changed.
        if (blob || !table().blob() || before.record != state_.buffer) {
            if (Status updated = updateRow(connection_, row, state_.buffer, blob); !updated.ok())
                return updated;
        }
        Status loaded = load(row, after);
        if (loaded.ok())
            moveWatches(before, after);
        return loaded;
    });
    if (status.ok())
        state_.current = after.place;
    return status;
}

// A watch that had already fallen behind stays there, and so still reports the other station's change.
void TableHandle::moveWatches(const Copy& before, const Copy& after) {
    // Without this, the handle's own rewrite would look like a foreign change at the next one.
    // With `before` at revision 4 and `after` at 5, a watch at 4 moves to 5 and one at 3 stays.
    // The undo step owns the watch and puts its old copy back.
    for (const std::weak_ptr<Copy>& each : watches_) {
        const std::shared_ptr<Copy> watch = each.lock();
        if (watch && watch->place->sameRecord(*before.place) && watch->sameContents(before))
            connection_.undoLog()->steps.emplace_back(
                [watch, old = std::exchange(*watch, after)] { *watch = old; });
    }
}

// The borrower starts with the same buffer and current record but no watch, so the owner's watch
// can't refuse its rewrites. `saved_` keeps that watch alive, so moveWatches() still reaches it.
BorrowedBuffer::BorrowedBuffer(TableHandle& table) : table_(table), saved_(table.state_) {
    table.state_.watch.reset();
    table.state_.watchesNextRead = false;
}

// Whatever the borrower read is discarded. The table must outlive this object, and nested
// borrowings must end in reverse order.
BorrowedBuffer::~BorrowedBuffer() {
    table_.state_ = std::move(saved_);
}

}  // namespace store
