#include <gmock/gmock.h>

#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <random>
#include <set>

#include "core/dictionary/families.h"
#include "core/procedure.h"
#include "core/table_use.h"
#include "masterview/browselist/page.h"
#include "platform/ui/list_control.h"
#include "support/desktop_test.h"
#include "support/other_station.h"
#include "support/report_data.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Adds and removes records behind the lists' backs.
class Colleague : public ReportData {
public:
    explicit Colleague(const std::filesystem::path& folder) : ReportData(folder), database_(folder) {}

    // `value` is the record's primary key.
    void remove(store::Key key, store::Value value) {
        store::TableHandle& table = session_[*key.table];
        ASSERT_TRUE(table.OpenTable().ok());
        table.RecordBuffer().set(key.firstField(), std::move(value));
        ASSERT_TRUE(table.FetchByKey(key).ok());
        ASSERT_TRUE(table.RemoveRecord().ok());
    }

private:
    store::Database database_;
    store::Session session_{database_};
};

class ListsTest : public DesktopTest {
protected:
    // Project P1 has phase 1 with two issues and phase 2 with none; P2 has phase 3 with one.
    void openMasterView() {
        colleague_.add({{OFF::OFFICEID, "P1"}, {OFF::SEQUENCE, 1}});
        colleague_.add({{OFF::OFFICEID, "P2"}, {OFF::SEQUENCE, 2}});
        for (const int id : {1, 2, 3})
            colleague_.add({{PRO::PROJECTID, id},
                            {PRO::SEQUENCE, id},
                            {PRO::OFFICELINK, id < 3 ? "P1" : "P2"},
                            {PRO::PROJECTDESCRIPTION, "Phase " + std::to_string(id)}});
        addItem(core::kinds::issue, 1, 1, true);
        addItem(core::kinds::issue, 2, 1, false);
        addItem(core::kinds::issue, 3, 3, true);
        window_ = "NewView";
        start(NewView);
    }

    void addItem(const core::ItemKind& kind, int id, int phase, bool active) {
        colleague_.add({{kind.id, id},
                        {kind.sequence, id},
                        {kind.phaseLink, phase},
                        {kind.active, active ? 1 : 0},
                        {kind.summary, "Item " + std::to_string(id)}});
    }

    // "A0" to "Z3", whose names run the other way.
    void addOrganizations() {
        int name = 999;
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

    QTableView& list(const store::Table& table) {
        return control<QTableView>(window_, QString::fromStdString(std::string(table.label)));
    }

    std::vector<std::string> rows(const store::Table& table) {
        const QAbstractItemModel& model = *list(table).model();
        std::vector<std::string> texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts.push_back(model.index(row, 0).data().toString().trimmed().toStdString());
        return texts;
    }

    std::string highlighted(const store::Table& table) {
        const int row = dynamic_cast<ui::ListControl&>(list(table)).ChosenRow();
        return rows(table).at(static_cast<std::size_t>(row - 1));
    }

    void showTab(const QString& text) {
        for (QTabBar* bar : window(window_).findChildren<QTabBar*>())
            for (int tab = 0; tab < bar->count(); ++tab)
                if (bar->tabText(tab) == text)
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        settle();
    }

    Colleague colleague_{dataFolder()};
    QString window_;
};

TEST_F(ListsTest, ChildrenFollowTheirParentsAndShowWhatIsActive) {
    openMasterView();
    EXPECT_THAT(rows(Phases), ElementsAre("Phase 1", "Phase 2"));
    ASSERT_THAT(rows(Issues), ElementsAre("Item 1", "Item 2"));
    const QAbstractItemModel& issues = *list(Issues).model();
    EXPECT_EQ(issues.index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
    EXPECT_EQ(issues.index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));

    key(list(Phases), Qt::Key_Down);
    EXPECT_THAT(rows(Issues), IsEmpty());
    key(list(Project), Qt::Key_Down);
    EXPECT_THAT(rows(Phases), ElementsAre("Phase 3"));
    EXPECT_THAT(rows(Issues), ElementsAre("Item 3"));
}

TEST_F(ListsTest, ChangingOrDeletingARemovedRecordWarnsAndRefills) {
    browseOrganizations();
    for (const char* button : {"Organizations.Change", "Organizations.Delete"}) {
        const std::string removed = highlighted(Organizations);
        colleague_.remove(ORG::KEY_ORGANIZATIONID, removed);
        click(window_, button);
        EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("access a record from the Organizations file"));
        EXPECT_FALSE(hasMessageBox());
        EXPECT_FALSE(isOpen("UpdateOrganizations"));
        EXPECT_GT(rows(Organizations).at(0), removed);
    }
}

TEST_F(ListsTest, NothingIsInsertedUnderAMissingParent) {
    openMasterView();
    showTab("Notes");
    key(list(Blob_Notes), Qt::Key_Insert);
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("must be found in the Notes file"));
    EXPECT_FALSE(isOpen("UpdateBlob_Notes"));

    colleague_.remove(PRO::KEYPROJECTID, 1);
    key(list(Notes), Qt::Key_Insert);
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("must be found in the Phases file"));
    EXPECT_FALSE(isOpen("UpdateNotes"));
    EXPECT_THAT(rows(Phases), ElementsAre("Phase 2"));
}

TEST_F(ListsTest, AStatusUpdateBelongsToTheHighlightedReportButShowsUnderAll) {
    const core::ItemKind& report = core::kinds::statusReport;
    const store::Table& updates = *report.updates.table;
    addItem(report, 7, 1, true);
    addItem(report, 8, 1, true);
    openMasterView();
    showTab("Status Reports");
    key(list(Status_Reports), Qt::Key_Down);
    key(list(updates), Qt::Key_Insert);
    click("UpdateUpdate_status", "OK");
    ASSERT_FALSE(isOpen("UpdateUpdate_status"));

    store::Database database(dataFolder());
    store::Session session(database);
    ASSERT_TRUE(session[updates].OpenTable().ok());
    masterview::Page stored(session[updates]);
    EXPECT_EQ(stored.readEnd(masterview::Direction::ReadForward).value().number(report.updates.link), 8);

    key(list(Phases), Qt::Key_Down);
    EXPECT_EQ(rows(updates).size(), 1U);
    key(list(updates), Qt::Key_Insert);
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("must be found in the Status_Reports file"));
}

TEST_F(ListsTest, KeysScrollAndLocate) {
    browseOrganizations();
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
    EXPECT_GT(bar.value(), 90);

    bar.setSliderDown(true);
    bar.setSliderPosition(50);
    bar.setSliderDown(false);
    settle();
    EXPECT_GT(highlighted(Organizations), "J");
    EXPECT_LT(highlighted(Organizations), "Q");
}

TEST_F(ListsTest, ATabChangesTheOrderAndKeepsTheRecord) {
    browseOrganizations();
    key(list(Organizations), Qt::Key_M);
    showTab("By Name");
    EXPECT_EQ(highlighted(Organizations), "M0");
    key(list(Organizations), Qt::Key_Down);
    EXPECT_EQ(highlighted(Organizations), "L3");
}

TEST_F(ListsTest, ASelectListOpensAtTheCallersValueAndAnswersTheChoice) {
    addOrganizations();
    std::string chosen;
    start([&chosen] {
        const core::TablesInUse inUse({&Organizations});
        core::RecordBuffer(Organizations).set(ORG::ORGANIZATION_ID, "M");
        if (core::Call(SelectOrganizations, core::Request::RequestSelect) == core::Response::ResponseDone)
            chosen = core::RecordBuffer(Organizations).text(ORG::ORGANIZATION_ID);
    });
    click("SelectOrganizations", "Select");
    EXPECT_EQ(chosen, "M0");
}

TEST_F(ListsTest, AReadErrorIsNotTheEndOfTheData) {
    browseOrganizations();
    OtherStation station(dataFolder());
    const std::string table =
        station.text("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '%organizations'");
    station.execute("DROP TABLE \"" + table + '"');
    key(list(Organizations), Qt::Key_PageDown);
    EXPECT_THAT(answer(ui::Button::Ok), HasSubstr("access a record from the Organizations file"));
    EXPECT_FALSE(isOpen(window_));
}

// Rows already shown are not read again by a scroll, so each change elsewhere is followed by a refill.
TEST(PageTest, AlwaysShowsConsecutiveRecords) {
    using enum masterview::Direction;
    constexpr int VisibleRows = 6;
    const TemporaryFolder folder;
    Colleague colleague(folder.path());
    store::Database database(folder.path());
    store::Session session(database);
    ASSERT_TRUE(session[Organizations].OpenTable().ok());
    masterview::Page page(session[Organizations]);
    page.select({ORG::KEY_ORGANIZATIONID, std::nullopt, {}});
    page.setVisibleRows(VisibleRows);

    std::mt19937 random(1);
    std::set<std::string> stored;
    for (int step = 0; step < 2000; ++step) {
        const std::string id = std::to_string(10 + random() % 40);
        const auto direction = random() % 2 ? ReadForward : ReadBackward;
        const bool changed = random() % 6 == 0;
        if (changed && stored.insert(id).second) {
            colleague.add({{ORG::ORGANIZATION_ID, id}, {ORG::ORGANIZATION_NAME, id}});
        } else if (changed) {
            stored.erase(id);
            colleague.remove(ORG::KEY_ORGANIZATIONID, id);
        }

        store::Record sought(Organizations);
        sought.set(ORG::ORGANIZATION_ID, id);
        const auto move = random() % (changed ? 3 : 7);
        if (move == 0)
            page.RebuildPage();
        else if (move == 1)
            page.GoToRecord(sought);
        else if (move == 2)
            page.ScrollToEnd(direction);
        else if (move == 3)
            page.ScrollByPage(direction);
        else
            page.ScrollByLine(direction);

        ASSERT_FALSE(page.failed()) << step;
        ASSERT_EQ(page.RowCount(), std::min(VisibleRows, static_cast<int>(stored.size()))) << step;
        if (page.empty())
            continue;
        auto expected = stored.find(page.rows().front().record.text(ORG::ORGANIZATION_ID));
        for (const masterview::ListRow& row : page.rows()) {
            ASSERT_TRUE(expected != stored.end()) << step;
            ASSERT_EQ(row.record.text(ORG::ORGANIZATION_ID), *expected++) << step;
        }
    }
}

}  // namespace
