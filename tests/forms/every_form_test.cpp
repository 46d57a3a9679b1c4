// Every form, reached from a list that calls it and worked by keys and clicks.
#include <QAbstractButton>
#include <set>

#include "core/dictionary/families.h"
#include "core/procedures.h"
#include "platform/store/record.h"
#include "support/desktop_test.h"
#include "support/other_station.h"

namespace {

using namespace core::kinds;
using store::Field;
using ui::Button;

enum Trait { Plain = 0, Suffix = 1, OffersAnother = 2 };

struct Form {
    std::vector<Field> fields;  // all get the same text
    QString adding, changing;
    int traits = Plain;
    std::vector<Form> children = {};

    [[nodiscard]] const store::Table& table() const { return *fields.front().table; }
    [[nodiscard]] QString list() const { return QString::fromStdString(std::string(table().label)); }
    [[nodiscard]] QString name() const { return "Update" + list(); }
    [[nodiscard]] QString caption(const QString& action, const QString& record) const {
        return traits & Suffix ? action + "  (" + record + ")" : action;
    }
};

Form usual(Field field, const QString& noun, int traits = Suffix, std::vector<Form> children = {}) {
    return {{field}, "Adding " + noun, "Changing " + noun, traits, std::move(children)};
}

Form unnamed(Field field) {
    return {{field}, "Record Will Be Added", "Record Will Be Changed"};
}

Form item(const core::ItemKind& kind, const QString& noun, const QString& update, const QString& attachment) {
    return usual(kind.summary, noun, Suffix | OffersAnother,
                 {usual(kind.updates.summary, update), usual(kind.attachments.description, attachment)});
}

std::vector<Form> formsOfAPhase() {
    Form actions = item(action, "an Action Item", "an Action Item Update", "an Action Item Attachment");
    actions.children.push_back(unnamed(TOD1::TIME));
    Form ideas = item(idea, "an Idea", "an Idea Update", "an Idea Attachment");
    ideas.children.back().changing = "Changing  an Idea Attachment";
    Form scope = item(scopeChange, "Scope Changes", "a Scope Change Update", "a Scope Change Attachment");
    scope.children.front().changing += " Record";
    Form log =
        item(developmentLog, "a Development Log", "a Development Log Update", "a Development Log Attachment");
    log.changing = "Changing the Development Log";
    return {actions,
            ideas,
            scope,
            log,
            item(note, "a Note", "a Notes Update", "a Note Attachment"),
            item(issue, "an Issue", "an Issues Update", "an Issue Attachment"),
            item(documentation, "Documentation", "a Documentation Update", "a Documentation Attachment"),
            usual(statusReport.summary, "Status Report Attachments", Suffix,
                  {usual(statusReport.updates.summary, "a Update_status Record", Plain),
                   usual(statusReport.attachments.description, "a Status Report Attachment", Plain)}),
            usual(BLO2::DESCRIPTION, "a Phase Attachment")};
}

const Form Phase = usual(PRO::PROJECTDESCRIPTION, "a Phase", Suffix | OffersAnother, formsOfAPhase());
const Form& ActionItem = Phase.children.front();
const Form& TimeEntry = ActionItem.children.back();
const Form AProject = usual(OFF::OFFICEID, "a Project", Suffix | OffersAnother,
                            {usual(BLO1::DESCRIPTION, "a Project Attachment"), Phase});
const Form Member =
    usual(PEO::NAME, "a Team Member", Suffix, {usual(PEO1::PHONE_NUMBER, "a Phone Record", Plain)});
const Form Organization{{ORG::ORGANIZATION_ID, ORG::ORGANIZATION_NAME},
                        "Adding an Organization",
                        "Changing an Organization",
                        Suffix,
                        {usual(OPH::PHONE_NUMBER, "a org_phones Record", Plain), unnamed(ORG1::CITY)}};
const Form Area = usual(FUN::FUNCTIONAL_ID, "a Functions Record", Plain);
const Form PhoneType = usual(PHO::PHONETYPE, "a Phone Type", Plain);
const Form AddressType = usual(ADD::ADDR_TYPE, "an Address Type", Plain);
const Form Category{{TIM::TIME_CATEGORY_ID, TIM::TIME_CATEGORY_DESCRIPTION},
                    "Adding a Time_Categories Record",
                    "Changing a Time_Categories Record"};

struct Browse {
    core::ProcedureEntry procedure;
    QString name;
    const Form& form;
};

const Browse OrganizationList{org3, "org3", Organization};
const Browse Areas{update_functions, "update_functions", Area};
const Browse PhoneTypes{updatePhone_Types, "updatePhone_Types", PhoneType};
const Browse AddressTypes{addr_types, "addr_types", AddressType};
const Browse Categories{time_cat, "time_cat", Category};
const Browse Members{OpenPeople3, "OpenPeople3", Member};
const Browse Projects{openProjects3, "openProjects3", AProject};

// Each looks up only those before it.
const std::vector<Browse> Browses{Areas,   PhoneTypes, AddressTypes, Categories, OrganizationList,
                                  Members, Projects};

class EveryForm : public DesktopTest {
protected:
    // Starts in an empty folder and enters one record, "Old", in each browse window.
    void SetUp() override {
        for (const Browse& browse : Browses) {
            start(browse.procedure);
            insert(browse.name, browse.form, "Old");
            click(browse.name, "Close");
        }
    }

    static QString nameOf(Field field) { return QString::fromStdString(field.label()); }
    static std::string column(Field field) { return field.label().substr(field.table->prefix.size() + 1); }
    static std::string stored(const store::Table& table) {
        return '"' + std::string(table.storedAs.substr(table.storedAs.find('!') + 1)) + '"';
    }

    std::int64_t count(const store::Table& table, const std::string& condition = "1") {
        return OtherStation(dataFolder())
            .number("SELECT count(*) FROM " + stored(table) + " WHERE " + condition);
    }

    std::int64_t count(Field field, const std::string& text) {
        const std::string value =
            field.isText() ? "'" + text + "'" : text + " * " + std::to_string(store::unitOf(field));
        return count(*field.table, column(field) + " = " + value);
    }

    static QList<QAbstractButton*> tabsOf(const QString& name) {
        auto tabs = window(name).findChildren<QAbstractButton*>();
        tabs.removeIf([](const QWidget* each) { return !each->objectName().endsWith(" tab"); });
        return tabs;
    }

    // Answers every lookup that opens with the record it highlights.
    static void acceptLookups() {
        for (const char* list : {"SelectOrganizations", "selectfunctions", "Selectphonetypes",
                                 "Selectaddress_types", "SelectTime_Categories", "SelectPeople"}) {
            if (isOpen(list))
                click(list, "Select");
        }
    }

    // Turns to the tab that holds the control.
    static QWidget& reveal(const QString& windowName, const QString& name) {
        QWidget& wanted = control(windowName, name);
        for (QAbstractButton* tab : tabsOf(windowName)) {
            if (!wanted.isVisible()) {
                click(*tab);
                acceptLookups();
            }
        }
        return wanted;
    }

    static void call(const QString& caller, const Form& form, const QString& button) {
        // Without a window manager nothing reactivates the frame after a message box.
        window(caller).activateWindow();
        settle();
        click(reveal(caller, form.list() + "." + button));
        acceptLookups();
    }

    static void fill(const Form& form, const QString& text) {
        for (const Field field : form.fields)
            type(reveal(form.name(), nameOf(field)), text);
    }

    static void press(const Form& form, const QString& button) {
        click(form.name(), button);
        acceptLookups();
    }

    static void leave(const Form& form, const QString& button) {
        press(form, button);
        expectClosed(form);
    }

    static void expectClosed(const Form& form) {
        if (hasMessageBox())
            throw std::runtime_error((form.name() + " says: " + messageBox().text()).toStdString());
        if (isOpen(form.name()))
            throw std::runtime_error(form.name().toStdString() + " stays open");
    }

    static void insert(const QString& caller, const Form& form, const QString& text) {
        call(caller, form, "Insert");
        EXPECT_EQ(captionOf(form), form.caption(form.adding, "New").toStdString());
        fill(form, text);
        // OK does not offer the list of functional areas; entering the field does.
        if (&form.table() == &People) {
            control(form.name(), nameOf(PEO::FUNCTIONAL_ROLE)).setFocus();
            settle();
            acceptLookups();
        }
        press(form, "OK");
        if (form.traits & OffersAnother)
            answer(Button::No);
        expectClosed(form);
    }

    static std::string captionOf(const Form& form) { return window(form.name()).windowTitle().toStdString(); }

    // Leaves the browse window open.
    void rename(const Browse& browse, const QString& key) {
        start(browse.procedure);
        call(browse.name, browse.form, "Change");
        fill(browse.form, key);
        leave(browse.form, "OK");
    }

    // The texts are digits, which suit an entry of hours as well as a name.
    void exercise(const QString& caller, const Form& form) {
        SCOPED_TRACE(form.name().toStdString());
        exercised_.insert(form.name());
        const Field field = form.fields.back();
        const std::int64_t before = count(form.table());

        call(caller, form, "Insert");
        fill(form, "9");
        leave(form, "Cancel");
        EXPECT_EQ(count(form.table()), before);

        insert(caller, form, "1");
        EXPECT_EQ(count(field, "1"), 1);

        call(caller, form, "Change");
        EXPECT_EQ(captionOf(form), form.caption(form.changing, "1").toStdString());
        fill(form, "9");
        leave(form, "Cancel");
        EXPECT_EQ(count(field, "1"), 1);

        call(caller, form, "Change");
        for (const Form& child : form.children)
            exercise(form.name(), child);
        fill(form, "2");
        leave(form, "OK");
        EXPECT_EQ(count(field, "2"), 1);

        call(caller, form, "Delete");
        answer(Button::Cancel);
        EXPECT_EQ(count(form.table()), before + 1);
        call(caller, form, "Delete");
        answer(Button::Ok);
        expectClosed(form);
        EXPECT_EQ(count(field, "2"), 0);
        EXPECT_EQ(count(form.table()), before);
    }

    void openOld(const Browse& browse) {
        start(browse.procedure);
        call(browse.name, browse.form, "Change");
    }

    std::set<QString> exercised_;
};

TEST_F(EveryForm, InsertsChangesCancelsAndDeletes) {
    for (const Browse& browse : Browses) {
        start(browse.procedure);
        exercise(browse.name, browse.form);
        click(browse.name, "Close");
    }
    EXPECT_EQ(exercised_.size(), 38U);
}

TEST_F(EveryForm, RenamingCarriesEveryChildToTheNewKey) {
    for (const Browse& browse : {OrganizationList, Members, Projects}) {
        openOld(browse);
        for (const Form& child : browse.form.children)
            insert(browse.form.name(), child, "1");
        if (&browse.form == &AProject) {
            call(AProject.name(), Phase, "Change");
            for (const Form& child : Phase.children)
                insert(Phase.name(), child, "1");
            call(Phase.name(), ActionItem, "Change");
            insert(ActionItem.name(), TimeEntry, "1");
            leave(ActionItem, "OK");
            leave(Phase, "OK");
        }
        leave(browse.form, "OK");
        click(browse.name, "Close");
    }

    const auto expectCarried = [&](const Browse& browse, const std::vector<Field>& links) {
        rename(browse, "New");
        for (const Field link : links)
            EXPECT_EQ(count(link, "New"), 1) << link.label();
    };
    expectCarried(Members, {PEO1::PERSON_LINK, PRO::OWNERLINK, TOD1::TEAM_MEMBER, action.owner, note.owner,
                            idea.owner, issue.owner, documentation.owner, scopeChange.owner,
                            developmentLog.owner, statusReport.owner});
    expectCarried(OrganizationList, {PEO::ORGANIZATION, OPH::ORG_LINK, ORG1::LINK_TO_ORG});
    expectCarried(Projects, {PRO::OFFICELINK, BLO1::LINK_TO_PROJECT});
}

TEST_F(EveryForm, AllTabsOfThePhaseAndTeamMemberFormsAreVisible) {
    const auto expectWholeTabs = [](const Form& form, int number) {
        const auto tabs = tabsOf(form.name());
        EXPECT_EQ(tabs.size(), number);
        for (const QAbstractButton* tab : tabs) {
            SCOPED_TRACE(tab->text().toStdString());
            EXPECT_EQ(tab->visibleRegion(), QRegion(tab->rect()));
            EXPECT_GE(tab->width(), tab->fontMetrics().horizontalAdvance(tab->text()));
        }
    };
    openOld(Members);
    expectWholeTabs(Member, 11);
    call(Member.name(), Phase, "Insert");
    expectWholeTabs(Phase, 10);
}

TEST_F(EveryForm, EachPhaseOfASeriesGetsAnIdThatNothingLinksTo) {
    openOld(Projects);
    insert(AProject.name(), Phase, "Gone");
    call(AProject.name(), Phase, "Change");
    insert(Phase.name(), ActionItem, "Orphan");
    leave(Phase, "OK");
    OtherStation(dataFolder()).execute("DELETE FROM " + stored(Phases));

    call(AProject.name(), Phase, "Insert");
    for (const Button another : {Button::Yes, Button::No}) {
        fill(Phase, "Series");
        press(Phase, "OK");
        answer(another);
    }
    EXPECT_EQ(count(Action), 1);
    EXPECT_EQ(count(Phases,
                    "PROJECTID <> '' AND PROJECTID NOT IN (SELECT PROJECTLINK FROM " + stored(Action) + ")"),
              2);
}

TEST_F(EveryForm, OnlyKeysThatWouldHideTheRecordAreRequired) {
    for (const Browse& browse : {Categories, Areas}) {
        start(browse.procedure);
        call(browse.name, browse.form, "Insert");
        press(browse.form, "OK");
        EXPECT_EQ(count(browse.form.table()), 1);
        EXPECT_TRUE(control(browse.form.name(), nameOf(browse.form.fields.back())).hasFocus());
        leave(browse.form, "Cancel");
    }
    for (const Browse& browse : {PhoneTypes, AddressTypes, OrganizationList}) {
        start(browse.procedure);
        insert(browse.name, browse.form, "");
        EXPECT_EQ(count(browse.form.table()), 2);
    }
}

TEST_F(EveryForm, EachFormKeepsItsRecordAndEditsAtAnyDepth) {
    // "Ann" comes first in the list, so the lookups further down choose another record than the one edited.
    start(Members.procedure);
    insert(Members.name, Member, "Ann");
    openOld(OrganizationList);
    type(Organization.name(), nameOf(ORG::ORGANIZATION_NAME), "Edited");
    insert(Organization.name(), Member, "Zoe");
    call(Organization.name(), Member, "Change");
    type(Member.name(), nameOf(PEO::COMMENTS), "Edited");
    QString caller = Member.name();
    for (const Form* form : {&Phase, &ActionItem, &TimeEntry}) {
        insert(caller, *form, "1");
        call(caller, *form, "Change");
        fill(*form, "2");
        caller = form->name();
    }
    type(TimeEntry.name(), nameOf(TOD1::TEAM_MEMBER), "Ann");
    for (const Form* form : {&TimeEntry, &ActionItem, &Phase}) {
        leave(*form, "OK");
        EXPECT_EQ(count(form->fields.back(), "2"), 1);
    }
    leave(Member, "OK");
    leave(Organization, "OK");

    EXPECT_EQ(count(People, "NAME = 'Zoe' AND COMMENTS = 'Edited'"), 1);
    EXPECT_EQ(count(People, "NAME IN ('Ann', 'Old') AND COMMENTS IS NOT 'Edited'"), 2);
    EXPECT_EQ(count(ORG::ORGANIZATION_NAME, "Edited"), 1);
}

TEST_F(EveryForm, ANameLongerThanItsLinksOwnsNothingAndLongPhoneTypesAreStored) {
    const QString fitting(40, 'n');
    rename(Members, fitting);
    call(Members.name, Member, "Change");
    insert(Member.name(), Phase, "1");
    insert(Member.name(), ActionItem, "1");
    leave(Member, "OK");
    insert(Members.name, Member, fitting + "x");
    call(Members.name, Member, "Change");
    for (const Form* form : {&Phase, &ActionItem})
        EXPECT_FALSE(reveal(Member.name(), form->list() + ".Change").isEnabled());

    rename(PhoneTypes, "Satellite phone");
    EXPECT_EQ(count(PHO::PHONETYPE, "Satellite phone"), 1);
}

}  // namespace
