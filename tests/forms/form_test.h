// The forms of the program as a test sees them, and the moves by which a test works them.
#pragma once

#include <QAbstractButton>

#include "core/dictionary/families.h"
#include "core/procedures.h"
#include "platform/store/record.h"
#include "support/desktop_test.h"
#include "support/other_station.h"

namespace forms {

using namespace core::kinds;
using store::Field;
using ui::Button;

// These are bits, so a form can have both: Suffix | OffersAnother is 3, an int, which is why Form
// keeps its traits as an int.
enum Trait { Plain = 0, Suffix = 1, OffersAnother = 2 };

// One update form and, as children, the forms called from the lists on it. Window, list and button
// names all derive from the label of the table, so a table labelled Update_Action has the list
// "Update_Action" and the form "UpdateUpdate_Action".
struct Form {
    std::vector<Field> fields;  // all get the same text
    QString adding, changing;
    int traits = Plain;
    std::vector<Form> children;

    // The first field decides the table, so the fields must not be empty and should all belong to
    // one table.
    [[nodiscard]] const store::Table& table() const { return *fields.front().table; }
    [[nodiscard]] QString list() const { return QString::fromStdString(std::string(table().label)); }
    [[nodiscard]] QString name() const { return "Update" + list(); }
    // With Suffix, "Changing an Issue" and "Second" give "Changing an Issue  (Second)", with two
    // blanks before the bracket. Without it the record is ignored.
    [[nodiscard]] QString caption(const QString& action, const QString& record) const {
        return traits & Suffix ? action + "  (" + record + ")" : action;
    }
};

inline Form usual(Field field, const QString& noun, int traits = Suffix, std::vector<Form> children = {}) {
    return {{field}, "Adding " + noun, "Changing " + noun, traits, std::move(children)};
}

// Traits and children keep their defaults: no suffix, no offer of another record, nothing below.
inline Form unnamed(Field field) {
    return {{field}, "Record Will Be Added", "Record Will Be Changed"};
}

// The update form comes first and the attachment form last. formsOfAPhase relies on that order
// when it adjusts a child through front() or back().
inline Form item(const core::ItemKind& kind, const QString& noun, const QString& update,
                 const QString& attachment) {
    return usual(kind.summary, noun, Suffix | OffersAnother,
                 {usual(kind.updates.summary, update), usual(kind.attachments.description, attachment)});
}

inline std::vector<Form> formsOfAPhase() {
    // Must stay first in the returned list, since ActionItem is taken from its front.
    Form actions = item(action, "an Action Item", "an Action Item Update", "an Action Item Attachment");
    // Added after the update and the attachment, and so the last child, which is where TimeEntry
    // finds it.
    actions.children.push_back(unnamed(TOD1::TIME));
    Form ideas = item(idea, "an Idea", "an Idea Update", "an Idea Attachment");
    ideas.children.back().changing = "Changing  an Idea Attachment";
    Form scope = item(scopeChange, "Scope Changes", "a Scope Change Update", "a Scope Change Attachment");
    // Only the changing caption gets the extra word, becoming "Changing a Scope Change Update
    // Record"; the adding caption stays as item() built it.
    scope.children.front().changing += " Record";
    Form log =
        item(developmentLog, "a Development Log", "a Development Log Update", "a Development Log Attachment");
    log.changing = "Changing the Development Log";
    // The list takes copies, so each adjustment to a form has to be made above this point.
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

inline const Form Phase = usual(PRO::PROJECTDESCRIPTION, "a Phase", Suffix | OffersAnother, formsOfAPhase());
// Refers into Phase itself, so Phase has to be defined first.
inline const Form& ActionItem = Phase.children.front();
inline const Form& TimeEntry = ActionItem.children.back();
// Holds a copy of Phase and all below it. The same form therefore exists at two addresses, and
// forms are to be matched by table, not by address.
inline const Form AProject = usual(OFF::OFFICEID, "a Project", Suffix | OffersAnother,
                                   {usual(BLO1::DESCRIPTION, "a Project Attachment"), Phase});
inline const Form Member =
    usual(PEO::NAME, "a Team Member", Suffix, {usual(PEO1::PHONE_NUMBER, "a Phone Record", Plain)});
// Both fields are filled with the same text, so inserting "Old" stores it as id and as name.
inline const Form Organization{{ORG::ORGANIZATION_ID, ORG::ORGANIZATION_NAME},
                               "Adding an Organization",
                               "Changing an Organization",
                               Suffix,
                               {usual(OPH::PHONE_NUMBER, "a org_phones Record", Plain), unnamed(ORG1::CITY)}};
inline const Form Area = usual(FUN::FUNCTIONAL_ID, "a Functions Record", Plain);
inline const Form PhoneType = usual(PHO::PHONETYPE, "a Phone Type", Plain);
inline const Form AddressType = usual(ADD::ADDR_TYPE, "an Address Type", Plain);
inline const Form Category{{TIM::TIME_CATEGORY_ID, TIM::TIME_CATEGORY_DESCRIPTION},
                           "Adding a Time_Categories Record",
                           "Changing a Time_Categories Record"};

// Holds the form by reference, so copies of a Browse, such as those in Browses, share one Form,
// which must outlive them.
struct Browse {
    core::ProcedureEntry procedure;
    QString name;
    const Form& form;
};

inline const Browse OrganizationList{org3, "org3", Organization};
inline const Browse Areas{update_functions, "update_functions", Area};
inline const Browse PhoneTypes{updatePhone_Types, "updatePhone_Types", PhoneType};
inline const Browse AddressTypes{addr_types, "addr_types", AddressType};
inline const Browse Categories{time_cat, "time_cat", Category};
inline const Browse Members{OpenPeople3, "OpenPeople3", Member};
inline const Browse Projects{openProjects3, "openProjects3", AProject};

// Each looks up only those before it.
inline const std::vector<Browse> Browses{Areas,   PhoneTypes, AddressTypes, Categories, OrganizationList,
                                         Members, Projects};

class FormTest : public DesktopTest {
protected:
    // Starts in an empty folder and enters one record, "Old", in each browse window.
    void SetUp() override {
        // The order of Browses matters here: a lookup that opens while a later form is filled in
        // is answered with its highlighted record, which an earlier pass has to have stored.
        for (const Browse& browse : Browses) {
            start(browse.procedure);
            insert(browse.name, browse.form, "Old");
            click(browse.name, "Close");
        }
    }

    static QString nameOf(Field field) { return QString::fromStdString(field.label()); }
    // Drops the table's prefix and the one separator after it: with the prefix "ISS",
    // "ISS:owner_id" gives "owner_id".
    static std::string column(Field field) { return field.label().substr(field.table->prefix.size() + 1); }
    static std::string stored(const store::Table& table) {
        // Keeps what follows the '!'. Where there is none, find() gives npos, npos + 1 wraps to 0
        // and the whole name is kept. The quotes make it an SQL identifier.
        return '"' + std::string(table.storedAs.substr(table.storedAs.find('!') + 1)) + '"';
    }

    // The default condition is true for every row. A condition goes into the SQL as it stands, so
    // the caller quotes its own text values.
    std::int64_t count(const store::Table& table, const std::string& condition = "1") {
        return OtherStation(dataFolder())
            .number("SELECT count(*) FROM " + stored(table) + " WHERE " + condition);
    }

    // Takes the value as a form shows it. Numbers are stored in whole units: for a sequence of two
    // decimals, "99999.99" is compared as 99999.99 * 100 = 9999999. Text must hold no single
    // quote, as none is escaped.
    std::int64_t count(Field field, const std::string& text) {
        const std::string value =
            field.isText() ? "'" + text + "'" : text + " * " + std::to_string(store::unitOf(field));
        return count(*field.table, column(field) + " = " + value);
    }

    // Tabs are recognised by an object name ending in " tab". A window without any gives an empty
    // list, and reveal then returns the control as it is.
    static QList<QAbstractButton*> tabsOf(const QString& name) {
        auto tabs = window(name).findChildren<QAbstractButton*>();
        tabs.removeIf([](const QWidget* each) { return !each->objectName().endsWith(" tab"); });
        return tabs;
    }

    // Answers every lookup that opens with the record it highlights.
    static void acceptLookups() {
        // One pass in this order. Choosing an organization can move the focus to a blank role and
        // open selectfunctions, which is caught because it comes later in the list.
        for (const char* list : {"SelectOrganizations", "selectfunctions", "Selectphonetypes",
                                 "Selectaddress_types", "SelectTime_Categories", "SelectPeople"}) {
            if (isOpen(list))
                click(list, "Select");
        }
    }

    // Turns to the tab that holds the control.
    static QWidget& reveal(const QString& windowName, const QString& name) {
        QWidget& wanted = control(windowName, name);
        // Tries the tabs in turn until the control is visible and leaves the rest unclicked. If no
        // tab shows it, the control is returned still hidden.
        for (QAbstractButton* tab : tabsOf(windowName)) {
            if (!wanted.isVisible()) {
                click(*tab);
                // Turning a tab can take the focus from or to an entry with a lookup, whose list
                // is answered before the next tab is tried.
                acceptLookups();
            }
        }
        return wanted;
    }

    static void call(const QString& caller, const Form& form, const QString& button) {
        // Without a window manager nothing reactivates the frame after a message box.
        window(caller).activateWindow();
        settle();
        // The buttons of a list are named after it, as in "Update_Action.Change".
        click(reveal(caller, form.list() + "." + button));
        acceptLookups();
    }

    static void fill(const Form& form, const QString& text) {
        for (const Field field : form.fields)
            type(reveal(form.name(), nameOf(field)), text);
    }

    // Does not expect the form to close, so a test can go on to look at a message box or at the
    // form kept open. Use leave where it has to close.
    static void press(const Form& form, const QString& button) {
        click(form.name(), button);
        acceptLookups();
    }

    static void leave(const Form& form, const QString& button) {
        press(form, button);
        expectClosed(form);
    }

    // Throws instead of using EXPECT, so that a test does not carry on against a window it
    // believes closed.
    static void expectClosed(const Form& form) {
        // Looked at first because the text of a box tells more than that the form stays open.
        if (hasMessageBox())
            throw std::runtime_error((form.name() + " says: " + messageBox().text()).toStdString());
        if (isOpen(form.name()))
            throw std::runtime_error(form.name().toStdString() + " stays open");
    }

    // Adds one record through the caller's list, which must be open, and returns with the new
    // record's form closed again.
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
        // Such a form asks after the save whether to add another; No ends the series, and without
        // an answer the box would make expectClosed throw.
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

    // Opens whichever record the browse highlights without searching for "Old", which is the one
    // meant while SetUp's record is the only one. The browse and the form both stay open.
    void openOld(const Browse& browse) {
        start(browse.procedure);
        call(browse.name, browse.form, "Change");
    }
};

}  // namespace forms
