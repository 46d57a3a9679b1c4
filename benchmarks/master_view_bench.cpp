// The master view must cost the same with a million records as with the fewest that fill its pages:
// to open, to follow another project or phase, to reach the end of a long list, and in memory.
#include <QCoreApplication>
#include <QProcess>
#include <QTableView>
#include <fstream>

#include "core/dictionary/families.h"
#include "core/procedures.h"
#include "core/table_use.h"
#include "core/thread_globals.h"
#include "failures_only.h"
#include "platform/store/sql.h"
#include "platform/ui/list_control.h"
#include "ratio.h"
#include "support/desktop_test.h"
#include "support/other_station.h"

namespace {

// The exact total over all tables; the benchmark stops if the large fixture misses it by even one
// record.
constexpr std::int64_t LargeRecords = 1'000'000;
constexpr int LargeProjects = 1'000;
constexpr int LargePhases = 10'000;
constexpr int LongestPhase = 50'000;  // issues
constexpr int Batches = 5;            // of each fixture in turn, so that a busy spell slows both
// With 5 batches this gives 45 samples for each fixture, of which the median is the 23rd smallest.
constexpr int RoundsPerBatch = 9;
// Set only for the child processes that measure memory; its presence decides which test runs.
constexpr const char* FolderVariable = "MASTER_VIEW_BENCH_FOLDER";

// A table outside the main file needs its file's name in front, as the schema under which SQLite
// knows it.
std::string sqlName(const store::Table& table) {
    const std::string name = store::sql::quoted(store::sql::nameOf(table));
    const std::string_view file = store::sql::fileOf(table);
    return file == "krovanta" ? name : store::sql::quoted(file) + "." + name;
}

// Quotes inside the value are not doubled, so it must hold none.
std::string text(const std::string& value) {
    return "'" + value + "'";
}

// A key text such as P00001 for n.
std::string numbered(char letter, const std::string& n) {
    // `n` is pasted in as SQL, so it may be a column or a whole CASE. Five digits hold every
    // number used here, up to 10,000 phases, so the order of the texts is that of the numbers.
    return "printf('" + std::string(1, letter) + "%05d', " + n + ")";
}

// Statements that add `count` records, the fields' values being SQL expressions of n, from 1.
class Fill {
public:
    // Only collects the statement; nothing reaches a file before run(). A count of zero or less
    // adds neither SQL nor records.
    void rows(const store::Table& table, const std::vector<std::pair<store::Field, std::string>>& values,
              int count) {
        if (count <= 0)
            return;
        // Both lists grow in the same pass, so that each expression lines up with its column.
        std::string columns;
        std::string expressions;
        for (const auto& [field, expression] : values) {
            store::sql::append(columns, ", ", store::sql::column(field));
            store::sql::append(expressions, ", ", expression);
        }
        sql_ += "INSERT INTO " + sqlName(table) + " (" + columns + ") SELECT " + expressions +
                " FROM numbers WHERE n <= " + std::to_string(count) + ";\n";
        records_ += count;
        // One table of numbers serves all the inserts, so it must reach the largest count; smaller
        // ones stop early by their WHERE.
        largest_ = std::max(largest_, count);
    }

    [[nodiscard]] std::int64_t records() const { return records_; }

    // Creates the tables in the folder, then adds all the collected records in a single
    // transaction, in the order of the calls to rows().
    void run(const std::filesystem::path& folder) const {
        core::UseDataFolder(folder);
        { const core::TablesInUse created({core::AllTables().begin(), core::AllTables().end()}); }
        OtherStation station(folder);
        station.execute(
            "BEGIN; CREATE TEMP TABLE numbers AS WITH RECURSIVE up(n) AS (VALUES (1) UNION ALL "
            "SELECT n + 1 FROM up WHERE n < " +
            std::to_string(largest_) + ") SELECT n FROM up;\n" + sql_ + "COMMIT");
    }

private:
    std::string sql_;
    std::int64_t records_ = 0;
    int largest_ = 0;
};

// What the master view shows when it opens and when it follows the second phase or project: every
// list with a full page and one record beyond. The large fixture adds a phase of 50,000 issues, and
// records elsewhere up to a million.
Fill fixture(int page, bool large) {
    // For a page of 20 rows, full is 21: the small fixture then has 21 projects and 42 phases, and
    // 1,680 records in all.
    const int full = page + 1;
    const int projects = large ? LargeProjects : full;
    const int phases = large ? LargePhases : 2 * full;
    Fill fill;
    fill.rows(Project, {{OFF::OFFICEID, numbered('P', "n")}, {OFF::SEQUENCE, "n * 100"}}, projects);
    // The first two projects have a page of phases each; the others share the rest.
    fill.rows(
        Phases,
        {{PRO::PROJECTID, numbered('A', "n")},
         {PRO::OFFICELINK, numbered('P', "CASE WHEN n <= " + std::to_string(2 * full) + " THEN (n - 1) / " +
                                             std::to_string(full) + " + 1 ELSE n % " +
                                             std::to_string(projects - 2) + " + 3 END")},
         {PRO::SEQUENCE, "n * 100"},
         {PRO::PROJECTDESCRIPTION, "'Phase ' || n"}},
        phases);

    // The phases shown: the first two of the first project, and the first of the second.
    const std::array shown{numbered('A', "1"), numbered('A', "2"), numbered('A', std::to_string(full + 1))};
    // Gives the first counts[0] records to the first shown phase, the next counts[1] to the second
    // and whatever the caller's row count leaves to the third. With full = 21, the long issues
    // split as 1 to 50,000 in A00001, 50,001 to 50,021 in A00002 and 50,022 to 50,042 in A00022.
    const auto inShownPhases = [&](const std::array<int, 3>& counts) {
        return "CASE WHEN n <= " + std::to_string(counts[0]) + " THEN " + shown[0] +
               " WHEN n <= " + std::to_string(counts[0] + counts[1]) + " THEN " + shown[1] + " ELSE " +
               shown[2] + " END";
    };
    // Of the first item of each shown phase, with ids 1, full + 1, 2 * full + 1 (or after the long phase).
    const auto ofFirstItems = [&](int firstOfSecond) {
        // Must agree with inShownPhases(), as an item's id is its n. With full = 21, the issues'
        // details go to items 1, 50,001 and 50,022 in the large fixture, and to 1, 22 and 43 in
        // the small one.
        return "CASE WHEN n <= " + std::to_string(full) + " THEN 1 WHEN n <= " + std::to_string(2 * full) +
               " THEN " + std::to_string(firstOfSecond) + " ELSE " + std::to_string(firstOfSecond + full) +
               " END";
    };
    // Integer division shares these out: with full = 21, records 1 to 21 belong to P00001 and 22
    // to 42 to P00002.
    fill.rows(Blob_Project,
              {{BLO1::BLOB_PROJECT_ID, "n"},
               {BLO1::LINK_TO_PROJECT, numbered('P', "(n - 1) / " + std::to_string(full) + " + 1")},
               {BLO1::DESCRIPTION, "'Plan ' || n"}},
              2 * full);
    fill.rows(Blob_Phase,
              {{BLO2::BLOB_PHASE_ID, "n"},
               {BLO2::LINK_TO_PHASE, inShownPhases({full, full, full})},
               {BLO2::DESCRIPTION, "'Minutes ' || n"}},
              3 * full);

    std::vector<const core::ItemKind*> kinds{&core::kinds::action,         &core::kinds::note,
                                             &core::kinds::idea,           &core::kinds::issue,
                                             &core::kinds::documentation,  &core::kinds::scopeChange,
                                             &core::kinds::developmentLog, &core::kinds::statusReport};
    for (const core::ItemKind* kind : kinds) {
        // Only the issues of the large fixture get the long phase; the other kinds are as long in
        // both fixtures.
        const int first = large && kind == &core::kinds::issue ? LongestPhase : full;
        fill.rows(*kind->table,
                  {{kind->id, "n"},
                   {kind->phaseLink, inShownPhases({first, full, full})},
                   {kind->summary, "'Item ' || n"},
                   {kind->owner, text("Robin")},
                   {kind->sequence, "n * 100"},
                   {kind->active, "1"}},
                  first + 2 * full);
        fill.rows(*kind->updates.table,
                  {{kind->updates.id, "n"},
                   {kind->updates.link, ofFirstItems(first + 1)},
                   {kind->updates.date, "80000 + n"},
                   {kind->updates.summary, "'Update ' || n"}},
                  3 * full);
        fill.rows(*kind->attachments.table,
                  {{kind->attachments.id, "n"},
                   {kind->attachments.link, ofFirstItems(first + 1)},
                   {kind->attachments.description, "'Attachment ' || n"}},
                  3 * full);
    }
    if (!large)
        return fill;

    // The rest: items in the other phases, an update each and an attachment for every fourth.
    const std::int64_t rest = LargeRecords - fill.records();
    // Worked through for full = 21: 62,596 records exist by now, so 937,404 are left, 117,175 to a
    // kind with 4 over. Of these, 52,077 are items, 13,019 attachments and 52,079 updates; the
    // last kind's updates take the 4 as well.
    const std::int64_t perKind = rest / std::ssize(kinds);
    const std::int64_t items = perKind * 4 / 9;
    const std::int64_t attachments = items / 4;
    // Skips all the phases of the first two projects, so that the lists shown keep their lengths.
    // With full = 21 the numbers run from 43 to 10,000.
    const std::string otherPhase =
        numbered('A', "n % " + std::to_string(phases - 2 * full) + " + " + std::to_string(2 * full + 1));
    for (const core::ItemKind* kind : kinds) {
        // The highest id this kind has used so far: 50,042 for issues and 63 for the others when
        // full is 21. New ids start above it, so none repeats.
        const int after = (kind == &core::kinds::issue ? LongestPhase : full) + 2 * full;
        // Taken by subtraction rather than as a share, so that what the divisions rounded off
        // lands here and the total stays exact.
        const std::int64_t updates =
            perKind - items - attachments + (kind == kinds.back() ? rest % std::ssize(kinds) : 0);
        const std::string item = std::to_string(after) + " + n";
        fill.rows(*kind->table,
                  {{kind->id, item},
                   {kind->phaseLink, otherPhase},
                   {kind->summary, "'Item ' || n"},
                   {kind->owner, text("Robin")},
                   {kind->sequence, "n * 10"},
                   {kind->active, "n % 3 > 0"}},
                  items);
        // The links go round the new items, and start again at the first when there are more
        // updates than items.
        fill.rows(
            *kind->updates.table,
            {{kind->updates.id, std::to_string(3 * full) + " + n"},
             {kind->updates.link, std::to_string(after) + " + (n - 1) % " + std::to_string(items) + " + 1"},
             {kind->updates.date, "80000 + n % 9000"},
             {kind->updates.summary, "'Update ' || n"}},
            updates);
        // The last link is at most `after + items`, since attachments is items / 4 rounded down;
        // so each points to an item that exists.
        fill.rows(*kind->attachments.table,
                  {{kind->attachments.id, std::to_string(3 * full) + " + n"},
                   {kind->attachments.link, std::to_string(after) + " + n * 4"},
                   {kind->attachments.description, "'Attachment ' || n"}},
                  attachments);
    }
    return fill;
}

// Linux gives the figure as "VmRSS:", blanks, a number and "kB"; stol skips the blanks and stops
// after the number. Zero means that the line was not found, which the parent process rejects.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    }
    return 0;
}

// Shared by the benchmark and by the memory test that it runs in child processes. Opening and
// closing come in pairs, and what is looked up in between needs the master view to be open.
class MasterViewBench : public DesktopTest {
protected:
    QTableView& list(const store::Table& table) {
        return control<QTableView>("NewView", QString::fromStdString(std::string(table.label)));
    }

    QList<QTableView*> lists() { return window("NewView").findChildren<QTableView*>(); }

    // The cast is to a reference, so a list of another class throws instead of yielding a wrong
    // page.
    static int visibleRows(QTableView& list) { return dynamic_cast<ui::ListControl&>(list).VisibleRows(); }

    // The folder must be chosen before the view starts, or it would open on the files of the
    // previous fixture.
    void open(const std::filesystem::path& folder) {
        core::UseDataFolder(folder);
        start(NewView);
    }

    // A view left open would spoil the samples that follow, so the run stops here instead.
    void close() {
        click("NewView", "Close");
        if (isOpen("NewView"))
            throw std::runtime_error("the master view did not close");
    }

    // The rows that fill the fullest list, on this desktop.
    int pageOfFullestList() {
        // Uses the test's own data folder: the fixtures cannot exist yet, as their size depends on
        // this page.
        open(dataFolder());
        int page = 0;
        // The largest page of any list, so that one record more than this overfills them all.
        for (QTableView* each : lists())
            page = std::max(page, visibleRows(*each));
        close();
        return page;
    }

    // Checks that a model holds just the rows on view: neither fewer, which would make the work
    // too light, nor the rest of the table, though each list has more records than it shows.
    void expectFullPages() {
        for (QTableView* each : lists()) {
            if (each->model()->rowCount() != visibleRows(*each))
                throw std::runtime_error(each->objectName().toStdString() + " shows no full page");
        }
    }

    // Each fixture opens once for each batch; what is timed runs with the master view open.
    void compare(
        Ratios& ratios, const char* name, double limit, const std::function<void()>& prepare,
        const std::function<void()>& measured, const std::function<void()>& reset = [] {}) {
        // Keyed by the address of the fixture's folder, which is a member and stays put.
        std::map<const TemporaryFolder*, std::vector<double>> times;
        for (int batch = 0; batch < Batches; ++batch) {
            for (const TemporaryFolder* folder : {&large_, &small_}) {
                open(folder->path());
                expectFullPages();
                // Brings the view to the state to be measured, once for each opening and outside
                // the clock.
                prepare();
                for (int round = 0; round < RoundsPerBatch; ++round) {
                    times[folder].push_back(Ratios::secondsFor(measured));
                    // Undoes what the measured step did, untimed, so that the next round starts
                    // from the same place.
                    reset();
                }
                close();
            }
        }
        // The large fixture's time is on top: 1 means that the extra records cost nothing, 1.5
        // that they add half.
        ratios.report(name, Ratios::median(times[&large_]) / Ratios::median(times[&small_]), limit);
    }

    void showTab(const QString& text) { click("NewView", text + " tab"); }

    TemporaryFolder large_;
    TemporaryFolder small_;
};

TEST_F(MasterViewBench, LargeAgainstSmall) {
    const int page = pageOfFullestList();
    const Fill large = fixture(page, true);
    large.run(large_.path());
    // Guards the arithmetic of fixture(): a change there that loses or adds records stops the run
    // before anything is timed.
    if (large.records() != LargeRecords)
        throw std::runtime_error("the large fixture has " + std::to_string(large.records()) + " records");
    const Fill small = fixture(page, false);
    small.run(small_.path());
    std::fprintf(stderr, "master view: %d rows to a page, %lld records in the small fixture\n", page,
                 static_cast<long long>(small.records()));

    Ratios ratios;
    std::map<const TemporaryFolder*, std::vector<double>> opening;
    for (int batch = 0; batch < Batches; ++batch) {
        for (const TemporaryFolder* folder : {&large_, &small_}) {
            for (int round = 0; round < RoundsPerBatch; ++round) {
                // Done here rather than through open(), to keep the change of folder out of the
                // time.
                core::UseDataFolder(folder->path());
                opening[folder].push_back(Ratios::secondsFor([&] { start(NewView); }));
                close();
            }
        }
    }
    ratios.report("open_master_growth", Ratios::median(opening[&large_]) / Ratios::median(opening[&small_]),
                  1.5);

    // To the second record of the list and back.
    const auto switchTwice = [this](const store::Table& table) {
        // Keeps the table's address, which is valid later because the tables passed are globals.
        // Going down and up again ends on the record it began with, so no reset is needed.
        return [this, shown = &table] {
            key(list(*shown), Qt::Key_Down);
            key(list(*shown), Qt::Key_Up);
        };
    };
    const auto showIssues = [&] { showTab("Issues"); };
    compare(ratios, "switch_project_growth", 1.5, showIssues, switchTwice(Project));
    compare(ratios, "switch_phase_growth", 1.5, showIssues, switchTwice(Phases));
    // Home is the reset: without it, only the first End of a batch would have any way to go.
    compare(
        ratios, "list_end_growth", 1.5, showIssues, [&] { key(list(Issues), Qt::Key_End); },
        [&] { key(list(Issues), Qt::Key_Home); });

    // Following another phase on the large files, against drawing the whole window once, as it is
    // drawn when it is uncovered.
    open(large_.path());
    showTab("Issues");
    QWidget& shown = window("NewView");
    std::vector<double> switching;
    std::vector<double> repainting;
    for (int round = 0; round < Batches * RoundsPerBatch; ++round) {
        // Halved, as each sample follows two phases while the repaint beside it draws once.
        switching.push_back(Ratios::secondsFor(switchTwice(Phases)) / 2);
        repainting.push_back(Ratios::secondsFor([&] { std::ignore = shown.grab(); }));
    }
    close();
    ratios.report("switch_phase_vs_repaint", Ratios::median(switching) / Ratios::median(repainting), 3);

    // Each in a process of its own, which opens the master view and does nothing else.
    std::map<const TemporaryFolder*, long> resident;
    // This process cannot measure itself: its memory already bears the marks of both fixtures and
    // of all the rounds above.
    for (const TemporaryFolder* folder : {&large_, &small_}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(FolderVariable, QString::fromStdString(folder->path()));
        process.setProcessEnvironment(environment);
        // Runs this same program again; the variable in its environment keeps main() from
        // replacing the filter given here.
        process.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=MasterViewMemory.*"});
        process.waitForFinished(-1);
        // Anything but a lone number converts to 0, so the child must print nothing else to its
        // standard output. A child that failed or skipped its test is caught by the check below.
        resident[folder] = process.readAllStandardOutput().trimmed().toLong();
        if (resident[folder] <= 0)
            throw std::runtime_error("the memory of the master view was not measured");
    }
    ratios.report("master_memory_growth", static_cast<double>(resident[&large_]) / resident[&small_], 1.2);
    // Ratios only remembers that a limit was passed, so all the figures are printed before the
    // test fails.
    EXPECT_EQ(ratios.exitCode(), EXIT_SUCCESS);
}

using MasterViewMemory = MasterViewBench;

// Run by the benchmark above in a process of its own: prints the resident kilobytes.
TEST_F(MasterViewMemory, Resident) {
    // Without a folder from the parent there is nothing to measure, so a run by hand skips this
    // test.
    const QByteArray folder = qgetenv(FolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP();
    open(folder.toStdString());
    expectFullPages();
    // Printed while the view is still open, since closing it could give memory back.
    std::printf("%ld\n", residentKilobytes());
    close();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // After InitGoogleTest, so that it overrides any filter from the command line: a run without
    // the variable is always the whole benchmark, without the memory test.
    if (!qEnvironmentVariableIsSet(FolderVariable))
        testing::GTEST_FLAG(filter) = "MasterViewBench.*";
    // Also silences the usual report of GoogleTest, which would mix with the number that the
    // parent reads from a child.
    PrintFailuresOnly();
    return RUN_ALL_TESTS();
}
