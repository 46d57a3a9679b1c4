// Connection: statements, locks and the transaction.
#include "platform/store/connection.h"

#include <sqlite3.h>

#include <ranges>
#include <thread>

#include "platform/store/sql.h"

namespace store {
namespace {

using Clock = std::chrono::steady_clock;

// Short, so as to find the gaps between another station's writes.
constexpr std::chrono::milliseconds BusyPollInterval{1};

}  // namespace

Connection::Connection(std::filesystem::path folder, Access access)
    : folder_(folder.is_absolute() ? std::move(folder) : std::filesystem::current_path() / folder),
      access_(access) {}

void Connection::Close::operator()(sqlite3* connection) const {
    sqlite3_close(connection);
}

Connection::OneWait::OneWait(Connection& connection, std::chrono::milliseconds timeout)
    : connection_(connection) {
    if (connection_.waiting_++ == 0)
        connection_.giveUpAt_ = Clock::now() + timeout;
}

int Connection::waitWhileBusy(void* self, int attempts) {
    Connection& connection = *static_cast<Connection*>(self);
    if (connection.gaveUp_)
        return false;
    if (attempts == 0 && connection.waiting_ == 0)
        connection.giveUpAt_ = Clock::now() + connection.busyTimeout_;
    if (Clock::now() >= connection.giveUpAt_) {
        connection.gaveUp_ = true;
        connection.ranOut_ = Clock::now();
        if (connection.noteRanOut_)
            connection.noteRanOut_();
        return false;
    }
    std::this_thread::sleep_for(BusyPollInterval);
    return true;
}

Statement Connection::statement(const std::string& sql) {
    return {sqlite_.get(), sql, pools_[sql], stepsTaken_};
}

Statement Connection::prepare(const std::string& sql) {
    if (!inSqlTransaction()) {
        // SQLite rolls back by itself after some failures; what follows must not be stored alone.
        if (undoLog_)
            return Statement({ErrorCode::NoTransactionError});
        if (readLocks_ > 0) {
            if (Status begun = beginReading(); !begun.ok())
                return Statement(std::move(begun));
        }
    }
    return statement(sql);
}

std::int64_t Connection::lastAddedRow() const {
    return sqlite3_last_insert_rowid(sqlite_.get());
}

bool Connection::changedARow() const {
    return sqlite3_changes(sqlite_.get()) > 0;
}

bool Connection::inSqlTransaction() const {
    return sqlite_ && !sqlite3_get_autocommit(sqlite_.get());
}

void Connection::unlockForReading() {
    if (--readLocks_ == 0 && !undoLog_)
        endReading();
}

// A read takes the shared lock of every file at its start, in the order in which a commit takes the
// exclusive ones. A read that held one file while it waited for the other could wait for a commit that
// waits for it, until one of them gave up.
Status Connection::beginReading() {
    const OneWait wait(*this);
    Status status = statement("BEGIN").run();
    for (const std::string& file : files_) {
        if (status.ok())
            status = statement("SELECT 1 FROM " + sql::quoted(file) + ".sqlite_schema LIMIT 1").run();
    }
    if (!status.ok())
        endReading();
    return status;
}

void Connection::endReading() {
    parked_.reset();
    if (inSqlTransaction())
        std::ignore = statement("ROLLBACK").run();
}

std::uint64_t Connection::park(Statement statement) {
    parked_.emplace(std::move(statement));
    return ++parkedTicket_;
}

Statement* Connection::resume(std::uint64_t ticket) {
    return parked_ && ticket == parkedTicket_ ? &*parked_ : nullptr;
}

Status Connection::begin(std::span<const Table* const> tables, std::chrono::milliseconds timeout) {
    if (undoLog_)
        return {ErrorCode::TransactionActiveError};
    if (access_ == Access::ReadOnly)
        return {ErrorCode::AccessDeniedError};
    endReading();  // two stations that both turned a read lock into a write lock would deadlock

    Status status;
    {
        const OneWait wait(*this, timeout);
        status = takeWriteLocks(tables);
    }

    if (status.ok())
        undoLog_ = std::make_shared<UndoLog>();
    else
        endReading();
    return status;
}

// BEGIN IMMEDIATE would lock every file in the order of attaching, which differs between stations.
// A write that touches no row locks just its own. All stations lock in the order of the files' names.
Status Connection::takeWriteLocks(std::span<const Table* const> tables) {
    std::map<std::string_view, const Table*> tableByFile;
    for (const Table* table : tables)
        tableByFile.emplace(sql::fileOf(*table), table);

    Status status = statement("BEGIN").run();
    for (const auto& [file, table] : tableByFile) {
        if (status.ok())
            status = statement("DELETE FROM " + sql::table(*table) + " WHERE false").run();
    }
    return status;
}

Status Connection::commit() {
    parked_.reset();
    Status status = execute("COMMIT");
    if (status.ok()) {
        *undoLog_ = {};  // places may keep it alive
        undoLog_.reset();
    } else {
        rollBack();
    }
    return status;
}

void Connection::rollBack() {
    endReading();
    const std::shared_ptr<UndoLog> log = std::exchange(undoLog_, nullptr);
    log->rolledBack = true;
    for (const auto steps = std::exchange(log->steps, {}); const auto& undo : std::views::reverse(steps))
        undo();
}

Status Connection::write(const Table* table, const std::function<Status()>& work) {
    parked_.reset();
    if (undoLog_)
        return work();
    if (Status begun = begin({&table, table ? 1U : 0U}, busyTimeout_); !begun.ok())
        return begun;
    Status status = work();
    if (status.ok())
        return commit();
    rollBack();
    return status;
}

}  // namespace store
