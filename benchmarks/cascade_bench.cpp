// Deleting a large phase record by record, against set-based SQL on a copy of the same files.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.h"
#include "core/relations/relations.h"
#include "core/table_use.h"
#include "core/thread_globals.h"
#include "ratio.h"
#include "support/other_station.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// Odd, so that the median is one real sample: the fourth smallest of 7.
constexpr int rounds = 7;
constexpr double limit = 1.3;
// Of issues and of updates alike: 90,000 records over 18 phases give 5,000 to a phase, and 90,000
// - 5,000 remain.
constexpr std::int64_t recordsLeft = 85'000;

// 18 phases, which gained their 5,000 issues in turns. Each issue has one update.
constexpr const char* fill = R"(
    BEGIN;
    CREATE TEMP TABLE numbers AS
        WITH RECURSIVE up(n) AS (VALUES (1) UNION ALL SELECT n + 1 FROM up WHERE n < 90000) SELECT n FROM up;
    INSERT INTO projects (PROJECTID, OFFICELINK, SEQUENCE)
        SELECT 'Phase ' || (n % 18), 'Project', n * 100 FROM numbers WHERE n <= 18;
    INSERT INTO issues (ISSUE_ID, PROJECT_LINK, ISSUE_SUMMARY, OWNER_ID, SEQUENCE_NUMBER, STATUS, CREATE_DATE,
                        ISSUE_DETAILS)
        SELECT n, 'Phase ' || (n % 18), 'Issue ' || n, 'Owner ' || (n % 25), n * 100, n % 5 > 0,
               80000 + n / 100, 'The details of issue ' || n FROM numbers;
    INSERT INTO update_Issues (UPDATE_ID, UPDATE_DATE, LINK_TO_ACTION, UPDATE_SUMMARY, UPDATE_DETAILS)
        SELECT n, 80000 + n / 100, n, 'Update ' || n, 'The details of update ' || n FROM numbers;
    COMMIT)";

// Worded as the link keys' indexes are declared, so that no statement scans a table.
constexpr const char* setBasedDelete = R"(
    BEGIN IMMEDIATE;
    DELETE FROM blob_issues WHERE LINK_TO_ISSUES <> 0 AND LINK_TO_ISSUES IN
        (SELECT ISSUE_ID FROM issues WHERE PROJECT_LINK <> '' AND upper(PROJECT_LINK) = 'PHASE 7');
    DELETE FROM update_Issues WHERE (LINK_TO_ACTION <> 0 OR UPDATE_DATE <> '') AND LINK_TO_ACTION IN
        (SELECT ISSUE_ID FROM issues WHERE PROJECT_LINK <> '' AND upper(PROJECT_LINK) = 'PHASE 7');
    DELETE FROM issues WHERE PROJECT_LINK <> '' AND upper(PROJECT_LINK) = 'PHASE 7';
    DELETE FROM projects WHERE PROJECTID <> '' AND upper(PROJECTID) = 'PHASE 7';
    COMMIT)";

// Nothing here catches the exception, so a failed step ends the run before any figure is printed.
void expect(bool holds, const char* what) {
    if (!holds)
        throw std::runtime_error(what);
}

// Loads the phase's record into the buffer first, since the delete is told only the table; the
// fetch stays outside the clock.
double deleteWithRelations(const fs::path& folder) {
    core::UseDataFolder(folder);
    const core::TablesInUse inUse({&Phases});
    core::RecordBuffer(Phases).set(PRO::PROJECTID, "Phase 7");
    expect(core::Handle(Phases).FetchByKey(PRO::KEYPROJECTID).ok(), "the phase is missing");
    return Ratios::secondsFor(
        [] { expect(core::DeleteWithRelations(Phases) == core::Outcome::Done, "the delete failed"); });
}

// Deletes in one transaction. SQLite keeps `synchronous` per connection and per database, so both
// are set here, before the clock starts.
double deleteWithSql(const fs::path& folder) {
    OtherStation station(folder);
    station.execute("PRAGMA main.synchronous = EXTRA; PRAGMA kv_blobs.synchronous = EXTRA");
    return Ratios::secondsFor([&] { station.execute(setBasedDelete); });
}

// A delete uses up its data, so each timed run gets a copy of its own and the original stays whole
// for the next.
double onCopyOf(const fs::path& original, double (*timedDelete)(const fs::path&)) {
    const TemporaryFolder copy;
    fs::copy(original, copy.path());
    for (const fs::path& file : fs::directory_iterator(copy.path())) {
        // Or the commit would pay for writing out the copy.
        const int descriptor = open(file.c_str(), O_RDONLY);
        fsync(descriptor);
        close(descriptor);
    }

    const double seconds = timedDelete(copy.path());
    // Counted after the clock has stopped, by a station opened afterwards, so a run that left
    // records behind or took too many gives no time at all.
    OtherStation check(copy.path());
    expect(check.number("SELECT count(*) FROM issues") == recordsLeft &&
               check.number("SELECT count(*) FROM update_Issues") == recordsLeft,
           "the wrong records were deleted");
    return seconds;
}

}  // namespace

int main() {
    const TemporaryFolder original;
    core::UseDataFolder(original.path());
    { const core::TablesInUse created({core::AllTables().begin(), core::AllTables().end()}); }
    // Needs the tables that the block above created. The station is a temporary, gone at the end
    // of this statement, before the first copy is made.
    OtherStation(original.path()).execute(fill);

    std::vector<double> cascade;
    std::vector<double> sql;
    for (int round = 0; round < rounds; ++round) {
        // The two take turns, so that a slow spell of the machine falls on both.
        cascade.push_back(onCopyOf(original.path(), deleteWithRelations));
        sql.push_back(onCopyOf(original.path(), deleteWithSql));
    }
    Ratios ratios;
    ratios.report("cascade_vs_sql", Ratios::median(cascade) / Ratios::median(sql), limit);
    return ratios.exitCode();
}
