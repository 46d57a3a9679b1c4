// The lists of a form whose new record is added only on OK: what they add belongs to the key typed there.
#include <gmock/gmock.h>

#include <QTest>

#include "core/procedures.h"
#include "platform/store/sql.h"
#include "support/desktop_test.h"
#include "support/other_station.h"
#include "support/report_data.h"

namespace {

// A form of a record that is added on OK, called from its browse window, and one of its lists.
struct NewParent {
    void (*browse)();
    QString browseWindow, browseList, form, keyEntry, tab, childList, childForm;
    store::Field link;
};

const std::vector<NewParent> NewParents{
    {org3, "org3", "Organizations", "UpdateOrganizations", "ORG:ORGANIZATION_ID", "Phones tab", "org_phones",
     "Updateorg_phones", OPH::ORG_LINK},
    {org3, "org3", "Organizations", "UpdateOrganizations", "ORG:ORGANIZATION_ID", "Addresses tab",
     "org_addresses", "Updateorg_addresses", ORG1::LINK_TO_ORG},
    {OpenPeople3, "OpenPeople3", "People", "UpdatePeople", "PEO:NAME", "Phone Numbers tab", "people_phone",
     "Updatepeople_phone", PEO1::PERSON_LINK},
    {time_cat, "time_cat", "Time_Categories", "UpdateTime_Categories", "TIM:TIME_CATEGORY_ID", "TodoTime tab",
     "TodoTime", "UpdateTodoTime", TOD1::TIME_TYPE},
    {addr_types, "addr_types", "address_types", "Updateaddress_types", "ADD:ADDR_TYPE",
     "Organizations and Address Types tab", "org_addresses", "Updateorg_addresses", ORG1::ORG_ADDR_TYPE},
};

class NewParentTest : public DesktopTest {
protected:
    NewParentTest() { colleague_.add({{PHO::PHONETYPE, "Work"}}); }

    // The parent's form, adding a record under `key`, on the tab of the child list.
    void enter(const NewParent& parent, const QString& key) {
        start(parent.browse);
        click(parent.browseWindow, parent.browseList + ".Insert");
        if (!key.isEmpty())
            type(parent.form, parent.keyEntry, key);
        click(parent.form, parent.tab);
    }

    std::int64_t childrenOf(const NewParent& parent, const std::string& key) {
        return OtherStation(dataFolder())
            .number("SELECT count(*) FROM " + std::string(store::sql::nameOf(*parent.link.table)) +
                    " WHERE " + store::sql::column(parent.link) + " = '" + key + "'");
    }

    ReportData colleague_{dataFolder()};
};

TEST_F(NewParentTest, EveryListOfANewRecordAddsUnderTheKeyTypedThere) {
    for (const NewParent& parent : NewParents) {
        SCOPED_TRACE(parent.form.toStdString() + " " + parent.childList.toStdString());
        enter(parent, "NEW1");
        click(parent.form, parent.childList + ".Insert");
        ASSERT_FALSE(hasMessageBox()) << messageBox().text().toStdString();
        EXPECT_TRUE(isOpen(parent.childForm));
        EXPECT_EQ(childrenOf(parent, "NEW1"), 1);

        click(parent.childForm, "Cancel");
        EXPECT_EQ(childrenOf(parent, "NEW1"), 0);
        click(parent.form, "Cancel");
        click(parent.browseWindow, "Close");
    }
}

TEST_F(NewParentTest, APhoneOfANewOrganizationStaysWhenTheOrganizationIsCancelled) {
    const NewParent& phones = NewParents.front();
    enter(phones, "ACME");
    click("UpdateOrganizations", "org_phones.Insert");
    type("Updateorg_phones", "OPH:PHONE_NUMBER", "555-0100");
    // The blank phone type opens its select list as soon as it has the focus.
    click("Updateorg_phones", "OPH:PHONE_TYPE");
    click("Selectphonetypes", "Select");
    click("Updateorg_phones", "OK");
    ASSERT_FALSE(isOpen("Updateorg_phones"));
    EXPECT_EQ(childrenOf(phones, "ACME"), 1);

    click("UpdateOrganizations", "Cancel");
    EXPECT_EQ(childrenOf(phones, "ACME"), 1);
    EXPECT_EQ(OtherStation(dataFolder()).number("SELECT count(*) FROM organizations"), 0);
}

// A blank key is refused by the list; a key that another station has taken away, by the child's form.
TEST_F(NewParentTest, AStoredParentTakenAwayOrABlankKeyIsNamedAndGetsNoChild) {
    const NewParent& phones = NewParents.front();
    enter(phones, "");
    click("UpdateOrganizations", "org_phones.Insert");
    EXPECT_EQ(answer(ui::Button::Ok), "The value for OPH:ORG_LINK must be found in the Organizations file.");
    EXPECT_FALSE(isOpen("Updateorg_phones"));
    click("UpdateOrganizations", "Cancel");
    click("org3", "Close");

    for (const char* takenAway :
         {"DELETE FROM organizations", "UPDATE organizations SET ORGANIZATION_ID = 'NEW'"}) {
        SCOPED_TRACE(takenAway);
        colleague_.add({{ORG::ORGANIZATION_ID, "OLD"}});
        start(org3);
        click("org3", "Organizations.Change");
        click("UpdateOrganizations", "Phones tab");
        OtherStation(dataFolder()).execute(takenAway);

        click("UpdateOrganizations", "org_phones.Insert");
        EXPECT_EQ(messageBox().windowTitle(), "Field Contents Error");
        EXPECT_EQ(answer(ui::Button::Ok),
                  "The value for OPH:ORG_LINK must be found in the Organizations file.");
        EXPECT_FALSE(isOpen("Updateorg_phones"));
        EXPECT_EQ(OtherStation(dataFolder()).number("SELECT count(*) FROM org_phones"), 0);
        click("UpdateOrganizations", "Cancel");
        click("org3", "Close");
        OtherStation(dataFolder()).execute("DELETE FROM organizations");
    }
}

// The form redraws its lists as the focus comes to the tabs; a tab pressed meanwhile is still chosen
// when the button is let go.
TEST_F(NewParentTest, ATabIsChosenByAClickThatTheFormAnswersHalfway) {
    start(org3);
    click("org3", "Organizations.Insert");
    type("UpdateOrganizations", "ORG:ORGANIZATION_ID", "ACME");
    type("UpdateOrganizations", "ORG:ORGANIZATION_NAME", "Acme Ltd");
    QWidget& phones = control("UpdateOrganizations", "Phones tab");
    QTest::mousePress(&phones, Qt::LeftButton);
    settle();
    QTest::mouseRelease(&phones, Qt::LeftButton);
    settle();
    EXPECT_TRUE(control("UpdateOrganizations", "org_phones").isVisible());
    click("UpdateOrganizations", "Cancel");
}

}  // namespace
