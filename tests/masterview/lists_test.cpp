/*
 * Drives the list windows by key and mouse while another station changes the same data files, and
 * checks the rows, the highlight, the thumb and the messages that result. Records are written
 * through the store or, where they have to be damaged or changed behind a list's back, by SQL. The
 * window tests share `window_`, which must name the open window before a helper looks for a list
 * in it. The tests after them work on a page and a step table without windows, and the last one
 * compares thousands of random moves with a sorted model of the data.
 */
#include <gmock/gmock.h>

#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <map>
#include <random>

#include "core/dictionary/families.h"
#include "core/procedure.h"
#include "core/table_use.h"
#include "masterview/browselist/browse_list.h"
#include "masterview/browselist/page.h"
#include "masterview/browselist/step_table.h"
#include "platform/store/sql.h"
#include "platform/ui/list_control.h"
#include "support/desktop_test.h"
#include "support/other_station.h"
#include "support/report_data.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

// As another station names it, with the attachments' file attached under its own name.
std::string sqlName(const store::Table& table) {
    const std::string name = store::sql::quoted(store::sql::nameOf(table));
    const std::string_view file = store::sql::fileOf(table);
    // Tables of the main file stand alone. Those of another file get that file's name in front,
    // both quoted, as in "file"."table".
    return file == "krovanta" ? name : store::sql::quoted(file) + "." + name;
}

// Fills the data files through the store, and changes them behind the lists' backs as another
// workstation would.
class Colleague : public ReportData {
public:
    // The store and the other station work on the same folder, so each sees what the other has
    // written.
    explicit Colleague(const std::filesystem::path& folder) : ReportData(folder), station_(folder) {}

    // Every record of the table whose field has that value.
    void remove(const store::Table& table, store::Field field, const store::Value& value) {
        // Names cannot be bound to a statement, so the table and the field are written into it,
        // while the value is bound and needs no quoting.
        const auto statement = station_.prepare("DELETE FROM " + sqlName(table) + " WHERE " +
                                                store::sql::column(field) + " = ?");
        // A value that is not text must be a whole number, or std::get throws. SQLITE_TRANSIENT
        // has SQLite copy the text, and -1 has it read up to the closing zero.
        if (const auto* text = std::get_if<std::string>(&value))
            sqlite3_bind_text(statement.get(), 1, text->c_str(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(statement.get(), 1, std::get<std::int64_t>(value));
        // A delete that matches no record also ends in SQLITE_DONE, so removing what is not there
        // is no error.
        if (sqlite3_step(statement.get()) != SQLITE_DONE)
            throw std::runtime_error("could not remove");
    }

    OtherStation& station() { return station_; }

private:
    OtherStation station_;
};

class ListsTest : public DesktopTest {
protected:
    // Project P1 has phase 1 with two issues and phase 2 with none; P2 has phase 3 with one.
    void openMasterView() {
        // The records go in before the view opens, so that its first read already finds them.
        colleague_.add({{OFF::OFFICEID, "P1"}, {OFF::SEQUENCE, 100}});
        colleague_.add({{OFF::OFFICEID, "P2"}, {OFF::SEQUENCE, 200}});
        for (const int id : {1, 2, 3})
            colleague_.add({{PRO::PROJECTID, std::to_string(id)},
                            {PRO::SEQUENCE, id * 100},
                            {PRO::OFFICELINK, id < 3 ? "P1" : "P2"},
                            {PRO::PROJECTDESCRIPTION, "Phase " + std::to_string(id)}});
        addItem(core::kinds::issue, 1, "1", true);
        addItem(core::kinds::issue, 2, "1", false);
        addItem(core::kinds::issue, 3, "3", true);
        window_ = "NewView";
        start(NewView);
    }

    // Serves each kind of item through the fields that the kind names. The sequence follows the
    // id, item 7 getting 700, so items that differ in nothing else sort by id.
    void addItem(const core::ItemKind& kind, int id, const std::string& phase, bool active) {
        colleague_.add({{kind.id, id},
                        {kind.sequence, id * 100},
                        {kind.phaseLink, phase},
                        {kind.active, active ? 1 : 0},
                        {kind.summary, "Item " + std::to_string(id)}});
    }

    // "A0" to "Z3", whose names run the other way.
    void addOrganizations() {
        // The 104 names count down from 999 for A0 to 896 for Z3. They all have three digits, so
        // their order as text is their order as numbers.
        int name = 999;
        // A single transaction spares a commit for each of the 104 records.
        colleague_.inOneTransaction({&Organizations}, [&] {
            for (char letter = 'A'; letter <= 'Z'; ++letter)
                for (const char digit : {'0', '1', '2', '3'})
                    colleague_.add({{ORG::ORGANIZATION_ID, std::string{letter, digit}},
                                    {ORG::ORGANIZATION_NAME, std::to_string(name--)}});
        });
    }

    void browseOrganizations() {
        addOrganizations();
        window_ = "org3";
        start(org3);
    }

    // The table's label doubles as the name of its list control, so the window in `window_` must
    // have a list of that table.
    QTableView& list(const store::Table& table) {
        return control<QTableView>(window_, QString::fromStdString(std::string(table.label)));
    }

    // Reads the first column of the rows the list holds now, without the blanks around the text.
    // What lies beyond the page is not among them.
    std::vector<std::string> rows(const store::Table& table) {
        const QAbstractItemModel& model = *list(table).model();
        std::vector<std::string> texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts.push_back(model.index(row, 0).data().toString().trimmed().toStdString());
        return texts;
    }

    // The chosen row counts from 1 and the vector from 0. A row of 0 would turn into a huge index,
    // on which at() throws, so the test fails instead of reading a wrong row.
    std::string highlighted(const store::Table& table) {
        const int row = dynamic_cast<ui::ListControl&>(list(table)).ChosenRow();
        return rows(table).at(static_cast<std::size_t>(row - 1));
    }

    void showTab(const QString& text) { click(window_, text + " tab"); }

    // Counts through the other station, so it tells what is stored and not what a list shows.
    std::int64_t count(const store::Table& table) {
        return colleague_.station().number("SELECT count(*) FROM " + sqlName(table));
    }

    // Members are built after the base class, which gives the data folder.
    Colleague colleague_{dataFolder()};
    QString window_;
};

TEST_F(ListsTest, ChildrenFollowTheirParentsAndShowWhatIsActive) {
    openMasterView();
    EXPECT_THAT(rows(Phases), ElementsAre("Phase 1", "Phase 2"));
    ASSERT_THAT(rows(Issues), ElementsAre("Item 1", "Item 2"));
    const QAbstractItemModel& issues = *list(Issues).model();
    // Item 1 is active and shown in green, Item 2 is not and shown in red, in both columns alike.
    for (const int column : {0, 1}) {
        EXPECT_EQ(issues.index(0, column).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
        EXPECT_EQ(issues.index(1, column).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    }

    // Each move refills the lists below. Phase 2 has no issues, and moving to P2 reaches two
    // levels down, to Phase 3 and its Item 3.
    key(list(Phases), Qt::Key_Down);
    EXPECT_THAT(rows(Issues), IsEmpty());
    key(list(Project), Qt::Key_Down);
    EXPECT_THAT(rows(Phases), ElementsAre("Phase 3"));
    EXPECT_THAT(rows(Issues), ElementsAre("Item 3"));
}

TEST_F(ListsTest, AnEmptyListOffersOnlyInsert) {
    openMasterView();
    showTab("Notes");
    click(*list(Notes).viewport(), Qt::RightButton);
    std::map<std::string, bool> enabled;
    // The ampersands that mark shortcut letters are taken out of the texts. Comparing whole maps
    // also catches an entry too many.
    for (const QAction* action : popupMenu().actions())
        enabled[action->text().remove('&').toStdString()] = action->isEnabled();
    EXPECT_EQ(enabled, (std::map<std::string, bool>{{"Insert", true}, {"Change", false}, {"Delete", false}}));
    // The menu has to be gone before the keys that follow, or it would take them.
    key(popupMenu(), Qt::Key_Escape);

    // Ctrl+Enter asks for a change, as Delete asks for a deletion. With no record to work on,
    // neither may open the form.
    for (const Qt::Key code : {Qt::Key_Delete, Qt::Key_Return})
        key(list(Notes), code, code == Qt::Key_Return ? Qt::ControlModifier : Qt::NoModifier);
    EXPECT_FALSE(isOpen("UpdateNotes"));
    // Insert goes to the same list and does open the form, which shows that the keys before it
    // arrived and were turned down.
    key(list(Notes), Qt::Key_Insert);
    EXPECT_TRUE(isOpen("UpdateNotes"));
}

// Another station removed the highlighted record: the form would have worked on what the page kept.
TEST_F(ListsTest, ChangingOrDeletingARemovedRecordWarnsAndRefills) {
    browseOrganizations();
    for (const char* button : {"Organizations.Change", "Organizations.Delete"}) {
        SCOPED_TRACE(button);
        // Read anew in each round, since the record highlighted in the first round is gone by the
        // second.
        const std::string removed = highlighted(Organizations);
        colleague_.remove(Organizations, ORG::ORGANIZATION_ID, removed);
        click(window_, button);
        EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("access a record from the Organizations file"));
        // One warning is enough: neither a second message nor the form may follow it.
        EXPECT_FALSE(hasMessageBox());
        EXPECT_FALSE(isOpen("UpdateOrganizations"));
        EXPECT_THAT(rows(Organizations), Not(Contains(removed)));
    }
}

// Another writer's 'DAN ' beside 'Dan' is the same name to the program: both rows say they are damaged, and
// deleting one takes it alone, for what links to the name belongs to the other. The one left is whole.
TEST_F(ListsTest, ANameThatAnotherTeamMemberHasTooMakesBothRowsDamaged) {
    // Written by plain SQL, which stores the two spellings as they are, trailing blank included.
    colleague_.station().execute("INSERT INTO people (NAME) VALUES ('Dan'), ('DAN '), ('Eve')");
    // Linked in yet another spelling, in small letters with blanks behind, which still refers to
    // the same name.
    colleague_.add({{PEO1::PHONE_NUMBER_ID, 1}, {PEO1::PERSON_LINK, "dan  "}});
    window_ = "OpenPeople3";
    start(OpenPeople3);
    const std::string mark(masterview::DamagedRowMark);
    // The stored name 'DAN ' reads as "DAN" here because rows() trims each text.
    EXPECT_THAT(rows(People), ElementsAre(mark + "Dan", mark + "DAN", "Eve"));

    key(list(People), Qt::Key_Down);
    EXPECT_EQ(highlighted(People), mark + "DAN");
    click(window_, "People.Delete");
    // The phone number does not stand in the way, because the other row still bears the name it
    // links to.
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("confirm deletion"));
    EXPECT_FALSE(hasMessageBox());
    // With its double gone, the remaining row has lost its mark.
    EXPECT_THAT(rows(People), ElementsAre("Dan", "Eve"));

    // Now "Dan" is the only record of that name, so the phone number that links to it prevents the
    // deletion and both people stay.
    key(list(People), Qt::Key_Home);
    click(window_, "People.Delete");
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("confirm deletion"));
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("referenced from the file people_phone"));
    EXPECT_THAT(answer(ui::Button::No), HasSubstr("Do you want to try"));
    EXPECT_EQ(count(People), 2);
}

// A team member whose name or comment another writer made longer than any field holds is one row among
// the others, which says so. It can be deleted, with the relations' rules, but neither changed nor chosen.
TEST_F(ListsTest, ADamagedRecordIsARowOfItsOwnThatCanOnlyBeDeleted) {
    // Each zero byte becomes two hexadecimal digits, and each pair of digits one x, so this yields
    // 300,000 letters without a long literal.
    const std::string tooLong = "replace(hex(zeroblob(300000)), '00', 'x')";
    colleague_.add({{PEO::NAME, "Ann"}});
    colleague_.add({{PEO::NAME, "Eve"}});
    colleague_.station().execute("INSERT INTO people (NAME, COMMENTS) VALUES ('Zed' || " + tooLong +
                                 ", ''), ('Cy', " + tooLong + ")");
    colleague_.add({{PEO1::PHONE_NUMBER_ID, 1}, {PEO1::PERSON_LINK, "Cy"}});
    window_ = "OpenPeople3";
    start(OpenPeople3);
    EXPECT_FALSE(hasMessageBox());
    // The column shows 50 characters, as the field holds. A comment too long says so too, though no
    // column shows it.
    const std::string mark(masterview::DamagedRowMark);
    // The mark takes up part of the 50 characters, so fewer of the x's are left to see.
    const std::string damagedName = (mark + "Zed" + std::string(50, 'x')).substr(0, 50);
    // The mark plays no part in the order: the damaged "Cy" stands between "Ann" and "Eve", where
    // its name belongs.
    EXPECT_THAT(rows(People), ElementsAre("Ann", mark + "Cy", "Eve", damagedName));

    key(list(People), Qt::Key_End);
    EXPECT_EQ(highlighted(People), damagedName);
    // Change is answered with a message in place of the form, and the list stays open on the same
    // record.
    click(window_, "People.Change");
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("Damaged Record"));
    EXPECT_FALSE(isOpen("UpdatePeople"));
    EXPECT_TRUE(isOpen(window_));
    EXPECT_EQ(highlighted(People), damagedName);
    click(window_, "People.Delete");
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("confirm deletion"));
    EXPECT_THAT(rows(People), ElementsAre("Ann", mark + "Cy", "Eve"));
    EXPECT_EQ(count(People), 3);

    // Home and one step down lead to the second row, the record whose name is sound and whose
    // comment is too long.
    key(list(People), Qt::Key_Home);
    key(list(People), Qt::Key_Down);
    EXPECT_EQ(highlighted(People), mark + "Cy");
    click(window_, "People.Change");
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("Damaged Record"));
    EXPECT_FALSE(isOpen("UpdatePeople"));
    click(window_, "People.Delete");
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("confirm deletion"));
    // Damage does not lift the relations' rules: the phone number linked to "Cy" prevents the
    // deletion until it is removed.
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("referenced from the file people_phone"));
    EXPECT_THAT(answer(ui::Button::No), HasSubstr("Do you want to try"));
    colleague_.remove(people_phone, PEO1::PERSON_LINK, "Cy");
    click(window_, "People.Delete");
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("confirm deletion"));
    EXPECT_FALSE(hasMessageBox());
    EXPECT_THAT(rows(People), ElementsAre("Ann", "Eve"));
    // Shows that the record with the long comment is gone from the file and not merely from the
    // list.
    EXPECT_EQ(colleague_.station().number("SELECT count(*) FROM people WHERE length(COMMENTS) > 5000"), 0);
}

// Whether its key, its memo or a date is damaged, a record's row says so in a column that shows text, and
// the list opens on its first page all the same.
TEST_F(ListsTest, ADamagedRecordSaysSoWhereverItIsDamaged) {
    const std::string tooLong = "replace(hex(zeroblob(260000)), '00', 'x')";  // 260,000 letters
    colleague_.inOneTransaction({&Issues}, [&] {
        // Twenty more issues in phase 1, numbered 10 to 29, so that the damaged ones have many
        // others around them.
        for (int id = 10; id < 30; ++id)
            addItem(core::kinds::issue, id, "1", true);
    });
    // Both updates belong to issue 3, which lies under P2, so they come into view only once the
    // project list moves down.
    colleague_.add({{UPD6::UPDATE_ID, 1}, {UPD6::LINK_TO_ACTION, 3}, {UPD6::UPDATE_SUMMARY, "Whole"}});
    colleague_.add({{UPD6::UPDATE_ID, 2}, {UPD6::LINK_TO_ACTION, 3}, {UPD6::UPDATE_SUMMARY, "Cut"}});
    // Each entry damages one field of one record, the first giving UPDATE issues SET STATUS = ...
    // WHERE ISSUE_ID = 15. This is done before the view opens, so its first read meets the damage.
    for (const auto& [table, damaged, id] : {std::tuple{"issues", "STATUS", "ISSUE_ID = 15"},
                                             {"issues", "ISSUE_DETAILS", "ISSUE_ID = 10"},
                                             {"update_Issues", "UPDATE_DATE", "UPDATE_ID = 2"}})
        colleague_.station().execute(std::string("UPDATE ") + table + " SET " + damaged + " = " + tooLong +
                                     " WHERE " + id);
    openMasterView();
    showTab("Issues");
    const std::string mark(masterview::DamagedRowMark);
    EXPECT_THAT(rows(Issues),
                AllOf(Contains(mark + "Item 15"), Contains(mark + "Item 10"), Contains("Item 1")));
    EXPECT_EQ(dynamic_cast<ui::ListControl&>(list(Issues)).ChosenRow(), 1);
    const std::vector<std::string> firstPage = rows(Issues);
    // The first row is chosen already, so Up has nowhere to go. Were a damaged record hidden above
    // the page, the rows would change here.
    key(list(Issues), Qt::Key_Up);
    EXPECT_EQ(rows(Issues), firstPage);

    key(list(Project), Qt::Key_Down);
    const QAbstractItemModel& updates = *list(Update_Issues).model();
    std::vector<std::string> summaries;
    // The summary stands in the second column of this list, so rows(), which reads the first, will
    // not do. The order is left open because one of the dates is damaged.
    for (int row = 0; row < updates.rowCount(); ++row)
        summaries.push_back(updates.index(row, 1).data().toString().trimmed().toStdString());
    EXPECT_THAT(summaries, UnorderedElementsAre("Whole", mark + "Cut"));
}

// A record linked to nothing could never be shown again.
TEST_F(ListsTest, NothingIsInsertedUnderAMissingParent) {
    openMasterView();
    showTab("Notes");
    // The notes list is empty, so there is no note for an attachment to belong to.
    key(list(Blob_Notes), Qt::Key_Insert);
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("must be found in the Notes file"));
    EXPECT_FALSE(isOpen("UpdateBlob_Notes"));

    // The order matters: the second statement removes the phase under the key that the first one
    // gave it.
    const std::vector<std::pair<const char*, std::string>> elsewhere{
        {"re-keyed", "UPDATE projects SET PROJECTID = '9' WHERE PROJECTID = '1'"},
        {"removed", "DELETE FROM projects WHERE PROJECTID = '9'"},
    };
    // The phase was there when the list read it, so what is shown cannot vouch for it. The insert
    // has to look the parent up in the file and refuse when it is missing.
    for (const auto& [change, sql] : elsewhere) {
        SCOPED_TRACE(change);
        colleague_.station().execute(sql);
        key(list(Notes), Qt::Key_Insert);
        EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("must be found in the Phases file"));
        EXPECT_FALSE(isOpen("UpdateNotes"));
    }
    EXPECT_EQ(count(Notes), 0);
    EXPECT_THAT(rows(Phases), ElementsAre("Phase 2"));
}

TEST_F(ListsTest, AStatusUpdateBelongsToTheHighlightedReportButShowsUnderAll) {
    const core::ItemKind& report = core::kinds::statusReport;
    const store::Table& updates = *report.updates.table;
    // Two reports in the same phase, so that the stored link tells which of them the update was
    // given to.
    addItem(report, 7, "1", true);
    addItem(report, 8, "1", true);
    openMasterView();
    showTab("Status Reports");
    // Moves from report 7 to report 8, and 8 is the link expected below.
    key(list(Status_Reports), Qt::Key_Down);
    key(list(updates), Qt::Key_Insert);
    click("UpdateUpdate_status", "OK");
    ASSERT_FALSE(isOpen("UpdateUpdate_status"));
    EXPECT_EQ(colleague_.station().number("SELECT " + store::sql::column(report.updates.link) + " FROM " +
                                          sqlName(updates)),
              8);

    // Phase 2 has no reports. The update is shown all the same, but a new one has no report to
    // belong to and is refused.
    key(list(Phases), Qt::Key_Down);
    EXPECT_EQ(rows(updates).size(), 1U);
    key(list(updates), Qt::Key_Insert);
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("must be found in the Status_Reports file"));
    EXPECT_EQ(count(updates), 1);
}

// A form's own lists change the records of the lists below the one that called it, whatever it answers.
TEST_F(ListsTest, TheListsBelowReadAgainWhenAFormEnds) {
    colleague_.add({{UPD6::UPDATE_ID, 1}, {UPD6::LINK_TO_ACTION, 1}, {UPD6::UPDATE_SUMMARY, "Stored"}});
    colleague_.add({{PEO::NAME, "Ann"}});
    openMasterView();
    // Ann is on file, so the form knows the owner and does not open the list of people to ask for
    // one.
    colleague_.station().execute("UPDATE issues SET OWNER_ID = 'Ann'");  // its form looks the owner up
    showTab("Issues");
    ASSERT_EQ(rows(Update_Issues).size(), 1U);
    // Looked up at each use, because each opening of the form makes a new list and a kept pointer
    // would dangle.
    const auto formsList = [] { return &control<QTableView>("UpdateIssues", "Update_Issues"); };

    key(list(Issues), Qt::Key_Return, Qt::ControlModifier);
    key(*formsList(), Qt::Key_Insert);
    click("UpdateUpdate_Issues", "OK");
    click("UpdateIssues", "OK");
    ASSERT_FALSE(isOpen("UpdateIssues"));
    EXPECT_EQ(rows(Update_Issues).size(), 2U);

    // Cancel undoes nothing that the form's own list has deleted, so the list below must read
    // again after Cancel just as after OK.
    key(list(Issues), Qt::Key_Return, Qt::ControlModifier);
    key(*formsList(), Qt::Key_Delete);
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("confirm deletion"));
    click("UpdateIssues", "Cancel");
    ASSERT_FALSE(isOpen("UpdateIssues"));
    EXPECT_EQ(rows(Update_Issues).size(), 1U);
    EXPECT_EQ(count(Update_Issues), 1);
}

TEST_F(ListsTest, KeysScrollAndLocate) {
    browseOrganizations();
    // Each key starts from where the one before it ended. Up on the first row stays there, a
    // letter steps through the records that begin with it and after M3 returns to M0, and Up from
    // M0 crosses into L3.
    const std::vector<std::pair<Qt::Key, std::string>> moves{
        {Qt::Key_Up, "A0"},   {Qt::Key_Down, "A1"},     {Qt::Key_PageUp, "A0"}, {Qt::Key_End, "Z3"},
        {Qt::Key_Up, "Z2"},   {Qt::Key_PageDown, "Z3"}, {Qt::Key_M, "M0"},      {Qt::Key_M, "M1"},
        {Qt::Key_M, "M2"},    {Qt::Key_M, "M3"},        {Qt::Key_M, "M0"},      {Qt::Key_Up, "L3"},
        {Qt::Key_Home, "A0"},
    };
    for (const auto& [code, expected] : moves) {
        key(list(Organizations), code);
        EXPECT_EQ(highlighted(Organizations), expected);
    }
}

TEST_F(ListsTest, TheThumbStandsForKeyValues) {
    browseOrganizations();
    QScrollBar& bar = *list(Organizations).verticalScrollBar();
    key(list(Organizations), Qt::Key_End);
    // At the end of the data the thumb need not stand at exactly 100, only near it.
    EXPECT_GT(bar.value(), 90);

    // Pressing the slider, moving it and letting go stands for dragging the thumb with the mouse.
    // The list is read after the release.
    bar.setSliderDown(true);
    bar.setSliderPosition(50);
    bar.setSliderDown(false);
    settle();
    // Halfway between A0 and Z3 is about M. As texts, "J0" already counts as greater than "J" and
    // "P3" as less than "Q", so the letters J to P pass.
    EXPECT_GT(highlighted(Organizations), "J");
    EXPECT_LT(highlighted(Organizations), "Q");
}

// The master view's lists have no steps: their thumbs say only whether a read reached an end.
TEST_F(ListsTest, AThumbWithoutStepsShowsTheEndsReached) {
    colleague_.inOneTransaction({&Project}, [&] {
        // Sixty projects are more than a page holds. The sequence keeps them in number order,
        // where the names alone would put P10 before P2.
        for (int project = 1; project <= 60; ++project)
            colleague_.add({{OFF::OFFICEID, "P" + std::to_string(project)}, {OFF::SEQUENCE, project * 100}});
    });
    window_ = "NewView";
    start(NewView);
    QScrollBar& thumb = *list(Project).verticalScrollBar();
    // The thumb moves to an end only when a read finds no more records. End fills the page with
    // the last ones and stays at 50, and the Down after it finds nothing further and gives 100. Up
    // then moves within the page and leaves the thumb alone.
    const std::vector<std::pair<Qt::Key, int>> moves{
        {Qt::Key_Up, 0},   {Qt::Key_PageDown, 50}, {Qt::Key_End, 50},   {Qt::Key_Down, 100},
        {Qt::Key_Up, 100}, {Qt::Key_Home, 50},     {Qt::Key_PageUp, 0},
    };
    for (const auto& [code, expected] : moves) {
        key(list(Project), code);
        EXPECT_EQ(thumb.value(), expected) << code;
    }

    // Between the ends a release changes nothing.
    thumb.setSliderDown(true);
    // 60 is neither end, so the list stays where the last key left it, on P1.
    thumb.setSliderPosition(60);
    thumb.setSliderDown(false);
    settle();
    EXPECT_EQ(highlighted(Project), "P1");
}

TEST_F(ListsTest, ATabChangesTheOrderAndKeepsTheRecord) {
    browseOrganizations();
    key(list(Organizations), Qt::Key_M);
    showTab("By Name");
    // The record stays highlighted though its neighbours change with the order.
    EXPECT_EQ(highlighted(Organizations), "M0");
    // The names run against the identifiers: M0 is called 951 and L3 952, so by name L3 comes
    // next.
    key(list(Organizations), Qt::Key_Down);
    EXPECT_EQ(highlighted(Organizations), "L3");
}

TEST_F(ListsTest, ASelectListOpensAtTheCallersValueAndAnswersTheChoice) {
    addOrganizations();
    std::string chosen;
    start([&chosen] {
        // The table has to be in use around the call, because its record buffer carries the wanted
        // value in and the chosen record out.
        const core::TablesInUse inUse({&Organizations});
        // No record has the identifier "M", so the list opens on the next one, M0.
        core::RecordBuffer(Organizations).set(ORG::ORGANIZATION_ID, "M");
        if (core::Call(SelectOrganizations, core::Request::RequestSelect) == core::Response::ResponseDone)
            chosen = core::RecordBuffer(Organizations).text(ORG::ORGANIZATION_ID);
    });
    click("SelectOrganizations", "Select");
    EXPECT_EQ(chosen, "M0");
}

// Each window shows the columns that its list declares, through the pictures of its format.
TEST_F(ListsTest, EveryListWindowShowsItsColumns) {
    // One record in each table, so each list must show exactly one row.
    colleague_.add({{PEO::NAME, "Ann Berg"}, {PEO::ORGANIZATION, "HARB"}});
    colleague_.add({{ORG::ORGANIZATION_ID, "HARB"}, {ORG::ORGANIZATION_NAME, "Harbour Works Cooperative"}});
    colleague_.add({{PHO::PHONETYPE, "Mobile"}});
    colleague_.add({{ADD::ADDR_TYPE, "Postal"}});
    colleague_.add({{TIM::TIME_CATEGORY_ID, "SURVEY"}, {TIM::TIME_CATEGORY_DESCRIPTION, "Surveying"}});
    colleague_.add({{FUN::FUNCTIONAL_ID, "DIVE"}, {FUN::FUNCTIONAL_ROLE_DESC, "Diver"}});
    colleague_.add({{OFF::OFFICEID, "Harbour"}, {OFF::SEQUENCE, 100}});

    constexpr core::Request Select = core::Request::RequestSelect;  // as a lookup calls a select list
    const struct {
        core::ProcedureEntry procedure;
        const char* window;
        const store::Table& table;
        // Texts as shown, without the blanks around them. Where a column is narrower than its text
        // the cut is part of what is expected: the select list shows 20 characters of the
        // organization's name, org3 the whole of it.
        std::vector<std::string> columns;
        core::Request request = core::Request::None;  // as the frame starts a browse window
    } windows[] = {
        {OpenPeople3, "OpenPeople3", People, {"Ann Berg", "HARB"}},
        {openProjects3, "openProjects3", Project, {"Harbour"}},
        {org3, "org3", Organizations, {"HARB", "Harbour Works Cooperative"}},
        {updatePhone_Types, "updatePhone_Types", phonetypes, {"Mobile"}},
        {addr_types, "addr_types", address_types, {"Postal"}},
        {time_cat, "time_cat", Time_Categories, {"SURVEY", "Surveying"}},
        {update_functions, "update_functions", Functions, {"Diver"}},
        {SelectPeople, "SelectPeople", People, {"Ann Berg", "HARB"}, Select},
        {SelectOrganizations, "SelectOrganizations", Organizations, {"Harbour Works Cooper"}, Select},
        {Selectphonetypes, "Selectphonetypes", phonetypes, {"Mobile"}, Select},
        {Selectaddress_types, "Selectaddress_types", address_types, {"Postal"}, Select},
        {SelectTime_Categories, "SelectTime_Categories", Time_Categories, {"SURVEY", "Surveying"}, Select},
        {selectfunctions, "selectfunctions", Functions, {"Diver"}, Select},
    };
    for (const auto& each : windows) {
        SCOPED_TRACE(each.window);
        // As the frame starts a browse window, and as a lookup calls a select list.
        const bool selects = std::tolower(each.window[0]) == 's';
        // `each` may be captured by reference because its window is closed before the loop goes
        // on.
        start([&each, selects] {
            const core::TablesInUse inUse({&each.table});
            std::ignore =
                core::Call(each.procedure, selects ? core::Request::RequestSelect : core::Request::None);
        });
        window_ = each.window;
        const QAbstractItemModel& shown = *list(each.table).model();
        // Stops the test here if the row is missing, since the columns below are read from row 0.
        ASSERT_EQ(shown.rowCount(), 1);
        std::vector<std::string> columns;
        for (int column = 0; column < shown.columnCount(); ++column)
            columns.push_back(shown.index(0, column).data().toString().trimmed().toStdString());
        EXPECT_EQ(columns, each.columns);
        click(window_, "Close");
        EXPECT_FALSE(isOpen(window_));
    }
}

TEST_F(ListsTest, AReadErrorIsNotTheEndOfTheData) {
    browseOrganizations();
    // With the table gone the next read fails instead of finding no more records. The list must
    // report that and close, not act as if it had come to the last page.
    colleague_.station().execute("DROP TABLE " + sqlName(Organizations));
    key(list(Organizations), Qt::Key_PageDown);
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("access a record from the Organizations file"));
    EXPECT_FALSE(isOpen(window_));
}

// A view that does not open is still read, so that its failure is told too, and the reading then stops.
TEST(PageTest, AViewThatDidNotOpenIsReadAndFails) {
    const TemporaryFolder folder;
    const Colleague colleague(folder.path());
    store::Database database(folder.path());
    store::Session session(database);
    // The handle exists, but OpenTable was not called on it as the property test does.
    masterview::Page page(session[Organizations]);  // never opened
    // No field and an empty value select the whole table, in the order of its key.
    page.select({ORG::KEY_ORGANIZATIONID, std::nullopt, {}});
    page.setVisibleRows(5);
    page.ScrollToEnd(masterview::Direction::ReadBackward);

    std::vector<core::Warning> warnings;
    for (const masterview::ReadFailure& failure : page.takeFailures())
        warnings.push_back(failure.warning);
    // Each failure is told once, although five rows were wanted: the reading gives up after the
    // first failed read.
    EXPECT_EQ(warnings, (std::vector{core::Warning::ViewFailed, core::Warning::ReadFailed}));
    EXPECT_TRUE(page.empty());
    // The failures were taken above and moving on adds none: readFailed() still holds while
    // failed() no longer does.
    page.ScrollByPage(masterview::Direction::ReadForward);
    EXPECT_TRUE(page.readFailed());
    EXPECT_FALSE(page.failed());
}

// Needs at least one value, since the table is taken from the first field, and the fields must all
// belong to that table.
store::Record recordOf(std::initializer_list<std::pair<store::Field, store::Value>> values) {
    store::Record record(*values.begin()->first.table);
    for (const auto& [field, value] : values)
        record.set(field, value);
    return record;
}

// Where the thumb stands for a record, between a first and a last record that set the steps.
TEST(StepTable, PlacesTheThumbByTheStepKey) {
    const core::ItemKind& issue = core::kinds::issue;
    // Each case names the key, an optional field of its range, the first and last record that set
    // the steps, and where the thumb must stand for a record. In the descending cases the first
    // record has the greater value, so the thumb has to follow the key's direction and not the
    // size of the value.
    const struct {
        const char* what;
        masterview::StepTable steps;
        store::Record record;
        int thumb;
    } cases[] = {
        {"a text in capitals",
         {PEO::KEYNAME, std::nullopt, recordOf({{PEO::NAME, "ADAMS"}}), recordOf({{PEO::NAME, "YOUNG"}})},
         recordOf({{PEO::NAME, "mfow"}}),
         50},
        {"a decimal, rounded half up",
         {OFF::KEYSEQUENCE2, std::nullopt, recordOf({{OFF::SEQUENCE, 100}}),
          recordOf({{OFF::SEQUENCE, 200}})},
         recordOf({{OFF::SEQUENCE, 151}}),
         51},
        {"the first of a descending key",
         {issue.ownerKey, issue.owner, recordOf({{issue.active, 1}}), recordOf({{issue.active, 0}})},
         recordOf({{issue.active, 1}}),
         masterview::ThumbTop},
        {"the last of a descending key",
         {issue.ownerKey, issue.owner, recordOf({{issue.active, 1}}), recordOf({{issue.active, 0}})},
         recordOf({{issue.active, 0}}),
         masterview::ThumbBottom},
    };
    for (const auto& each : cases)
        EXPECT_EQ(each.steps.thumbOf(each.record), each.thumb) << each.what;

    const masterview::StepTable sequences(OFF::KEYSEQUENCE2, std::nullopt, recordOf({{OFF::SEQUENCE, 100}}),
                                          recordOf({{OFF::SEQUENCE, 200}}));
    // The way back from thumb to value: between 100 and 200 one step is worth one, so 98 leads to
    // 198. The sequence of the record passed in, here 0, is replaced.
    EXPECT_EQ(sequences.atThumb(98, recordOf({{OFF::SEQUENCE, 0}})).number(OFF::SEQUENCE), 198);
}

// How a list's order sorts the records that the property test makes, each known by its number.
struct ShownOrder {
    const char* name;
    masterview::Selection selection;
    std::function<void(Colleague&, int number)> add;
    std::function<void(Colleague&, int number)> remove;
    // Fills in just the fields that GoToRecord needs to find the place. The record itself need not
    // be stored.
    std::function<store::Record(int number)> keyValues;
    std::function<std::optional<std::string>(int number)> sortKey;  // none: outside the range
    // Must give for a stored record the same text that `sortKey` gives for its number, and
    // comparing these texts must give the list's order. The test rests on both.
    std::function<std::string(const store::Record&)> sortKeyOf;
};

void PrintTo(const ShownOrder& order, std::ostream* out) {
    *out << order.name;
}

std::string twoDigits(std::int64_t number) {
    // The zero in front makes the order of the texts that of the numbers: "09" sorts before "10",
    // where "9" would not.
    return std::string(number < 10 ? "0" : "") + std::to_string(number);
}

const ShownOrder ByIdentifier{
    .name = "whole table",
    .selection = {ORG::KEY_ORGANIZATIONID, std::nullopt, {}},
    .add =
        [](Colleague& colleague, int number) {
            colleague.add({{ORG::ORGANIZATION_ID, twoDigits(number)}});
        },
    .remove = [](Colleague& colleague,
                 int number) { colleague.remove(Organizations, ORG::ORGANIZATION_ID, twoDigits(number)); },
    .keyValues =
        [](int number) {
            store::Record record(Organizations);
            record.set(ORG::ORGANIZATION_ID, twoDigits(number));
            return record;
        },
    .sortKey = [](int number) { return twoDigits(number); },
    .sortKeyOf = [](const store::Record& record) { return record.text(ORG::ORGANIZATION_ID); },
};

// A third of the issues belong to another phase. The active ones come first.
bool inPhase(int number) {
    // 12 can be divided by three and goes to the other phase, 13 and 14 stay in this one.
    return number % 3 != 0;
}
int status(int number) {
    // Odd numbers are active.
    return number % 2;
}

// The range asks for "p" while the records are linked to "P", so the order also covers finding a
// range whatever the case of its letters.
const ShownOrder ByPhaseStatusAndSequence{
    .name = "range",
    .selection = {ISS::KEY_PROJECTLINK_AND_SEQUENCE, ISS::PROJECT_LINK, "p"},
    .add =
        [](Colleague& colleague, int number) {
            colleague.add({{ISS::ISSUE_ID, number},
                           {ISS::PROJECT_LINK, inPhase(number) ? "P" : "Q"},
                           {ISS::STATUS, status(number)},
                           {ISS::SEQUENCE_NUMBER, number * 100}});
        },
    .remove = [](Colleague& colleague, int number) { colleague.remove(Issues, ISS::ISSUE_ID, number); },
    .keyValues =
        [](int number) {
            // The phase is left out, for the range already fixes it. Status and sequence decide
            // the place within it.
            store::Record record(Issues);
            record.set(ISS::STATUS, status(number));
            record.set(ISS::SEQUENCE_NUMBER, number * 100);
            return record;
        },
    .sortKey = [](int number) -> std::optional<std::string> {
        if (!inPhase(number))
            return std::nullopt;
        // Subtracting the status from 1 puts the active ones first: 13 is active and gives "013",
        // 14 is not and gives "114", so even 49, as "049", comes before 10, as "110".
        return std::to_string(1 - status(number)) + twoDigits(number);
    },
    .sortKeyOf =
        [](const store::Record& record) {
            // The sequence is a hundred times the number, so 1300 leads back to 13.
            return std::to_string(1 - record.number(ISS::STATUS)) +
                   twoDigits(record.number(ISS::SEQUENCE_NUMBER) / 100);
        },
};

class ShowIt : public testing::TestWithParam<ShownOrder> {};

// Whatever moves a list makes while another station adds and removes records, a move that reads
// shows a run of consecutive records of the list's order, and a move within the page changes no row.
TEST_P(ShowIt, AListShowsConsecutiveRecords) {
    using enum masterview::Direction;
    constexpr int VisibleRows = 6;
    const ShownOrder& order = GetParam();
    const TemporaryFolder folder;
    Colleague colleague(folder.path());
    // The page reads through a database and session of its own, while the colleague writes beside
    // it. The page thus learns of a change only by reading.
    store::Database database(folder.path());
    store::Session session(database);
    store::TableHandle& table = session[*order.selection.order->table];
    ASSERT_TRUE(table.OpenTable().ok());
    masterview::Page page(table);
    page.select(order.selection);
    page.setVisibleRows(VisibleRows);

    // A fixed seed makes each run the same, so a step named by a failure can be repeated.
    std::mt19937 random(1);
    // Holds each record on file, in the range or not. It decides whether a number is added or
    // removed next.
    std::set<int> stored;
    // The model that the page is measured against: a map keeps its keys sorted, as the list should
    // be.
    std::map<std::string, int> shown;  // by sort key, the records of the range
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        // Numbers from 10 to 49. With only forty of them the same records come and go often, and
        // all have two digits.
        const int number = 10 + static_cast<int>(random() % 40);
        // About every third step changes the data. A number not on file is added, one that is
        // there is removed.
        if (random() % 3 == 0) {
            const auto sortKey = order.sortKey(number);
            if (stored.insert(number).second) {
                order.add(colleague, number);
                if (sortKey)
                    shown.emplace(*sortKey, number);
            } else {
                stored.erase(number);
                order.remove(colleague, number);
                if (sortKey)
                    shown.erase(*sortKey);
            }
        }

        // A copy, since the move below changes the page's own rows.
        const auto before = page.rows();
        const auto direction = random() % 2 ? ReadForward : ReadBackward;
        bool read = true;
        // An empty page has no row to scroll from, so only the first three moves are drawn for it.
        // Otherwise 4 and 5 both scroll by a line, the most frequent move.
        switch (page.empty() ? random() % 3 : random() % 6) {
        case 0:
            page.RebuildPage();
            break;
        case 1:
            page.GoToRecord(order.keyValues(number));
            break;
        case 2:
            page.ScrollToEnd(direction);
            break;
        case 3:
            page.ScrollByPage(direction);
            break;
        default:
            // An empty result means that the highlight moved within the page and nothing was read.
            read = page.ScrollByLine(direction).has_value();
        }

        ASSERT_FALSE(page.failed());
        if (!read) {
            // Without a read the page may still show a record that has just been removed, so it is
            // compared with itself and not with the model.
            ASSERT_EQ(page.rows().size(), before.size());
            for (std::size_t row = 0; row < before.size(); ++row)
                ASSERT_EQ(page.rows()[row].RowPosition, before[row].RowPosition);
            continue;
        }
        // After a read the page must be as full as the data allows: six rows, or all of them when
        // fewer than six are in the range. A half-empty page at either end is an error.
        ASSERT_EQ(page.RowCount(), std::min(VisibleRows, static_cast<int>(shown.size())));
        if (page.empty())
            continue;
        // Finds the first row in the model, then expects each row after it to be the next entry,
        // so a record skipped, repeated or out of order fails. A row that is not in the model
        // gives the end, which the check in the loop catches before it is read.
        auto expected = shown.find(order.sortKeyOf(page.rows().front().record));
        for (const masterview::ListRow& row : page.rows()) {
            ASSERT_TRUE(expected != shown.end());
            ASSERT_EQ(order.sortKeyOf(row.record), (expected++)->first);
        }
        // Rows count from 1, so a page with records must have one of them selected.
        ASSERT_GE(page.SelectedRow(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, ShowIt, testing::Values(ByIdentifier, ByPhaseStatusAndSequence),
                         [](const testing::TestParamInfo<ShownOrder>& info) {
                             // The name of a test may not contain a blank, so "whole table" cannot
                             // be used as it is.
                             return std::string(info.param.name) == "range" ? "Range" : "WholeTable";
                         });

}  // namespace
