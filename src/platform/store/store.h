// The record store: keyed tables in shared data files.
//
// A program has one Database, and each of its window threads a Session on it. Nothing here is safe
// to call from two system threads. No lock outlives a call, except under a ReadLock or a Transaction.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/store/record.h"
#include "platform/store/status.h"

namespace store {

class Connection;
class Ordering;
class OrderingTexts;
struct Place;

enum class Access { ReadWrite, ReadOnly };

// The data files of one folder. Touches no file until a table is opened.
class Database {
public:
    explicit Database(std::filesystem::path folder, Access access = Access::ReadWrite);
    ~Database();

    // How long an open, a read or a lone write waits for another station: 2 seconds at first. An open,
    // and the reads under one ReadLock, wait once for all their statements. Once a wait has run out,
    // every operation that meets a busy file fails with FileLockedError at once, until waitAgain():
    // one action of the user waits once, however many operations it takes.
    void setBusyTimeout(std::chrono::milliseconds timeout);
    void waitAgain();
    // When the last wait ran out; long ago before the first.
    [[nodiscard]] std::chrono::steady_clock::time_point lastRanOut() const;
    // Called as each wait runs out, before the operation that waited fails.
    void whenAWaitRunsOut(std::function<void()> note);

    // The steps that SQLite has taken so far. Shows whether an operation seeks or scans.
    [[nodiscard]] std::int64_t stepsTaken() const;

private:
    friend class ReadLock;
    friend class Session;

    std::unique_ptr<Connection> connection_;
};

// A stored record and its place in the order in which it was read. Positions are equal when they
// name the same record; one never comes to name another record, and outlives its own.
class Position {
public:
    friend bool operator==(const Position&, const Position&);

    // A damaged record (DamagedRecordError) holds a text longer than any field, which it holds cut, a key
    // value that its field cannot hold, or a primary key that another record has too.
    [[nodiscard]] bool damaged() const;
    // Whether the record's value of `field` is the stored one, not cut.
    [[nodiscard]] bool holdsWhole(Field field) const;
    // Whether the record's primary key is whole and no other record's: only then are the records that
    // link to that key its own.
    [[nodiscard]] bool ownsKey() const;

private:
    friend class TableHandle;
    friend class View;

    std::shared_ptr<const Place> place_;
};

// One thread's hold on one table: its record buffer, its current record and its watch.
// A read that fails changes none of the three.
class TableHandle {
public:
    TableHandle(Connection& connection, const Table& table);
    TableHandle(const TableHandle&) = delete;
    TableHandle& operator=(const TableHandle&) = delete;

    // FileMissingError when the table or its file is missing. CreateTable leaves a table that exists,
    // which another station may just have made, as it is.
    Status OpenTable();
    void CloseTable();
    Status CreateTable();
    Status RebuildKeys();

    [[nodiscard]] Record& RecordBuffer();

    // These read a whole record with its memo into the buffer and make it current. A damaged record
    // becomes current too, with its long texts cut as its fields cut them, and they answer
    // DamagedRecordError: it can be removed, but rewriting it fails so, and nothing of it is written.
    Status FetchByKey(Key key);  // by the key fields in the buffer
    Status RereadAtPosition(const Position& position);

    // The next whole-record read or AddRecord keeps a copy, and rewriting that record fails with
    // ChangedElsewhereError once another station has changed it. Own rewrites keep the watch going.
    void WatchNextRead();

    [[nodiscard]] std::optional<Position> GetCurrentPosition() const;
    void ForgetCurrentRecord();

    // The added record becomes current. Rewriting or removing a current record that is gone fails
    // with RecordNotFoundError.
    Status AddRecord();
    Status RewriteRecord();  // leaves the BLOB as it is
    Status RewriteRecord(std::string_view blob);
    Status RemoveRecord();

    // Removes the record at `position` without reading it, as RemoveRecord would once it was current.
    // The current record stays what it was.
    Status RemoveAtPosition(const Position& position);

    // DuplicateKeyError when a record other than the current one has the buffer's value of `key`.
    Status CheckDuplicateKey(Key key);

    // The greatest value that the first field of `key`, a number, has in the key's records, of those that
    // the field can hold: another writer's text, BLOB or number beyond the range is passed over. Nothing
    // when there is none. Changes neither the buffer nor the current record.
    Status HighestNumber(Key key, std::optional<std::int64_t>& highest);

    // The only operation that loads the current record's BLOB.
    Status ReadBlob(std::string& bytes);

private:
    friend class BorrowedBuffer;
    friend class Transaction;
    friend class View;

    struct Copy;

    struct State {
        Record buffer;
        std::shared_ptr<const Place> current;
        std::shared_ptr<Copy> watch;
        bool watchesNextRead = false;
    };

    [[nodiscard]] const Table& table() const { return state_.buffer.table(); }
    Status checkCurrent() const;
    Status rowAt(const Position& position, std::int64_t& row) const;  // of a record that may be there
    Status load(std::int64_t row, Copy& copy);
    Status read(std::int64_t row);
    Status rewrite(std::optional<std::string_view> blob);
    Status remove(std::int64_t row);
    void makeCurrent(Copy copy);
    void moveWatches(const Copy& before, const Copy& after);

    Connection& connection_;
    bool open_ = false;
    State state_;
    std::vector<std::weak_ptr<Copy>> watches_;  // with those that a BorrowedBuffer has put aside

    // Of the views' orders, by key, filtered field and whether the filter ignores case.
    using OrderingShape = std::tuple<std::optional<std::size_t>, std::optional<std::size_t>, bool>;
    std::map<OrderingShape, std::shared_ptr<const OrderingTexts>> orderings_;
};

// Puts a table's buffer, current record and watch back as they were when the guard was made.
// Meanwhile the watch is put aside: it refuses no rewrite, and takes none for another station's.
class BorrowedBuffer {
public:
    explicit BorrowedBuffer(TableHandle& table);
    ~BorrowedBuffer();
    BorrowedBuffer(const BorrowedBuffer&) = delete;
    BorrowedBuffer& operator=(const BorrowedBuffer&) = delete;

private:
    TableHandle& table_;
    TableHandle::State saved_;
};

// One window thread's handles. It starts with every table closed and every buffer cleared.
class Session {
public:
    explicit Session(Database& database);
    [[nodiscard]] TableHandle& operator[](const Table& table);

private:
    friend class Transaction;

    Connection& connection_;
    std::map<const Table*, TableHandle> handles_;
};

// The values that filter texts may name. Names are matched in any letter case.
using BindingScope = std::map<std::string, Value, std::less<>>;

// A pass over an open table, in a key's order or in record order, optionally filtered.
// A view has a buffer of its own and loads neither memo nor BLOB, so paging disturbs nobody's record.
class View {
public:
    explicit View(TableHandle& table);
    View(View&&) noexcept;
    View& operator=(View&&) noexcept;
    ~View();

    // `filter` is empty, "FIELD = NAME" or "UPPER(FIELD) = UPPER(NAME)"; NAME's value is copied from
    // `scope`. ReadNext then starts at the first record and ReadPrevious at the last.
    Status OpenView(std::optional<Key> order, std::string_view filter = {}, const BindingScope& scope = {});
    void CloseView();

    // The next ReadNext gives the first record whose key is at or after the key fields of `from`.
    // The filter's value stands in for the filtered field.
    void SetKeyOrderFrom(const Record& from);

    // The next read, in either direction, gives that record, or its neighbour on that side if it has
    // gone from there. `position` may come from any view or handle of the table.
    void ResetToPosition(const Position& position);

    // RecordUnavailableError at the end of the data, and only there. Turning back from the end gives
    // the last record again. DamagedRecordError for a damaged record, which is read all the same, cut,
    // and goes on in its place like any other.
    Status ReadNext();
    Status ReadPrevious();

    // Removes every record that the view holds, as RemoveAtPosition would each, in one statement.
    Status RemoveEveryRecord();

    // Of the record read last.
    [[nodiscard]] const Record& record() const;
    [[nodiscard]] Position GetCurrentPosition() const;

private:
    Status read(bool forward);
    void moveTo(std::shared_ptr<const Place> place);

    TableHandle* table_;
    std::unique_ptr<const Ordering> ordering_;  // null while closed
    Record record_;
    Position position_;

    // Reads go on from the anchor, or from either end while there is none.
    std::shared_ptr<const Place> anchor_;
    bool nextMeetsAnchor_ = false;
    bool previousMeetsAnchor_ = false;

    // The statement that gave the last record, as long as the connection keeps it running.
    struct Cursor {
        std::uint64_t ticket = 0;
        bool forward = true;
        std::size_t depth = 0;
        std::shared_ptr<const Place> origin;
    };
    std::optional<Cursor> cursor_;
};

// Lets a run of reads share one lock. End it before any write or wait. Locks may nest.
class ReadLock {
public:
    explicit ReadLock(Database& database);
    explicit ReadLock(Connection& connection);
    ~ReadLock();
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;

private:
    Connection& connection_;
};

// Atomic across both data files; rolls back unless committed. A program has one at a time.
class Transaction {
public:
    explicit Transaction(Session& session);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Over 1 to 32 open tables.
    Status BeginTransaction(std::span<const Table* const> frame, std::chrono::milliseconds lockTimeout);
    Status CommitTransaction();  // rolls back if it fails
    void RollBackTransaction();

private:
    Session& session_;
    bool active_ = false;
};

}  // namespace store
