// Runs the real cwprint on real data files, and reads its PDF files back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDate>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <fstream>
#include <functional>
#include <iterator>

#include "core/dictionary/families.h"
#include "platform/store/sql.h"
#include "platform/ui/settings.h"
#include "support/other_station.h"
#include "support/report_data.h"
#include "support/temporary_folder.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using Texts = std::vector<std::string>;

// What one finished child process left behind. With merged channels both streams arrive in
// `output` and `errors` stays empty, so a test that must tell them apart asks for separate
// channels.
struct Outcome {
    int exitCode;
    std::string output;  // with the standard error stream, unless that is apart
    std::string errors;
};

// GoogleTest builds a new fixture object for each test, so every test starts with two folders of
// its own, and no records, settings or PDF files carry over. Data, settings and printed files
// share `folder`.
class Cwprint : public testing::Test {
protected:
    // A hang fails the test rather than holding it up.
    Outcome run(const QString& program, const QStringList& arguments,
                QProcess::ProcessChannelMode channels = QProcess::MergedChannels) {
        // Starting from the system's environment keeps PATH, by which pdftotext and pdfinfo are
        // found. The lines below change only what could make the answer depend on the machine.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Settings are looked for inside the test's own folder, so the user's chosen paper cannot
        // change the result. The test of the paper writes its printer.ini below this folder for
        // the same reason.
        environment.insert("XDG_CONFIG_HOME", folder.path().c_str());
        // As a shell started by hand may have none: Qt's note on that must not stand beside the answer.
        // Qt then makes a runtime folder in TMPDIR, which goes with the test.
        environment.remove("XDG_RUNTIME_DIR");
        environment.insert("TMPDIR", temporary.path().c_str());
        // With this platform Qt needs no display, so the tests also run where there is no screen.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(channels);
        // Relative names such as "report.pdf" are resolved in the test's folder, so pdftotext, run
        // later through this same method, finds what cwprint wrote.
        process.setWorkingDirectory(folder.path().c_str());
        process.start(program, arguments);
        // False when the two minutes pass, and also when the program could not be started. The
        // check is an EXPECT because an ASSERT cannot stand in a function that returns a value. A
        // process still running is killed when `process` is destroyed.
        EXPECT_TRUE(process.waitForFinished(120'000)) << program.toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        // A crash is caught by the exit status above, since the exit code means something only
        // after a normal end.
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    // The report fails with `message` alone.
    void expectRefusal(const QStringList& arguments, const std::string& message) {
        // The streams are merged and compared as a whole, so one stray warning beside the message,
        // on either stream, fails the test.
        const Outcome outcome = run(CWPRINT_PATH, arguments);
        EXPECT_EQ(outcome.exitCode, 1) << message;
        EXPECT_EQ(outcome.output, message + '\n');
    }

    // One space stands for any run of them, "|" ends a line and "\f" a page.
    std::string printed(const QString& report) {
        // Each call writes over the same report.pdf, so a test may print several reports, but only
        // the last stays on disk.
        const Outcome outcome = run(CWPRINT_PATH, {"krovanta.txr", report, "/pdf", "report.pdf"});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        // The layout option keeps the cells of a row on one line, side by side, and "-" sends the
        // text to standard output instead of a file.
        QString text = QString::fromStdString(run("pdftotext", {"-layout", "report.pdf", "-"}).output);
        // Spaces are joined first, then each run of spaces and line ends that holds at least one
        // line end becomes a single "|". So "Zephyr   \n\n  2.00" turns into "Zephyr|2.00". A form
        // feed is in neither pattern and survives as the mark of a page.
        text.replace(QRegularExpression(" +"), " ").replace(QRegularExpression("[ \n]*\n[ \n]*"), "|");
        return text.toStdString();
    }

    // Prints the report anew on each call. A test that also needs the text for other checks prints
    // once and passes the text to the overload below.
    void expectInOrder(const QString& report, const Texts& expected) {
        expectInOrder(report, printed(report), expected);
    }

    // Each part must be found after the end of the one before, and whatever stands between two
    // parts is ignored. So this proves order and presence, but not that nothing else was printed;
    // absence needs a check of its own.
    static void expectInOrder(const QString& report, const std::string& text, const Texts& expected) {
        std::size_t at = 0;
        for (const std::string& part : expected) {
            at = text.find(part, at);
            // ASSERT leaves only this function, so the calling test goes on to its next report,
            // and the later parts of this one are not searched for from a meaningless position.
            ASSERT_NE(at, std::string::npos) << report.toStdString() << " lacks " << part << " in " << text;
            // Moving past the match keeps two parts from sharing a character. A "|" that ends one
            // part cannot also begin the next, which is why most lists give it to just one of the
            // two.
            at += part.size();
        }
    }

    TemporaryFolder folder;
    // Kept apart from `folder`, so that what Qt creates for itself never lies among the data files
    // under test.
    TemporaryFolder temporary;
};

// Here and below, records are added in an order that no report should keep.
void addProjects(ReportData& data) {
    // Sequences are whole numbers of hundredths: 200 prints as 2.00 and 150 as 1.50. Apollo is
    // added first yet must be listed after Zephyr.
    data.add({{OFF::OFFICEID, "Apollo"}, {OFF::SEQUENCE, 200}});
    data.add({{OFF::OFFICEID, "Zephyr"}, {OFF::SEQUENCE, 150}});
    data.add({{OFF::OFFICEID, "Idle"}, {OFF::SEQUENCE, 1000}});
    const auto addPhase = [&](const char* id, const char* project, int sequence, const char* description) {
        data.add({{PRO::PROJECTID, id},
                  {PRO::OFFICELINK, project},
                  {PRO::SEQUENCE, sequence},
                  {PRO::PROJECTDESCRIPTION, description},
                  {PRO::OWNERLINK, "Ann"}});
    };
    // No project is named "Gone", so this phase must turn up under "(No project)" rather than
    // vanish from the listing.
    addPhase("LOST", "Gone", 50, "Adrift");
    addPhase("A1", "Apollo", 100, "Launch");
    // The link is in capitals while the project is "Zephyr". The reports are expected to place the
    // phase there all the same, so this record checks that links match without regard to case.
    addPhase("BUILD", "ZEPHYR", 300, "Making");
    addPhase("PLAN", "Zephyr", 200, "Thinking");
}

// `text` with each '@' in it replaced by `label`.
std::string labelled(std::string text, const std::string& label) {
    // The search goes on after the inserted label, so a label that held an '@' itself would not be
    // replaced again without end.
    for (auto at = text.find('@'); at != std::string::npos; at = text.find('@', at + label.size()))
        text.replace(at, 1, label);
    return text;
}

// Fills one kind of item with the same six items and three updates. The fields are taken from
// `kind`, so one set of expectations serves all eight kinds, and the label in the details shows
// whether a report took its text from the right table.
void addItems(ReportData& data, const core::ItemKind& kind) {
    const std::string label(kind.table->label);
    const auto addItem = [&](int id, const char* phase, int active, int sequence, const char* summary) {
        data.add({{kind.id, id},
                  {kind.phaseLink, phase},
                  {kind.active, active},
                  {kind.sequence, sequence},
                  {kind.summary, summary},
                  {kind.owner, "Ann"},
                  {kind.createDate, "80000"},
                  {kind.details, label + " text " + std::to_string(id)}});
    };
    // Items 1 and 6 cover the two ways to be homeless: no phase at all, which belongs under "(No
    // phase)", and a phase whose project does not exist, which belongs under "(No project)".
    addItem(1, "", 1, 100, "Homeless");
    addItem(2, "A1", 1, 100, "Countdown");
    // Inactive, with a lower sequence than the active items of the same phase. It must still print
    // after them, so the order is active first, then sequence: 2.50, 10.00, and then 1.00.
    addItem(3, "PLAN", 0, 100, "Settled");
    // The phase is in small letters and must still be found as PLAN. Its sequence of 1000 prints
    // as 10.00, after 2.50, which a comparison as text would put the other way round.
    addItem(4, "plan", 1, 1000, "Later");
    addItem(5, "PLAN", 1, 250, "Sooner");
    addItem(6, "LOST", 1, 100, "Drifting");
    const auto addUpdate = [&](int id, int item, const char* date, const char* summary) {
        const core::DatedUpdates& updates = kind.updates;
        data.add({{updates.id, id},
                  {updates.link, item},
                  {updates.date, date},
                  {updates.summary, summary},
                  {updates.details, label + " news " + std::to_string(id)}});
    };
    // Both updates belong to item 5, and their dates run against their ids, so only sorting by
    // date puts "Opening" before "Second".
    addUpdate(1, 5, "80002", "Second");
    addUpdate(2, 5, "80001", "Opening");
    // There is no item 99. The update must be printed under "(No item)" at the end of the report.
    addUpdate(3, 99, "80003", "Stray");
}

TEST_F(Cwprint, ListsProjects) {
    ReportData data(folder.path());
    addProjects(data);
    data.add({{BLO1::BLOB_PROJECT_ID, 1}, {BLO1::LINK_TO_PROJECT, "Apollo"}, {BLO1::DESCRIPTION, "Budget"}});
    data.add({{BLO1::BLOB_PROJECT_ID, 2}, {BLO1::DESCRIPTION, "Loose sheet"}});

    // The report is dated when it is printed, which may be past midnight.
    const auto today = [] {
        // The C locale gives English month names whatever language the machine is set to.
        return QLocale::c().toString(QDate::currentDate(), "MMMM d, yyyy").toStdString();
    };
    // Taken before the report is printed. If this day is not in the listing, midnight passed in
    // between, and the day read afterwards is the one to expect.
    const std::string dayBefore = today();
    const std::string listing = printed("report4");
    const std::string day = listing.find(dayBefore) != std::string::npos ? dayBefore : today();
    expectInOrder("report4", listing,
                  {"Basic Listing of Projects " + day + "|Sequence Project ID",
                   "|1.50 Zephyr|2.00 Apollo|10.00 Idle|Page 1 of 1"});
    // The empty project Idle keeps its heading, and the phase without a project comes last
    // although its sequence of 0.50 is the lowest.
    expectInOrder("report5", {"|Project: Zephyr|2.00 PLAN Thinking Ann|3.00 BUILD Making Ann|Project: Apollo|"
                              "1.00 A1 Launch Ann|Project: Idle|(No project)|0.50 LOST Adrift Ann|Page"});
    // The second attachment has no link at all, where LOST had a link to nothing. Both cases end
    // under "(No project)".
    expectInOrder("report6",
                  {"|Project: Zephyr|Project: Apollo|Budget|Project: Idle|(No project)|Loose sheet|"});
}

TEST_F(Cwprint, DetailsReportsGroupItemsInTheMasterViewsOrderAndDropNone) {
    using namespace core::kinds;
    const std::tuple<const char*, const char*, const core::ItemKind&> reports[] = {
        {"report8", "Documentation", documentation}, {"report9", "Idea", idea},
        {"report10", "Scope Change", scopeChange},   {"report11", "Issue", issue},
        {"report12", "Status Report", statusReport}, {"report13", "Development Log", developmentLog},
        {"report14", "Action Item", action},         {"report15", "Note", note}};
    // All eight kinds are added to the same data folder in turn, so from the second report on, a
    // report that read another kind's records would show the wrong label.
    ReportData data(folder.path());
    addProjects(data);
    for (const auto& [report, title, kind] : reports) {
        addItems(data, kind);
        const std::string label(kind.table->label);
        // Day 80000 prints as 01/09/2020 and each number after it is one day later, so the update
        // of 80001 is dated 01/10/2020. The part that starts with "Yes" is one unbroken string,
        // which proves that nothing else stands between item 5, its updates and item 4.
        expectInOrder(report, {std::string(title) + " Details",
                               "|Project: Zephyr|Phase PLAN: Thinking|2.50 Sooner Ann 01/09/2020",
                               labelled("Yes|@ text 5|Update 01/10/2020: Opening|@ news 2|"
                                        "Update 01/11/2020: Second|@ news 1|10.00 Later",
                                        label),
                               "|1.00 Settled",
                               labelled("No|@ text 3|Project: Apollo|Phase A1: Launch|1.00 Countdown", label),
                               "text 2|(No project)|Phase LOST: Adrift|1.00 Drifting",
                               "|(No phase)|1.00 Homeless", "|(No item)|Update 01/12/2020: Stray|"});
    }
}

TEST_F(Cwprint, ActionItemsShowTargetProgressAndTime) {
    ReportData data(folder.path());
    data.add({{TOD::TODOID, 7},
              {TOD::PROJECTSUMMARY, "Paint"},
              {TOD::TARGET_DATE, "80030"},
              {TOD::PERCENT_COMPLETE, 40}});
    // Times are stored in tenths. The two entries of item 7 give 999 + 15 = 1014, printed as 101.4
    // in the item's row. The third is linked to item 8, which does not exist, so it prints under
    // "(No item)" and must not be part of that sum.
    for (const auto& [id, item, time] : {std::tuple(1, 7, 999), {2, 7, 15}, {3, 8, 20}}) {
        data.add({{TOD1::TIMEID, id},
                  {TOD1::LINK_TO_TODO, item},
                  {TOD1::TIME, time},
                  {TOD1::TEAM_MEMBER, "Ann"},
                  {TOD1::TIME_TYPE, "Work"}});
    }
    expectInOrder("report14", {"Paint 02/08/2020 40% 101.4 No|Time 99.9: Ann (Work)|Time 1.5: Ann (Work)|"
                               "(No item)|Time 2.0"});
}

TEST_F(Cwprint, ListsPeopleAndOrganizations) {
    ReportData data(folder.path());
    data.add({{ORG::ORGANIZATION_ID, "WEST"}, {ORG::ORGANIZATION_NAME, "West Ltd"}});
    data.add({{ORG::ORGANIZATION_ID, "EAST"}, {ORG::ORGANIZATION_NAME, "East Inc"}});
    data.add({{FUN::FUNCTIONAL_ID, "QA"}, {FUN::FUNCTIONAL_ROLE_DESC, "Testing"}});
    data.add({{FUN::FUNCTIONAL_ID, "DEV"}, {FUN::FUNCTIONAL_ROLE_DESC, "Coding"}});
    data.add({{PEO::NAME, "Cy"}, {PEO::ORGANIZATION, "EAST"}, {PEO::FUNCTIONAL_ROLE, "QA"}});
    // The small letter matters: sorted by character codes, "bob" would come after "Dee". The
    // reports are expected to give Ann, bob, Cy, Dee.
    data.add({{PEO::NAME, "bob"}, {PEO::ORGANIZATION, "EAST"}, {PEO::FUNCTIONAL_ROLE, "DEV"}});
    data.add({{PEO::NAME, "Ann"}, {PEO::ORGANIZATION, "WEST"}, {PEO::FUNCTIONAL_ROLE, "QA"}});
    // Dee has neither an organization nor a role, so each grouped report must show her in its
    // group for those without one.
    data.add({{PEO::NAME, "Dee"}});
    // The link says "Bob" while the person is "bob"; the number must still print under him.
    data.add({{PEO1::PHONE_NUMBER_ID, 1},
              {PEO1::PERSON_LINK, "Bob"},
              {PEO1::PHONE_TYPE, "Home"},
              {PEO1::PHONE_NUMBER, "555-0100"}});
    data.add({{OPH::PHONE_NUMBER_ID, 1},
              {OPH::ORG_LINK, "WEST"},
              {OPH::PHONE_TYPE, "Desk"},
              {OPH::PHONE_NUMBER, "555-0199"}});
    data.add({{ORG1::ORG_ADDR_ID, 1},
              {ORG1::LINK_TO_ORG, "WEST"},
              {ORG1::ORG_ADDR_TYPE, "Billing"},
              {ORG1::ADDR1, "1 Main St"},
              {ORG1::CITY, "Salem"},
              {ORG1::STATE, "OR"},
              {ORG1::ZIP, "97301"},
              {ORG1::COUNTRY, "USA"}});

    expectInOrder("report2", {"|Ann WEST QA|bob EAST DEV|Cy EAST QA|Dee|"});
    expectInOrder("report1", {"|EAST: East Inc|bob DEV|Cy QA|WEST: West Ltd|Ann QA|(No organization)|Dee|"});
    expectInOrder("report17",
                  {"|DEV: Coding|bob EAST|QA: Testing|Ann WEST|Cy EAST|(No functional area)|Dee|"});
    expectInOrder("report16", {"|Ann WEST|bob EAST|Home 555-0100|Cy EAST|Dee|"});
    // EAST has no address or phone, so WEST must follow it directly, without empty lines for
    // either.
    expectInOrder("report3", {"|EAST: East Inc|WEST: West Ltd|Address Billing 1 Main St|Salem OR 97301|USA|"
                              "Phone Desk 555-0199|"});
}

// A record that another writer made longer than any field holds is left out alone, with the records that
// stand under it, and named in one line.
TEST_F(Cwprint, LeavesOutADamagedRecordAloneWithWhatStandsUnderItAndSaysWhichInOneLine) {
    ReportData data(folder.path());
    data.add({{ORG::ORGANIZATION_ID, "EAST"}, {ORG::ORGANIZATION_NAME, "East Inc"}});
    data.add({{PEO::NAME, "Cy"}, {PEO::ORGANIZATION, "EAST"}});
    data.add({{PEO::NAME, "Ann"}});
    addProjects(data);
    const core::ItemKind& issue = core::kinds::issue;
    addItems(data, issue);
    // Under the damaged issue, and under an issue of the damaged phase.
    data.add({{issue.updates.id, 4}, {issue.updates.link, 4}, {issue.updates.summary, "Overdue"}});
    // Item 2 belongs to phase A1, which is damaged below. With A1 go item 2 and this update, and
    // with item 4 goes the update "Overdue", which makes the 3 records that the message for
    // report11 counts.
    data.add({{issue.updates.id, 5}, {issue.updates.link, 2}, {issue.updates.summary, "Launched"}});
    // SQLite writes 300,000 zero bytes as 600,000 hex digits, and each pair becomes one 'x': a
    // text of 300,000 characters without sending it in the statement.
    const std::string tooLong = "replace(hex(zeroblob(300000)), '00', 'x')";
    OtherStation other(folder.path());
    // Zed is the third person added, after Cy and Ann, hence "record 3" in the messages. Without
    // the damage he would be listed under EAST.
    other.execute("INSERT INTO people (NAME, ORGANIZATION) VALUES ('Zed' || " + tooLong + ", 'EAST')");
    other.execute("UPDATE " + std::string(store::sql::nameOf(Issues)) + " SET " +
                  store::sql::column(issue.details) + " = " + tooLong + " WHERE " +
                  store::sql::column(issue.id) + " = 4");
    other.execute("UPDATE " + std::string(store::sql::nameOf(Phases)) + " SET " +
                  store::sql::column(PRO::PROJECTDESCRIPTION) + " = " + tooLong + " WHERE " +
                  store::sql::column(PRO::PROJECTID) + " = 'A1'");

    const std::string line = "with a text longer than any field holds: ";
    const std::pair<const char*, std::string> reports[] = {
        {"report2", "a damaged record, " + line + "People Zedxxxxxxxxxxxxxxxxx... (record 3)"},
        {"report1", "a damaged record, " + line + "People Zedxxxxxxxxxxxxxxxxx... (record 3)"},
        {"report11",
         "2 damaged records, " + line +
             "Phases A1 (record 2), Issues 4 (record 4); and the 3 records that stand under them"}};
    for (const auto& [report, leftOut] : reports) {
        // The streams are kept apart so that the line about damaged records can be compared
        // exactly on standard error. Leaving records out is no failure, so the exit code stays 0.
        const Outcome outcome =
            run(CWPRINT_PATH, {"krovanta.txr", report, "/pdf", "report.pdf"}, QProcess::SeparateChannels);
        EXPECT_EQ(outcome.exitCode, 0) << report;
        EXPECT_EQ(outcome.errors, "The report leaves out " + leftOut + ".\n");
    }
    expectInOrder("report2", {"|Ann|Cy EAST|Page"});
    expectInOrder("report1", {"|EAST: East Inc|Cy|(No organization)|Ann|Page"});
    const std::string issues = printed("report11");
    expectInOrder("report11", issues,
                  {"|Project: Zephyr|Phase PLAN: Thinking|2.50 Sooner", "|1.00 Settled",
                   "|(No item)|Update 01/12/2020: Stray|"});
    // The ordered search above passes over anything between its parts, so each text that should be
    // gone is looked for by itself: the damaged item and phase, and the three records under them.
    for (const char* leftOut : {"Later", "A1", "Countdown", "Launched", "Overdue"})
        EXPECT_THAT(issues, Not(HasSubstr(leftOut)));
    // 3 characters of "Zed" and 300,000 of 'x': printing left the damaged record in the database
    // as it was.
    EXPECT_EQ(other.number("SELECT max(length(NAME)) FROM people"), 300'003);
}

// However many records are damaged, the line names a few and counts the rest.
TEST_F(Cwprint, NamesAFewOfManyDamagedRecordsAndCountsTheRest) {
    ReportData(folder.path()).add({{PEO::NAME, "Ann"}});
    // The recursive query counts from 1 to 12 and inserts one overlong person for each number. Ann
    // is record 1, so Zed1 is record 2. Five are named in the message, and 12 - 5 leaves "7 more".
    OtherStation(folder.path())
        .execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12) "
            "INSERT INTO people (NAME) SELECT 'Zed' || i || replace(hex(zeroblob(260000)), '00', 'x') "
            "FROM n");
    const Outcome outcome =
        run(CWPRINT_PATH, {"krovanta.txr", "report2", "/pdf", "report.pdf"}, QProcess::SeparateChannels);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.errors,
              "The report leaves out 12 damaged records, with a text longer than any field holds: "
              "People Zed1xxxxxxxxxxxxxxxx... (record 2), People Zed2xxxxxxxxxxxxxxxx... (record 3), "
              "People Zed3xxxxxxxxxxxxxxxx... (record 4), People Zed4xxxxxxxxxxxxxxxx... (record 5), "
              "People Zed5xxxxxxxxxxxxxxxx... (record 6) and 7 more.\n");
}

// Files that are no data files are named, with what to do, and left as they are.
TEST_F(Cwprint, NamesAJournalThatIsNoFileAndADataFileEmptiedBesideRecords) {
    ReportData data(folder.path());
    data.add({{PEO::NAME, "Ann"}});
    // This record gives the second message below its ground: once krovanta.TPS is emptied, another
    // data file still holds something.
    data.add({{BLO::BLOB_NOTE_ID, 1}});
    const std::filesystem::path journal = folder.path() / "krovanta.TPS-journal";
    // The second case is a link to nothing. A test for existence that follows links would report
    // no journal there, so the link itself has to be noticed.
    for (const auto& make : std::initializer_list<std::function<void()>>{
             [&] { std::filesystem::create_directory(journal); },
             [&] { std::filesystem::create_symlink(folder.path() / "nowhere", journal); }}) {
        make();
        expectRefusal({"krovanta.txr", "report2", "/pdf", "report.pdf"},
                      "The data of People cannot be read: " + journal.string() +
                          " is in the place of its journal, and is not a file.");
        // Removes the empty folder or the link itself, so that the next case can be made under the
        // same name and the emptied file is later tested without a journal.
        std::filesystem::remove(journal);
    }

    const std::filesystem::path emptied = folder.path() / "krovanta.TPS";
    std::filesystem::resize_file(emptied, 0);
    expectRefusal({"krovanta.txr", "report2", "/pdf", "report.pdf"},
                  "The data file " + emptied.string() +
                      " is empty, while the other data files beside it hold records: it was emptied outside "
                      "this program. Restore both data files together from one backup.");
    // Still empty after the refusal, so the program has not begun a new database in the place of
    // the lost one.
    EXPECT_EQ(std::filesystem::file_size(emptied), 0U);
}

TEST_F(Cwprint, LongDetailsFlowOverPagesUnderRepeatedHeadings) {
    std::string details;
    Texts words;
    // Every number has four digits, so no word is the beginning of another and each can only be
    // found as itself. `emplace_back` answers the word just stored, so the list and the text
    // cannot differ.
    for (int number = 1000; number < 3000; ++number)
        details += words.emplace_back("word" + std::to_string(number)) + ' ';
    ReportData(folder.path()).add({{NOT::NOTEID, 1}, {NOT::NOTEDETAILS, details}});

    // All 2,000 words are looked for in order, so a line lost or moved at a page break would be
    // noticed.
    expectInOrder("report15", words);
    expectInOrder("report15", {"Page 1 of ", "\f", "Note Details",
                               "Sequence Summary Owner Created Active|word", "Page 2 of "});
}

TEST_F(Cwprint, TextPrintsAsTyped) {
    // The text holds what some layer on the way might interpret: HTML tags and an entity, a field
    // in braces as report libraries write it, and a placeholder of Qt's `arg`. The line end of two
    // characters must give one new line, and the other alphabets must survive the PDF.
    ReportData(folder.path())
        .add({{NOT::NOTEID, 1}, {NOT::NOTEDETAILS, "<b>R&D</b> &amp; {NOTEID} %1\r\nЖук Ωμέγα Größe"}});
    expectInOrder("report15", {"|<b>R&D</b> &amp; {NOTEID} %1|Жук Ωμέγα Größe|"});
}

TEST_F(Cwprint, SaysThatAReportIsEmptyAndCreatesNoData) {
    EXPECT_THAT(printed("report6"), HasSubstr("This report is empty"));
    // Printing only reads: a folder without data must not gain data files by being asked for a
    // report.
    EXPECT_FALSE(exists(folder.path() / "krovanta.TPS"));
    EXPECT_FALSE(exists(folder.path() / "kv_blobs.TPS"));

    store::Database database(folder.path());
    store::Session session(database);
    // Now a data file exists with a table but no records, and the database stays open here while
    // cwprint reads it. The answer must be the same as with no file at all.
    ASSERT_TRUE(session[Project].CreateTable().ok());
    EXPECT_THAT(printed("report14"), HasSubstr("This report is empty"));
}

TEST_F(Cwprint, ExplainsWhatItCannotDo) {
    // Unlike `expectRefusal`, this looks for the message anywhere in the output and takes the exit
    // code: 2 for a wrong command line, 1 for a report that could not be made.
    const auto expectFailure = [&](const QStringList& arguments, int exitCode, const char* message) {
        const Outcome outcome = run(CWPRINT_PATH, arguments);
        EXPECT_EQ(outcome.exitCode, exitCode) << message;
        EXPECT_THAT(outcome.output, HasSubstr(message));
    };
    expectFailure({"krovanta.txr"}, 2, "Usage");
    expectFailure({"other.txr", "report1", "/w"}, 1, "other.txr is missing");
    expectFailure({"krovanta.txr", "report7", "/w"}, 1, "no report named report7");

    const std::filesystem::path library = folder.path() / "own.txr";
    const std::pair<const char*, const char*> mistakes[] = {
        {"each Nobody KEYNAME", "line 3: there is no table Nobody"},
        {"each People KEYNAME\n  row {AGE}", "line 4: People has no printable field AGE"},
        {"each People KEYNAME\n  row \"{NAME q}\"", "line 4: there is no picture q"},
        {"each People KEYNAME\n  row a b", "line 4: the line has more cells"},
        {"each People KEYNAME\n  row \"{NAME}", "line 4: a closing quote"},
        {"use nothing", "line 3: no layout"}};
    for (const auto& [text, message] : mistakes) {
        std::ofstream(library) << "report own Title\n column Name 1\n " << text << '\n';
        expectFailure({library.c_str(), "own", "/w"}, 1, message);
    }

    // 4,096 bytes that are no database, under the name of the file that holds People.
    std::ofstream(folder.path() / "krovanta.TPS") << std::string(4096, 'x');
    expectFailure({"krovanta.txr", "report2", "/w"}, 1, "The data of People cannot be read");
}

// Typing the data file's name where the PDF's belongs must cost nothing.
TEST_F(Cwprint, WritesOverNoFileButAPdf) {
    ReportData(folder.path()).add({{OFF::OFFICEID, "Apollo"}});
    std::ofstream(folder.path() / "notes.txt") << "keep";
    const auto contents = [&](const char* name) {
        // Binary, so that the bytes before and after are compared without any conversion of line
        // ends.
        std::ifstream file(folder.path() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    // The first is the very data file that the report is read from, the second an ordinary text
    // file.
    for (const char* other : {"krovanta.TPS", "notes.txt"}) {
        const std::string before = contents(other);
        const Outcome outcome = run(CWPRINT_PATH, {"krovanta.txr", "report4", "/pdf", other});
        EXPECT_EQ(outcome.exitCode, 1) << other;
        EXPECT_THAT(outcome.output, HasSubstr(std::string(other) + " is not a PDF file")) << other;
        EXPECT_EQ(contents(other), before) << other;
    }

    // Both print into report.pdf. The second must replace the first completely, which also shows
    // that an existing PDF file may be written over.
    EXPECT_THAT(printed("report6"), HasSubstr("Description of Attachments"));
    EXPECT_THAT(printed("report4"), Not(HasSubstr("Description of Attachments")));

    // An empty file holds nothing to lose, so it is accepted as a target although it does not
    // begin like a PDF.
    std::ofstream(folder.path() / "empty.pdf").close();
    EXPECT_EQ(run(CWPRINT_PATH, {"krovanta.txr", "report4", "/pdf", "empty.pdf"}).exitCode, 0);
    EXPECT_THAT(contents("empty.pdf"), testing::StartsWith("%PDF-"));
}

// As in "cwprint krovanta.txr report4 /pdf /dev/stdout | lpr".
TEST_F(Cwprint, WritesThePdfIntoAPipeOrADevice) {
    ReportData(folder.path()).add({{OFF::OFFICEID, "Apollo"}});
    // Standard output carries the PDF itself here, so the errors must not be merged into it.
    const Outcome piped =
        run(CWPRINT_PATH, {"krovanta.txr", "report4", "/pdf", "/dev/stdout"}, QProcess::SeparateChannels);
    EXPECT_EQ(piped.exitCode, 0) << piped.errors;
    EXPECT_EQ(piped.errors, "");
    // The bytes go through a file so that pdftotext can prove they form a readable PDF, rather
    // than merely that something was written.
    std::ofstream(folder.path() / "piped.pdf", std::ios::binary) << piped.output;
    EXPECT_THAT(run("pdftotext", {"piped.pdf", "-"}).output, HasSubstr("Apollo"));

    EXPECT_EQ(run(CWPRINT_PATH, {"krovanta.txr", "report4", "/pdf", "/dev/null"}).output, "");
}

// Each without waiting on a pipe that nobody writes into or reads from, or reading a device without end.
TEST_F(Cwprint, RefusesInOneSentenceALibraryOrAnOutputThatIsNoFile) {
    const std::string pipe = folder.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string named = folder.path();
    // Opening a pipe that has no writer would wait, and reading /dev/zero would not end. Either
    // would show here as a run that reaches the time limit of `run`.
    for (const std::string& library : {pipe, named, std::string("/dev/zero")})
        expectRefusal({library.c_str(), "report4", "/pdf", "report.pdf"},
                      "The report library " + library + " is not an ordinary file.");

    // Opening a pipe for writing normally waits for a reader, so the program must find out that
    // there is none without waiting. The other cases are a folder, a path through a folder that
    // does not exist, and an empty name.
    const std::pair<std::string, std::string> outputs[] = {
        {pipe, "The file " + pipe + " is a pipe that no program reads from, so the report was not written."},
        {named, "The file " + named + " is a folder, so the report was not written."},
        {"nowhere/report.pdf", "The file nowhere/report.pdf cannot be written."},
        {"", "No name was given for the PDF file."}};
    for (const auto& [output, message] : outputs)
        expectRefusal({"krovanta.txr", "report4", "/pdf", output.c_str()}, message);
}

// What is not a settings file in the place of the printer's is passed over, neither waited on nor read
// without end, and the report keeps the system's paper.
TEST_F(Cwprint, PrintsOnThePaperChosenInTheSetupOrOnTheDefaultWhenItIsNoFile) {
    ReportData(folder.path()).add({{OFF::OFFICEID, "Apollo"}});
    const std::filesystem::path setup = folder.path() / "palvorin" / "printer.ini";
    create_directories(setup.parent_path());
    // pdfinfo names the paper beside the page size, so the tests look for "(A5)" in its answer.
    const auto paper = [&] {
        EXPECT_EQ(run(CWPRINT_PATH, {"krovanta.txr", "report4", "/pdf", "report.pdf"}).exitCode, 0);
        return run("pdfinfo", {"report.pdf"}).output;
    };
    const std::string chosen = "[General]\nPaper=A5\n";
    std::ofstream(setup) << chosen;
    // Shows first that this setup is read and obeyed. Without it, the checks below would also pass
    // if the program looked in another place.
    EXPECT_THAT(paper(), HasSubstr("(A5)"));

    // The third is an ordinary file that does choose A5 but is longer than the longest settings
    // file allowed, so it must be passed over for its length alone.
    const std::function<void()> makers[] = {
        [&] { ASSERT_EQ(mkfifo(setup.c_str(), 0600), 0); },
        [&] { create_directory(setup); },
        [&] { std::ofstream(setup) << chosen << std::string(ui::LongestSettingsFile, '#') << '\n'; },
    };
    for (const auto& make : makers) {
        remove_all(setup);
        make();
        // Compared again after printing: the program must leave what it passed over in place,
        // neither removing it nor putting a file there. Asking for the type does not open the
        // pipe, so it does not wait.
        const std::filesystem::file_type made = status(setup).type();
        EXPECT_THAT(paper(), Not(HasSubstr("(A5)")));
        EXPECT_EQ(status(setup).type(), made);
    }
}

// A library that grows with every line: one layout nests in another, uses the one before twice, or has
// settings that double. Its report "other" uses no layout.
class GrowingLibrary {
public:
    GrowingLibrary() {
        add(0, "report other Other");
        add(1, "column Name 1");
        add(1, "each People KEYNAME");
        add(2, "row {NAME}");
    }

    // Answers the line's number.
    int add(int level, const std::string& text) {
        text_ += std::string(std::size_t(level) * 4, ' ') + text + '\n';
        return ++lines_;
    }

    // The same line `times` times, numbered as one.
    void addLines(int level, const std::string& text, std::size_t times) {
        // The count moves on by `times`, so a later `add` still answers its true line number.
        const std::string line = std::string(std::size_t(level) * 4, ' ') + text + '\n';
        text_.reserve(text_.size() + line.size() * times);
        for (std::size_t time = 0; time < times; ++time)
            text_ += line;
        lines_ += static_cast<int>(times);
    }

    // Comments after the lines, up to `size` bytes in all.
    void fillTo(std::size_t size) {
        // Each full comment line is 64 bytes: '#', 62 spaces and the line end. The loop stops when
        // fewer than 64 are left.
        while (text_.size() + 64 <= size)
            text_ += "#" + std::string(62, ' ') + '\n';
        // The last line takes up the rest exactly. At least 2 bytes must be left for '#' and the
        // line end, or the subtraction would wrap around. From the 80 bytes of the constructor to
        // 2 MB, 48 are left: '#', 46 spaces and the line end.
        text_ += '#' + std::string(size - text_.size() - 2, ' ') + '\n';
    }

    void save(const std::filesystem::path& file) const { std::ofstream(file, std::ios::binary) << text_; }

private:
    std::string text_;
    // Also the number of the last line, since lines are counted from 1. `fillTo` does not move it,
    // so it belongs after the last `add`.
    int lines_ = 0;
};

// Reading a report costs no more than what it prints. Past the library's limits, a line that stands
// more than 100 levels deep, or layouts that fill in to more than 1 MB, the report is refused.
TEST_F(Cwprint, RefusesALibraryThatGrowsWithoutEndAtTheLineThatGoesTooFar) {
    // Each runs report "r" of its library, and answers the line expected in its message.
    const auto nested = [](GrowingLibrary& library) {
        int tooDeep = 0;
        library.add(0, "layout inner");
        // Level 42 of this layout comes to stand at 42 + 59 = 101, the first past the limit, so
        // the message must name that line, inside the inner layout, and not the line that uses it.
        for (int level = 1; level <= 60; ++level) {
            // The inner layout's lines stand 59 levels below the outer one's.
            if (const int line = library.add(level, "each People KEYNAME"); level + 59 == 101)
                tooDeep = line;
        }
        library.add(0, "layout outer");
        for (int level = 1; level < 60; ++level)
            library.add(level, "each People KEYNAME");
        library.add(60, "use inner");
        library.add(0, "report r R");
        library.add(1, "column Name 1");
        library.add(1, "use outer");
        return std::pair(tooDeep, std::string("the line stands more than 100 levels deep"));
    };
    const auto doubledLayouts = [](GrowingLibrary& library) {
        library.add(0, "layout doubled1");
        library.add(1, "row {NAME}");
        // Each layout uses the one before twice, so the sixteenth holds 2^15 = 32,768 rows
        // although the library itself has only some fifty lines. The mistake is expected at the
        // report's own use.
        for (int layout = 2; layout <= 16; ++layout) {
            library.add(0, "layout doubled" + std::to_string(layout));
            for (int use = 0; use < 2; ++use)
                library.add(1, "use doubled" + std::to_string(layout - 1));
        }
        library.add(0, "report r R");
        library.add(1, "column Name 1");
        library.add(1, "each People KEYNAME");
        return std::pair(library.add(2, "use doubled16"),
                         std::string("the layouts used here fill in to more than 1 MB"));
    };
    const auto doubledSettings = [](GrowingLibrary& library) {
        library.add(0, "layout cell");
        library.add(1, "row <w>");
        library.add(0, "report r R");
        library.add(1, "column Name 1");
        library.add(1, "each People KEYNAME");
        const int use = library.add(2, "use cell");
        // Each setting puts two blanks in the place of one, so 18 of them would turn the single
        // <w> into 2^18 = 262,144.
        for (int setting = 0; setting < 18; ++setting)
            library.add(3, "w <w><w>");
        return std::pair(use, std::string("the layouts used here fill in to more than 1 MB"));
    };

    const std::filesystem::path file = folder.path() / "growing.txr";
    // Wrapping the lambdas in `std::function` gives them one common type, which the list needs. It
    // works because all three answer the same pair, of an int and a string.
    for (const auto& write :
         {std::function(nested), std::function(doubledLayouts), std::function(doubledSettings)}) {
        GrowingLibrary library;
        const auto [line, reason] = write(library);
        library.save(file);
        expectRefusal({file.c_str(), "r", "/pdf", "r.pdf"}, "The report library has a mistake in line " +
                                                                std::to_string(line) + ": " + reason + ".");
        // The same file still prints its other report: the limits count for the report that is
        // asked for, not for everything in its library.
        const Outcome other = run(CWPRINT_PATH, {file.c_str(), "other", "/pdf", "other.pdf"});
        EXPECT_EQ(other.exitCode, 0) << other.output;
        EXPECT_EQ(other.output, "");
    }
}

// The work of filling layouts in counts every statement, argument and setting, however little they hold,
// and a library longer than any report needs is refused before it is read. Each dimension grows to its
// limit apart, and all of them together: each run ends with one sentence, rather than after a time that
// grows with their product.
TEST_F(Cwprint, RefusesPromptlyALibraryOfManyArgumentsSettingsOrBytes) {
    constexpr std::size_t Longest = std::size_t{2} << 20;  // the library's limit
    const auto repeated = [](const std::string& part, std::size_t times) {
        std::string text;
        text.reserve(part.size() * times);
        for (std::size_t time = 0; time < times; ++time)
            text += part;
        return text;
    };
    // A layout of `statements` lines of `arguments`, used `uses` times with `settings` under the report's
    // section. Answers the last use's line.
    const auto library = [&](std::size_t statements, const std::string& arguments, std::size_t settings,
                             const std::string& setting, int uses = 1) {
        GrowingLibrary library;
        library.add(0, "layout cells");
        for (std::size_t statement = 0; statement < statements; ++statement)
            library.add(1, "row" + arguments);
        library.add(0, "report r R");
        library.add(1, "column Name 1");
        library.add(1, "each People KEYNAME");
        int use = 0;
        for (int time = 0; time < uses; ++time) {
            use = library.add(2, "use cells");
            library.addLines(3, setting, settings);
        }
        return std::pair(library, use);
    };
    const std::string tooMuch = "the layouts used here fill in to more than 1 MB";
    // With one use, 690,000 empty cells stay within the limit and are refused only for exceeding
    // the single column; 600,000 used twice make 1,200,000 and are too much. Of 120,000 settings
    // "w x" the first fills the blank and the rest find none, so that prints, while "w <w>" leaves
    // a blank for the next each time. The combined cases would take billions of steps if carried
    // out one by one, as in 10,000 x 50 x 30,000.
    const struct {
        const char* what;
        std::pair<GrowingLibrary, int> library;
        std::string reason;  // empty when it prints
        int line = 0;        // of the mistake, when not that of the use
    } cases[] = {
        {"many statements", library(180'000, " \"\"", 1, "w x"), tooMuch},
        {"many empty arguments", library(1, repeated(" \"\"", 690'000), 1, "w x"),
         "the line has more cells than there are columns", 6},
        {"many empty arguments used twice", library(1, repeated(" \"\"", 600'000), 1, "w x", 2), tooMuch},
        {"many arguments to fill in", library(1, repeated(" <w>", 500'000), 1, "w x"), tooMuch},
        {"many settings", library(1, " <w>", 120'000, "w x"), ""},
        {"many settings that leave a blank", library(1, " <w>", 110'000, "w <w>"), tooMuch},
        {"statements x empty arguments x settings", library(10'000, repeated(" \"\"", 50), 30'000, "w x"),
         tooMuch},
        {"statements x arguments x settings", library(5'000, repeated(" <", 50), 90'000, "w x"), tooMuch},
    };
    const std::filesystem::path file = folder.path() / "wide.txr";
    for (const auto& [what, written, reason, line] : cases) {
        // The refusals are checked inside a shared helper, so this is what tells which case
        // failed.
        SCOPED_TRACE(what);
        written.first.save(file);
        // A longer file would be refused for its length before any layout is filled in, and the
        // case would no longer test the limit it is meant for.
        ASSERT_LE(std::filesystem::file_size(file), Longest);
        if (reason.empty()) {
            const Outcome outcome = run(CWPRINT_PATH, {file.c_str(), "r", "/pdf", "r.pdf"});
            EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        } else {
            expectRefusal({file.c_str(), "r", "/pdf", "r.pdf"},
                          "The report library has a mistake in line " +
                              std::to_string(line ? line : written.second) + ": " + reason + ".");
        }
    }

    // A sound report followed by comments up to the limit prints; one byte more and it is refused at once.
    GrowingLibrary longest;
    longest.fillTo(Longest);
    longest.save(file);
    // The two runs below differ by one byte, so they mean something only if this file is exactly
    // at the limit.
    ASSERT_EQ(std::filesystem::file_size(file), Longest);
    const Outcome atLimit = run(CWPRINT_PATH, {file.c_str(), "other", "/pdf", "other.pdf"});
    EXPECT_EQ(atLimit.exitCode, 0) << atLimit.output;
    // One line end more makes 2,097,153 bytes. The content stays sound, so only the length can be
    // the reason for the refusal.
    std::ofstream(file, std::ios::app) << '\n';
    expectRefusal(
        {file.c_str(), "other", "/pdf", "other.pdf"},
        "The report library " + file.string() + " is longer than 2 MB, more than any report needs.");
}

}  // namespace
