/*
 * Runs an SQLite statement once, from binding through stepping to reading columns, and turns
 * SQLite's result codes into a Status. A run takes an idle statement from its pool, or compiles
 * one when the pool is empty, and the destructor puts it back cleared. Values are bound before the
 * first step, and columns are read only while nextRow has answered true.
 */
#include "platform/store/statement.h"

#include <sqlite3.h>

#include <utility>

namespace store {

Status lastError(sqlite3* connection) {
    const int code = sqlite3_errcode(connection);
    // Asked for on every error, whichever it is, because asking also clears it: a later failure
    // would otherwise name this one's journal.
    std::string journal = takeRefusedJournal(connection);
    switch (code) {
    case SQLITE_BUSY:
        return {ErrorCode::FileLockedError};
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return {.code = ErrorCode::InvalidDataFileError, .file = std::move(journal)};
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
        return {ErrorCode::AccessDeniedError};
    case SQLITE_NOMEM:
        return {ErrorCode::OutOfMemoryError};
    default:
        if (sqlite3_extended_errcode(connection) == SQLITE_CONSTRAINT_UNIQUE)
            return {ErrorCode::DuplicateKeyError};
        return {ErrorCode::DriverSystemError, code, sqlite3_errmsg(connection)};
    }
}

void Statement::Finalize::operator()(sqlite3_stmt* prepared) const {
    sqlite3_finalize(prepared);
}

// An idle statement is taken without a look at sql, so a pool must belong to one SQL text and one
// connection, and must outlive the run.
Statement::Statement(sqlite3* connection, const std::string& sql, Pool& pool, std::int64_t& stepCount)
    : pool_(&pool), stepCount_(&stepCount) {
    if (!pool.empty()) {
        prepared_ = std::move(pool.back());
        pool.pop_back();
        return;
    }
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v3(connection, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) !=
        SQLITE_OK)
        status_ = lastError(connection);
    prepared_.reset(prepared);
}

Statement::Statement(Status failure) : status_(std::move(failure)) {}

Statement::~Statement() {
    if (!prepared_)
        return;
    // A reset keeps the bindings, so they are cleared too: bindBlob binds a bare pointer, whose
    // bytes may be gone by the next run.
    sqlite3_reset(prepared_.get());
    sqlite3_clear_bindings(prepared_.get());
    pool_->push_back(std::move(prepared_));
}

Statement& Statement::bind(const Cell& cell) {
    if (!status_.ok())
        return *this;
    sqlite3_stmt* const prepared = prepared_.get();
    // SQLite numbers parameters from 1 by first appearance, and a repeated name keeps its number:
    // for :v2, :v5, :v2 there are two binds, and the second fills :v5.
    const int index = ++bound_;
    if (const auto* number = std::get_if<std::int64_t>(&cell))
        check(sqlite3_bind_int64(prepared, index, *number));
    else if (const auto* text = std::get_if<std::string>(&cell))
        check(
            sqlite3_bind_text64(prepared, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    else if (const auto* bytes = std::get_if<Bytes>(&cell))
        check(sqlite3_bind_blob64(prepared, index, bytes->data.data(), bytes->data.size(), SQLITE_TRANSIENT));
    else
        check(sqlite3_bind_double(prepared, index, std::get<double>(cell)));
    return *this;
}

Statement& Statement::bindBlob(std::string_view bytes) {
    if (bytes.empty())
        return bind(Bytes{});  // a null pointer would bind NULL
    if (status_.ok())
        check(sqlite3_bind_blob64(prepared_.get(), ++bound_, bytes.data(), bytes.size(), SQLITE_STATIC));
    return *this;
}

// Must not be called again after the last row: SQLite would start the statement over.
bool Statement::nextRow() {
    if (!status_.ok())
        return false;
    const int result = sqlite3_step(prepared_.get());
    *stepCount_ += sqlite3_stmt_status(prepared_.get(), SQLITE_STMTSTATUS_VM_STEP, true);
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        check(result);
    return result == SQLITE_ROW;
}

Status Statement::run() {
    while (nextRow()) {
    }
    return status_;
}

Cell Statement::cell(int column) const {
    switch (sqlite3_column_type(prepared_.get(), column)) {
    case SQLITE_INTEGER:
        return number(column);
    case SQLITE_FLOAT:
        return sqlite3_column_double(prepared_.get(), column);
    case SQLITE_BLOB:
        return Bytes{std::string(bytes(column))};
    // NULL comes here along with text, and reads as an empty string.
    default:
        return std::string(bytes(column));
    }
}

std::int64_t Statement::number(int column) const {
    return sqlite3_column_int64(prepared_.get(), column);
}

std::string_view Statement::bytes(int column) const {
    // Null for NULL and for an empty BLOB alike. The view is into SQLite's memory, which the next
    // step or reset takes back.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(prepared_.get(), column));
    if (!data)
        return {};
    return {data, static_cast<std::size_t>(sqlite3_column_bytes(prepared_.get(), column))};
}

std::size_t Statement::size(int column) const {
    // Tested first, as sqlite3_column_bytes would turn a number into text and count that: 42 would
    // give 2.
    const int type = sqlite3_column_type(prepared_.get(), column);
    if (type != SQLITE_TEXT && type != SQLITE_BLOB)
        return 0;
    return static_cast<std::size_t>(sqlite3_column_bytes(prepared_.get(), column));
}

void Statement::check(int result) {
    if (result != SQLITE_OK)
        status_ = lastError(sqlite3_db_handle(prepared_.get()));
}

}  // namespace store
