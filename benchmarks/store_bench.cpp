// What a list's page costs: against SQLite alone, and as the table grows.
#include <benchmark/benchmark.h>

#include "core/dictionary/dictionary.h"
#include "platform/store/store.h"
#include "ratio.h"
#include "support/other_station.h"
#include "support/temporary_folder.h"

namespace {

constexpr int PageRows = 15;
constexpr int Rounds = 2001;

void require(bool holds, const char* what) {
    if (!holds)
        throw std::runtime_error(what);
}

// Issues with the ids 1 to `records`, which are also their sequences. Every twentieth is the shown phase's.
class IssueTable {
public:
    // CreateTable must come before the raw insert, which needs the table, and the handle is opened
    // only afterwards. The middle record, 500 of 1,000, is itself in Phase 0 because it divides by
    // 20, and 25 more of that phase follow it, enough for a page of 15.
    explicit IssueTable(int records) : middle_(records / 2) {
        require(table_.CreateTable().ok(), "create");
        // One recursive SQL statement fills the table through a second connection; LIMIT stops the
        // counter at `records`.
        OtherStation(folder_.path())
            .execute(
                "PRAGMA cache_size = -500000;"
                "WITH RECURSIVE counter(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM counter LIMIT " +
                std::to_string(records) +
                ") INSERT INTO issues (ISSUE_ID, PROJECT_LINK, ISSUE_SUMMARY, OWNER_ID, SEQUENCE_NUMBER, "
                "STATUS, CREATE_DATE)"
                " SELECT n, 'Phase ' || (n % 20), printf('Summary of issue %07d', n), 'Ada Byron', n, 1, "
                "'81511' FROM counter");

        require(table_.OpenTable().ok(), "open");
        // The fetch by key looks for the id in the record buffer, so it is set first.
        table_.RecordBuffer().set(ISS::ISSUE_ID, middle_);
        require(table_.FetchByKey(ISS::KEY_CHANGE_ID).ok(), "fetch");
        top_ = table_.GetCurrentPosition().value();
        const store::Status opened =
            view_.OpenView(ISS::KEY_PROJECTLINK_AND_SEQUENCE, "UPPER(ISS:PROJECT_LINK) = UPPER(Phase)",
                           {{"Phase", "Phase 0"}});
        require(opened.ok(), "view");
    }

    [[nodiscard]] const std::filesystem::path& folder() const { return folder_.path(); }
    [[nodiscard]] int middle() const { return middle_; }

    // Going back to top_ first makes every call read the same 15 rows; the lock is held for the
    // whole page.
    void readPage() {
        const store::ReadLock lock(database_);
        view_.ResetToPosition(top_);
        for (int row = 0; row < PageRows; ++row)
            require(view_.ReadNext().ok(), "read");
    }

private:
    int middle_;
    // Members are built in this order and destroyed in reverse: the database needs the folder's
    // path, the session the database, and the view the table.
    TemporaryFolder folder_;
    store::Database database_{folder_.path()};
    store::Session session_{database_};
    store::TableHandle& table_ = session_[Issues];
    store::View view_{table_};
    store::Position top_;
};

// The same page, by one seek in the same index.
class HandWrittenPage {
public:
    // The path comes from the IssueTable, whose folder must outlive this object. INDEXED BY makes
    // SQLite refuse the statement if it cannot use that index, rather than fall back to a slow
    // scan.
    explicit HandWrittenPage(const IssueTable& issues)
        : station_(issues.folder()),
          page_(station_.prepare(
              "SELECT rowid, ISSUE_ID, PROJECT_LINK, ISSUE_SUMMARY, OWNER_ID, SEQUENCE_NUMBER, STATUS, "
              "CREATE_DATE"
              " FROM issues INDEXED BY issues_KEY_PROJECTLINK_AND_SEQUENCE"
              " WHERE upper(PROJECT_LINK) = 'PHASE 0' AND STATUS = 1 AND SEQUENCE_NUMBER >= ? AND STATUS <> 0"
              " ORDER BY SEQUENCE_NUMBER")) {
        // sqlite3_reset keeps bindings, so binding once serves every read.
        sqlite3_bind_int(page_.get(), 1, issues.middle());
    }

    void read() {
        sqlite3_stmt* const page = page_.get();
        for (int row = 0; row < PageRows; ++row) {
            require(sqlite3_step(page) == SQLITE_ROW, "step");
            for (int column = 0; column < sqlite3_column_count(page); ++column) {
                if (sqlite3_column_type(page, column) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(sqlite3_column_text(page, column));
                else
                    benchmark::DoNotOptimize(sqlite3_column_int64(page, column));
            }
        }
        // Without the reset the next read would go on from row 16 instead of the top.
        sqlite3_reset(page);
    }

private:
    OtherStation station_;
    OtherStation::Statement page_;
};

}  // namespace

int main() {
    IssueTable large(1'000'000);
    IssueTable small(1'000);
    // Reads the large table's own folder, so both sides of page_vs_sqlite cover the same records.
    HandWrittenPage handWritten(large);

    Ratios ratios;
    ratios.compare(
        "page_vs_sqlite", 3, [&] { large.readPage(); }, [&] { handWritten.read(); }, Rounds);
    ratios.compare(
        "page_growth", 1.5, [&] { large.readPage(); }, [&] { small.readPage(); }, Rounds);
    return ratios.exitCode();
}
