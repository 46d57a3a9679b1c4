// The database, its sessions, and the guards of its locks.
#include "platform/store/store.h"

#include <algorithm>

#include "platform/store/connection.h"

namespace store {
namespace {

constexpr std::size_t MostTablesInAFrame = 32;

}  // namespace

Database::Database(std::filesystem::path folder, Access access)
    : connection_(std::make_unique<Connection>(std::move(folder), access)) {}

// Defined here, where Connection is a complete type: the header only declares it, and unique_ptr
// cannot delete an incomplete one.
Database::~Database() = default;

void Database::setBusyTimeout(std::chrono::milliseconds timeout) {
    connection_->setBusyTimeout(timeout);
}

void Database::waitAgain() {
    connection_->waitAgain();
}

std::chrono::steady_clock::time_point Database::lastRanOut() const {
    return connection_->lastRanOut();
}

void Database::whenAWaitRunsOut(std::function<void()> note) {
    connection_->whenAWaitRunsOut(std::move(note));
}

std::int64_t Database::stepsTaken() const {
    return connection_->stepsTaken();
}

// Holds a reference to the database's connection, so the Database must outlive its sessions.
Session::Session(Database& database) : connection_(*database.connection_) {}

// Makes a closed handle at the first use of a table and returns the same one from then on. Map
// nodes do not move, so the reference stays good while other tables are added.
TableHandle& Session::operator[](const Table& table) {
    return handles_.try_emplace(&table, connection_, table).first->second;
}

ReadLock::ReadLock(Database& database) : ReadLock(*database.connection_) {}

ReadLock::ReadLock(Connection& connection) : connection_(connection) {
    connection_.lockForReading();
}

ReadLock::~ReadLock() {
    connection_.unlockForReading();
}

Transaction::Transaction(Session& session) : session_(session) {}

Transaction::~Transaction() {
    RollBackTransaction();
}

Status Transaction::BeginTransaction(std::span<const Table* const> frame,
                                     std::chrono::milliseconds lockTimeout) {
    if (frame.empty() || frame.size() > MostTablesInAFrame)
        return {ErrorCode::TransactionLogError};
    // A table that this session has not used yet gets a new handle here, which is closed and so
    // fails the test.
    if (!std::ranges::all_of(frame, [&](const Table* table) { return session_[*table].open_; }))
        return {ErrorCode::TableNotOpenError};
    Status status = session_.connection_.begin(frame, lockTimeout);
    // A failure leaves active_ as it was, so a refused second begin does not cost a running
    // transaction its commit or rollback. Only the code is replaced; the driver's code and text
    // stay for the caller.
    if (status.ok())
        active_ = true;
    else if (!status.is(ErrorCode::TransactionActiveError))
        status.code = ErrorCode::TransactionLogError;
    return status;
}

Status Transaction::CommitTransaction() {
    // Cleared before the commit, whatever comes of it: a failed commit has rolled back already,
    // and the destructor must not do so again.
    if (!std::exchange(active_, false))
        return {ErrorCode::NoTransactionError};
    return session_.connection_.commit();
}

void Transaction::RollBackTransaction() {
    if (std::exchange(active_, false))
        session_.connection_.rollBack();
}

}  // namespace store
