// The one SQLite connection to a folder's data files: its statements, its locks and its transaction.
#pragma once

#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/store/statement.h"
#include "platform/store/store.h"

namespace store {

// SQLite's way to one connection's files, which refuses what is not a file.
struct FileLayer;
struct CloseFileLayer {
    void operator()(FileLayer* layer) const;
};

// What a roll back must take back outside the files.
struct UndoLog {
    std::vector<std::function<void()>> steps;
    std::set<std::pair<const Table*, std::int64_t>> addedRows;
    bool rolledBack = false;
};

class Connection {
public:
    enum class IfMissing { Fail, Create };

    Connection(std::filesystem::path folder, Access access);

    void setBusyTimeout(std::chrono::milliseconds timeout) { busyTimeout_ = timeout; }
    void waitAgain() { gaveUp_ = false; }
    [[nodiscard]] std::chrono::steady_clock::time_point lastRanOut() const { return ranOut_; }
    void whenAWaitRunsOut(std::function<void()> note) { noteRanOut_ = std::move(note); }
    [[nodiscard]] std::int64_t stepsTaken() const { return stepsTaken_; }

    // Makes a data file reachable under its name, once it is known to be one of ours.
    Status useFile(std::string_view file, IfMissing ifMissing);

    // Runs `make`, which makes tables in the data file `file`, in a transaction that also records in `file`
    // and in each other data file of the folder that the other was made: a data file of 0 bytes was
    // emptied only when another says that it was made. `file` must be in use.
    Status makeTables(std::string_view file, const std::function<Status()>& make);

    [[nodiscard]] Statement prepare(const std::string& sql);
    Status execute(const std::string& sql) { return prepare(sql).run(); }
    [[nodiscard]] std::int64_t lastAddedRow() const;
    [[nodiscard]] bool changedARow() const;

    void lockForReading() { ++readLocks_; }
    void unlockForReading();

    // The statements run while one is alive share one wait for other stations, of `timeout` or of
    // what is left of an outer one: an open or a read that meets a long write gives up once.
    class OneWait {
    public:
        OneWait(Connection& connection, std::chrono::milliseconds timeout);
        explicit OneWait(Connection& connection) : OneWait(connection, connection.busyTimeout_) {}
        ~OneWait() { --connection_.waiting_; }
        OneWait(const OneWait&) = delete;
        OneWait& operator=(const OneWait&) = delete;

    private:
        Connection& connection_;
    };

    // Keeps one statement running until the next write or the end of the lock, so that a view can
    // step it instead of seeking again. resume() gives null once it has been dropped.
    [[nodiscard]] std::uint64_t park(Statement statement);
    [[nodiscard]] Statement* resume(std::uint64_t ticket);

    // Takes the write locks of the files of `tables`.
    Status begin(std::span<const Table* const> tables, std::chrono::milliseconds timeout);
    Status commit();
    void rollBack();

    // Null outside a transaction.
    [[nodiscard]] const std::shared_ptr<UndoLog>& undoLog() const { return undoLog_; }

    // Runs `work` in the open transaction, or else in one of its own over `table`.
    // Without a table nothing is locked, and `work` must begin with a write.
    Status write(const Table* table, const std::function<Status()>& work);

private:
    struct Close {
        void operator()(sqlite3* connection) const;
    };

    static int waitWhileBusy(void* self, int attempts);

    [[nodiscard]] std::filesystem::path pathOf(std::string_view file) const;
    Status checkPath(const std::filesystem::path& path, IfMissing ifMissing) const;
    Status checkEmptyFile(const std::filesystem::path& path, std::string_view file,
                          const std::vector<std::string>& others);
    Status forgetMaking(std::string_view file, const std::vector<std::string>& others);
    Status useOtherFiles(std::string_view file, std::vector<std::string>& others);
    Status attach(const std::filesystem::path& path, std::string_view file, IfMissing ifMissing);
    void detach(std::string_view file);
    Status checkIsOurs(std::string_view file);
    Status makeDurable(std::string_view file);
    Status markAsOurs(std::string_view file);
    Status recordMaking(std::string_view in, std::string_view made);
    Status saysMade(const std::string& other, std::string_view file, bool& made);
    Status holdsRecords(const std::string& file, bool& holds);
    Status takeWriteLocks(std::span<const Table* const> tables);
    [[nodiscard]] Statement statement(const std::string& sql);
    [[nodiscard]] bool inSqlTransaction() const;
    Status beginReading();
    void endReading();

    std::filesystem::path folder_;
    Access access_;
    std::chrono::milliseconds busyTimeout_ = std::chrono::seconds(2);
    std::chrono::steady_clock::time_point giveUpAt_;
    int waiting_ = 0;                               // OneWaits alive
    bool gaveUp_ = false;                           // until waitAgain()
    std::chrono::steady_clock::time_point ranOut_;  // when the last wait ran out
    std::function<void()> noteRanOut_;

    std::string mainFile_;            // SQLite points into it
    std::vector<std::string> files_;  // in the order of attaching, which is that of a commit's locks
    std::unique_ptr<FileLayer, CloseFileLayer> fileLayer_;  // outlives the connection that uses it
    std::unique_ptr<sqlite3, Close> sqlite_;
    std::int64_t stepsTaken_ = 0;
    std::unordered_map<std::string, Statement::Pool> pools_;
    std::optional<Statement> parked_;
    std::uint64_t parkedTicket_ = 0;

    int readLocks_ = 0;
    std::shared_ptr<UndoLog> undoLog_;
};

}  // namespace store
