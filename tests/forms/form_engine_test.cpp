// What the form engine does when things go otherwise than planned: another station's changes, failing
// writes, cancelled inserts and input at the edge of what a field holds. Each case is shown on one form.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <stdexcept>
#include <string>

#include "forms/form_test.h"
#include "items/updateform/record_words.h"
#include "support/failing_writes.h"

namespace {

using namespace forms;
using namespace core::kinds;
using store::Field;
using ui::Button;

// The form of a table, wherever it lies among the forms that `from` reaches; null where it lies nowhere.
const Form* findForm(const store::Table& table, const Form& from) {
    if (&from.table() == &table)
        return &from;
    for (const Form& child : from.children) {
        if (const Form* found = findForm(table, child))
            return found;
    }
    return nullptr;
}

// Among the forms that a project's form reaches.
const Form& formOf(const store::Table& table) {
    const Form* form = findForm(table, AProject);
    if (!form)
        throw std::logic_error(std::string(table.label) + " has no form under a project's");
    return *form;
}

// The first `count` characters, a character beyond the Basic Multilingual Plane counting as one.
QString firstCharacters(const QString& text, qsizetype count) {
    qsizetype units = 0;
    for (qsizetype taken = 0; taken < count; ++taken)
        units += text[units].isHighSurrogate() ? 2 : 1;
    return text.first(units);
}

const Form& Issue = formOf(Issues);
const Form& IssueUpdate = formOf(Update_Issues);
const Form& DevelopmentLog = formOf(Development_log);

class FormEngine : public FormTest {
protected:
    // Leaves the form of project "Old"'s new phase open, the phase stored with the description "Phase".
    void openPhase() {
        openOld(Projects);
        insert(AProject.name(), Phase, "Phase");
        call(AProject.name(), Phase, "Change");
    }

    // Leaves an issue of the open phase's form stored with the summary "1", and its form open.
    void openIssue() {
        insert(Phase.name(), Issue, "1");
        call(Phase.name(), Issue, "Change");
    }

    static QString shown(const Form& form, Field field) {
        QWidget& widget = reveal(form.name(), nameOf(field));
        if (const auto* text = qobject_cast<QPlainTextEdit*>(&widget))
            return text->toPlainText();
        return qobject_cast<QLineEdit*>(&widget)->text();
    }

    static void recall(const Form& form, Field field) {
        QWidget& widget = reveal(form.name(), nameOf(field));
        widget.setFocus(Qt::OtherFocusReason);
        key(widget, Qt::Key_Apostrophe, Qt::ControlModifier);
    }

    // Of the table's first record; the tests that use it store one.
    std::string storedText(Field field) {
        return OtherStation(dataFolder()).text("SELECT " + column(field) + " FROM " + stored(*field.table));
    }

    void otherStation(const std::string& sql) { OtherStation(dataFolder()).execute(sql); }

    FailingWrites writes_;
};

TEST_F(FormEngine, CancellingANewRecordTakesBackWhatWasAddedUnderIt) {
    openPhase();
    call(Phase.name(), ActionItem, "Insert");
    for (const Form& child : ActionItem.children)
        insert(ActionItem.name(), child, "1");
    leave(ActionItem, "Cancel");
    for (const store::Table* table : {&Action, &Update_Action, &Blob_action, &TodoTime})
        EXPECT_EQ(count(*table), 0) << table->label;

    // The next action item takes the same number, and starts with nothing under it.
    call(Phase.name(), ActionItem, "Insert");
    for (const QString list : {"Update_Action", "Blob_action", "TodoTime"})
        EXPECT_FALSE(reveal(ActionItem.name(), list + ".Change").isEnabled()) << list.toStdString();
    leave(ActionItem, "Cancel");
}

// Where a new record that the user chose to leave stays, as warning 39 says it: one of no phase is in the
// list of its kind, in the plural of its name.
TEST(RecordLeft, AnItemOfNoPhaseStaysInTheListOfItsKind) {
    const std::pair<const core::ItemKind*, const char*> cases[] = {
        {&action, "the list of action items"},
        {&note, "the list of notes"},
        {&idea, "the list of ideas"},
        {&issue, "the list of issues"},
        {&documentation, "the list of documents"},
        {&scopeChange, "the list of scope changes"},
        {&developmentLog, "the list of log entries"},
        {&statusReport, "the list of status reports"},
    };
    for (const auto& [kind, place] : cases) {
        const store::Record record(*kind->table);
        EXPECT_EQ(items::inWords(*kind->table, record, std::int64_t{4}).place, place);
    }
    EXPECT_EQ(
        items::inWords(*developmentLog.table, store::Record(*developmentLog.table), std::int64_t{4}).record,
        "log entry 4");
}

TEST_F(FormEngine, CancellingANewRecordLeavesTheRecordWhoseKeyWasTyped) {
    openPhase();
    insert(Phase.name(), Issue, "1");
    leave(Phase, "OK");
    leave(AProject, "OK");

    call(Projects.name, AProject, "Insert");
    type(AProject.name(), nameOf(OFF::OFFICEID), "Old");
    // The list follows the typed key, and what is added under it stays.
    EXPECT_TRUE(reveal(AProject.name(), Phase.list() + ".Change").isEnabled());
    insert(AProject.name(), Phase, "Added");
    leave(AProject, "Cancel");

    EXPECT_EQ(count(Project), 1);
    EXPECT_EQ(count(Phases, "OFFICELINK = 'Old'"), 2);
    EXPECT_EQ(count(Issues), 1);
}

// A list on a new record's form adds under the key typed so far, and what it added stays there whatever
// becomes of the form: it is never carried to another key, nor taken back with the cancelled record.
TEST_F(FormEngine, WhatIsAddedUnderATypedKeyStaysUnderIt) {
    start(Projects.procedure);
    for (const QString leaving : {"Cancel", "OK"}) {
        call(Projects.name, AProject, "Insert");
        type(AProject.name(), nameOf(OFF::OFFICEID), "Typed " + leaving);
        insert(AProject.name(), Phase, "Under typed");
        type(AProject.name(), nameOf(OFF::OFFICEID), "Final " + leaving);
        press(AProject, leaving);
        if (leaving == "OK")
            answer(Button::No);
        expectClosed(AProject);

        const std::string typed = "'Typed " + leaving.toStdString() + "'";
        const std::string final = "'Final " + leaving.toStdString() + "'";
        EXPECT_EQ(count(Phases, "OFFICELINK = " + typed), 1) << leaving.toStdString();
        EXPECT_EQ(count(Phases, "OFFICELINK = " + final), 0) << leaving.toStdString();
        EXPECT_EQ(count(Project, "OFFICEID = " + final), leaving == "OK" ? 1 : 0) << leaving.toStdString();
    }
}

TEST_F(FormEngine, AnAddAnotherSeriesRecallsAndKeepsWhatWasSaved) {
    openPhase();
    call(Phase.name(), Issue, "Insert");
    type(Issue.name(), nameOf(issue.summary), "First");
    press(Issue, "OK");
    answer(Button::Yes);
    EXPECT_EQ(shown(Issue, issue.summary), "");
    recall(Issue, issue.summary);
    EXPECT_EQ(shown(Issue, issue.summary), "First");
    type(Issue.name(), nameOf(issue.summary), "Second");
    press(Issue, "OK");
    answer(Button::Yes);
    // Stored after the record now primed, so that the list has a row where that record was.
    otherStation("INSERT INTO " + stored(Issues) + " (" + column(issue.id) + ", " + column(issue.phaseLink) +
                 ", " + column(issue.summary) + ") VALUES (100, '" + storedText(PRO::PROJECTID) +
                 "', 'Other')");
    leave(Issue, "Cancel");
    EXPECT_EQ(count(Issues), 3);

    // The list stands on the issue saved last.
    call(Phase.name(), Issue, "Change");
    EXPECT_EQ(captionOf(Issue), "Changing an Issue  (Second)");
    leave(Issue, "Cancel");
}

TEST_F(FormEngine, AnUndoThatFailsIsReportedAndUndoesNothing) {
    openPhase();
    call(Phase.name(), Issue, "Insert");
    insert(Issue.name(), IssueUpdate, "1");
    writes_.failOn("DELETE", Update_Issues);
    press(Issue, "Cancel");
    EXPECT_EQ(messageBox().windowTitle(), "Delete Operation Error");
    answer(Button::Ok);
    expectClosed(Issue);
    EXPECT_EQ(count(Issues), 1);
    EXPECT_EQ(count(Update_Issues), 1);
}

TEST_F(FormEngine, AfterAnotherStationsChangeTheNextOkWritesWhatTheFormShows) {
    openPhase();
    openIssue();
    type(Issue.name(), nameOf(issue.summary), "Mine");
    otherStation("UPDATE " + stored(Issues) + " SET " + column(issue.summary) + " = 'Theirs'");
    press(Issue, "OK");
    EXPECT_EQ(messageBox().windowTitle(), "Record Was Not Updated");
    answer(Button::Ok);
    EXPECT_EQ(shown(Issue, issue.summary), "Theirs");

    // Back to the summary that the form opened with, which is no longer the stored one.
    type(Issue.name(), nameOf(issue.summary), "1");
    leave(Issue, "OK");
    EXPECT_EQ(storedText(issue.summary), "1");
}

TEST_F(FormEngine, TheMemoTypedBeforeAnotherStationsChangeCanBeRecalled) {
    openPhase();
    openIssue();
    type(reveal(Issue.name(), nameOf(issue.details)), "Mine");
    recall(Issue, issue.details);
    EXPECT_EQ(shown(Issue, issue.details), "Mine");

    otherStation("UPDATE " + stored(Issues) + " SET " + column(issue.details) + " = 'Theirs'");
    press(Issue, "OK");
    answer(Button::Ok);
    EXPECT_EQ(shown(Issue, issue.details), "Theirs");
    recall(Issue, issue.details);
    EXPECT_EQ(shown(Issue, issue.details), "Mine");
    leave(Issue, "OK");
    EXPECT_EQ(storedText(issue.details), "Mine");
}

TEST_F(FormEngine, ANewRecordThatAnotherStationChangedIsReloadedAndRecalled) {
    openPhase();
    call(Phase.name(), Issue, "Insert");
    type(Issue.name(), nameOf(issue.summary), "Mine");
    // As when the phase is renamed elsewhere, which carries its new id into the phase's issues.
    otherStation("UPDATE " + stored(Issues) + " SET " + column(issue.phaseLink) + " = 'Renamed'");
    press(Issue, "OK");
    EXPECT_EQ(messageBox().windowTitle(), "Record Was Not Updated");
    answer(Button::Ok);
    EXPECT_EQ(shown(Issue, issue.summary), "");
    recall(Issue, issue.summary);
    EXPECT_EQ(shown(Issue, issue.summary), "Mine");
    press(Issue, "OK");
    answer(Button::No);
    expectClosed(Issue);
    EXPECT_EQ(
        count(Issues, column(issue.summary) + " = 'Mine' AND " + column(issue.phaseLink) + " = 'Renamed'"),
        1);
}

TEST_F(FormEngine, ANewRecordThatAnotherStationRemovedKeepsTheFormOpen) {
    openPhase();
    call(Phase.name(), Issue, "Insert");
    type(Issue.name(), nameOf(issue.summary), "Mine");
    otherStation("DELETE FROM " + stored(Issues));
    press(Issue, "OK");
    EXPECT_EQ(messageBox().windowTitle(), "Record Insert Error");
    answer(Button::Ok);
    EXPECT_EQ(shown(Issue, issue.summary), "Mine");
    leave(Issue, "Cancel");
    EXPECT_EQ(count(Issues), 0);
}

TEST_F(FormEngine, SequenceNumbersStopAtTheHighestTheFieldHolds) {
    openPhase();
    insert(Phase.name(), Issue, "1");
    otherStation("UPDATE " + stored(Issues) + " SET " + column(issue.sequence) + " = 9999999");
    insert(Phase.name(), Issue, "2");
    EXPECT_EQ(count(issue.sequence, "99999.99"), 2);
}

// Numbers of another writer's that the fields cannot hold are passed over: a new issue is numbered after the
// highest of those that they can.
TEST_F(FormEngine, NumbersThatTheFieldsCannotHoldNeitherNumberNorStopANewItem) {
    openPhase();
    insert(Phase.name(), Issue, "1");
    otherStation("INSERT INTO " + stored(Issues) + " (" + column(issue.id) + ", " + column(issue.sequence) +
                 ") VALUES ('abc', 'abc'), (x'01', x'01'), (5000000000, 10000000), (-7, -700), (0.5, 0.5)");
    insert(Phase.name(), Issue, "2");
    EXPECT_EQ(count(Issues, column(issue.id) + " = 2 AND " + column(issue.summary) + " = '2'"), 1);
    EXPECT_EQ(count(issue.sequence, "2.00"), 1);
}

// An issue whose summary another writer made longer than any field holds keeps its numbers: a new issue is
// numbered after it, and it is deleted from its list. A phase and an owner damaged so are still there to
// hold a new issue.
TEST_F(FormEngine, ADamagedItemIsNumberedAfterAndDeletedFromItsList) {
    const std::string tooLong = "replace(hex(zeroblob(300000)), '00', 'x')";
    openPhase();
    insert(Phase.name(), Issue, "1");
    otherStation("UPDATE " + stored(Issues) + " SET " + column(issue.summary) + " = " + tooLong);
    otherStation("UPDATE " + stored(Phases) + " SET " + column(PRO::PROJECTDESCRIPTION) + " = " + tooLong);
    otherStation("INSERT INTO " + stored(People) + " (NAME, COMMENTS) VALUES ('Zoe', " + tooLong + ")");
    call(Phase.name(), Issue, "Insert");
    fill(Issue, "2");
    type(Issue.name(), nameOf(issue.owner), "Zoe");
    press(Issue, "OK");
    if (Issue.traits & OffersAnother)
        answer(Button::No);
    expectClosed(Issue);
    EXPECT_EQ(count(Issues, column(issue.id) + " = 2 AND " + column(issue.owner) + " = 'Zoe'"), 1);
    EXPECT_EQ(count(issue.sequence, "2.00"), 1);

    key(reveal(Phase.name(), Issue.list()), Qt::Key_Home);
    call(Phase.name(), Issue, "Delete");
    EXPECT_NE(answer(Button::Ok).find("confirm deletion"), std::string::npos);
    EXPECT_FALSE(hasMessageBox());
    EXPECT_EQ(count(Issues), 1);
    EXPECT_EQ(storedText(issue.summary), "2");
}

TEST_F(FormEngine, TheDevelopmentLogFormOffersNoWayToRekeyThePhase) {
    openPhase();
    call(Phase.name(), DevelopmentLog, "Insert");
    int visible = 0;
    for (const QWidget* entry :
         window(DevelopmentLog.name()).findChildren<QWidget*>(nameOf(PRO::PROJECTID))) {
        EXPECT_FALSE(entry->isEnabled());
        visible += entry->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(visible, 1);
    leave(DevelopmentLog, "Cancel");
}

TEST_F(FormEngine, AnItemShowsItsOwnPhaseWhicheverOneItsCallerHighlights) {
    otherStation("INSERT INTO " + stored(Phases) + " (" + column(PRO::PROJECTID) + ", " +
                 column(PRO::OFFICELINK) + ", " + column(PRO::OWNERLINK) +
                 ") VALUES ('P1', 'Old', 'Old'), ('P9', 'Elsewhere', 'Someone')");
    otherStation("INSERT INTO " + stored(Issues) + " (" + column(issue.id) + ", " + column(issue.sequence) +
                 ", " + column(issue.phaseLink) + ", " + column(issue.owner) + ", " + column(issue.summary) +
                 ") VALUES (1, 100, 'P9', 'Old', 'Mine')");
    openOld(Members);

    call(Member.name(), Issue, "Change");
    EXPECT_EQ(shown(Issue, PRO::PROJECTID), "P9");
    EXPECT_EQ(shown(Issue, OFF::OFFICEID), "Elsewhere");
    leave(Issue, "Cancel");

    // Without a phase the pair is blank, and the project entry, though required, is not checked.
    call(Member.name(), Issue, "Insert");
    EXPECT_EQ(shown(Issue, PRO::PROJECTID), "");
    EXPECT_EQ(shown(Issue, OFF::OFFICEID), "");
    fill(Issue, "2");
    press(Issue, "OK");
    answer(Button::No);
    expectClosed(Issue);
    EXPECT_EQ(count(issue.summary, "2"), 1);
    leave(Member, "OK");
    EXPECT_EQ(count(Phases, "PROJECTID = 'P1' AND OFFICELINK = 'Old'"), 1);
}

TEST_F(FormEngine, ALookupLeavesTheRecordOfAFormFurtherUpWatched) {
    otherStation("INSERT INTO " + stored(People) + " (NAME) VALUES ('Zoe')");
    openOld(Members);
    type(reveal(Member.name(), nameOf(PEO::COMMENTS)), "Mine");
    call(Member.name(), Issue, "Insert");
    fill(Issue, "1");
    type(Issue.name(), nameOf(issue.owner), "Zoe");
    press(Issue, "OK");
    answer(Button::No);
    expectClosed(Issue);

    otherStation("UPDATE " + stored(People) + " SET COMMENTS = 'Theirs' WHERE NAME = 'Old'");
    press(Member, "OK");
    EXPECT_EQ(messageBox().windowTitle(), "Record Was Not Updated");
    answer(Button::Ok);
    EXPECT_EQ(shown(Member, PEO::COMMENTS), "Theirs");
    leave(Member, "Cancel");
    EXPECT_EQ(count(People, "COMMENTS = 'Theirs'"), 1);
}

TEST_F(FormEngine, AMemoTakesAnyScriptUpToItsSizeAndRefusesALongerPasteWhole) {
    openPhase();
    openIssue();
    call(Issue.name(), IssueUpdate, "Insert");
    const Field details = issue.updates.details;
    QString text;
    while (text.size() < 2 * qsizetype{details->width})
        text += "  Grüße, Здравствуйте, 你好, שלום, مرحبا 😀\n";
    text = firstCharacters(text, details->width - 1) + '.';

    auto& memo = *qobject_cast<QPlainTextEdit*>(&reveal(IssueUpdate.name(), nameOf(details)));
    memo.setFocus(Qt::OtherFocusReason);
    QApplication::clipboard()->setText(text);
    key(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo.toPlainText(), text);

    QApplication::clipboard()->setText("x");
    key(memo, Qt::Key_V, Qt::ControlModifier);
    key(memo, Qt::Key_X);
    EXPECT_EQ(memo.toPlainText(), text);

    leave(IssueUpdate, "OK");
    EXPECT_EQ(QString::fromStdString(storedText(details)), text);
}

TEST_F(FormEngine, AMemoIsStoredAsTyped) {
    openPhase();
    openIssue();
    const QString typed = "  Indented\n\n    more, with blanks  \nand the end";
    type(reveal(Issue.name(), nameOf(issue.details)), typed);
    leave(Issue, "OK");
    EXPECT_EQ(QString::fromStdString(storedText(issue.details)), typed);
}

TEST_F(FormEngine, AFormThatCannotSaveSaysWhyAndKeepsWhatWasTyped) {
    start(PhoneTypes.procedure);
    call(PhoneTypes.name, PhoneType, "Insert");
    fill(PhoneType, "old");
    press(PhoneType, "OK");
    EXPECT_EQ(answer(Button::Ok),
              "Adding this record creates a duplicate entry for the key:PHO:keyPhoneType");
    EXPECT_EQ(shown(PhoneType, PHO::PHONETYPE), "old");
    leave(PhoneType, "Cancel");
    EXPECT_EQ(count(phonetypes), 1);
}

TEST_F(FormEngine, ANewProjectNeedsAnIdOfItsOwn) {
    start(Projects.procedure);
    call(Projects.name, AProject, "Insert");
    press(AProject, "OK");
    EXPECT_FALSE(hasMessageBox());
    EXPECT_EQ(window(AProject.name()).focusWidget(), &control(AProject.name(), nameOf(OFF::OFFICEID)));

    fill(AProject, "OLD");
    press(AProject, "OK");
    EXPECT_EQ(answer(Button::Ok), "Adding this record creates a duplicate entry for the key:Office ID Key");
    EXPECT_EQ(shown(AProject, OFF::OFFICEID), "OLD");
    fill(AProject, "New");
    press(AProject, "OK");
    answer(Button::No);
    expectClosed(AProject);
    EXPECT_EQ(count(Project), 2);
}

TEST_F(FormEngine, NumberingThatKeepsFailingAsksAndOpensNoWindowOnCancel) {
    openPhase();
    writes_.failOn("INSERT", Issues);
    call(Phase.name(), Issue, "Insert");
    EXPECT_EQ(messageBox().windowTitle(), "Auto Increment Error");
    answer(Button::Retry);
    answer(Button::Cancel);
    settle();
    EXPECT_FALSE(isOpen(Issue.name()));
    EXPECT_FALSE(hasMessageBox());
    EXPECT_EQ(count(Issues), 0);
}

TEST_F(FormEngine, AChangeThatFailsCanBeRetriedOrGivenUp) {
    openPhase();
    openIssue();
    writes_.failOn("UPDATE", Issues);
    // Without an edit nothing is written, so nothing fails.
    leave(Issue, "OK");

    call(Phase.name(), Issue, "Change");
    type(Issue.name(), nameOf(issue.summary), "2");
    const auto failedAndAsked = [] {
        EXPECT_EQ(messageBox().windowTitle(), "Update Operation Error");
        answer(Button::Ok);
        EXPECT_EQ(messageBox().windowTitle(), "Record Update Error");
    };
    press(Issue, "OK");
    failedAndAsked();
    answer(Button::Cancel);
    EXPECT_EQ(shown(Issue, issue.summary), "2");

    press(Issue, "OK");
    failedAndAsked();
    answer(Button::Yes);
    failedAndAsked();
    answer(Button::No);
    expectClosed(Issue);
    EXPECT_EQ(count(issue.summary, "1"), 1);

    writes_.allowWrites();
    call(Phase.name(), Issue, "Change");
    type(Issue.name(), nameOf(issue.summary), "2");
    leave(Issue, "OK");
    EXPECT_EQ(count(issue.summary, "2"), 1);
}

TEST_F(FormEngine, ADeleteThatFailsCanBeRetriedOrGivenUp) {
    openPhase();
    insert(Phase.name(), Issue, "1");
    writes_.failOn("DELETE", Issues);
    call(Phase.name(), Issue, "Delete");
    answer(Button::Ok);
    for (const Button retry : {Button::Yes, Button::No}) {
        EXPECT_EQ(messageBox().windowTitle(), "Delete Operation Error");
        answer(Button::Ok);
        EXPECT_EQ(messageBox().windowTitle(), "Record Update Error");
        answer(retry);
    }
    EXPECT_FALSE(hasMessageBox());
    EXPECT_EQ(count(Issues), 1);

    writes_.allowWrites();
    call(Phase.name(), Issue, "Delete");
    answer(Button::Ok);
    EXPECT_FALSE(hasMessageBox());
    EXPECT_EQ(count(Issues), 0);
}

TEST_F(FormEngine, AnOwnerThatIsNotAfterTheSelectListStopsTheSave) {
    const std::string tooLong = "Old" + std::string(45, 'x');
    otherStation("INSERT INTO " + stored(People) + " (NAME) VALUES ('" + tooLong + "')");
    openPhase();
    call(Phase.name(), Issue, "Insert");
    fill(Issue, "1");
    type(Issue.name(), nameOf(issue.owner), "Oldx");
    click(Issue.name(), "OK");
    click("SelectPeople", "Close");
    EXPECT_EQ(window(Issue.name()).focusWidget(), &control(Issue.name(), nameOf(issue.owner)));
    EXPECT_FALSE(hasMessageBox());

    click(Issue.name(), "OK");
    click("SelectPeople", "Select");
    EXPECT_EQ(answer(Button::Ok), "The value for ISS:owner_id must be found in the People file.");
    EXPECT_EQ(window(Issue.name()).focusWidget(), &control(Issue.name(), nameOf(issue.owner)));
    EXPECT_EQ(shown(Issue, issue.owner).toStdString(), tooLong.substr(0, 40));
    leave(Issue, "Cancel");
    EXPECT_EQ(count(Issues), 0);
}

// The functional role is the one lookup that OK checks without offering its select list; entering the
// field, or completing an edit of it, offers it.
TEST_F(FormEngine, ABlankRoleStopsOkWithoutASelectList) {
    start(Members.procedure);
    call(Members.name, Member, "Insert");
    type(Member.name(), nameOf(PEO::NAME), "New");
    control(Member.name(), nameOf(PEO::ORGANIZATION)).setFocus();
    settle();
    click("SelectOrganizations", "Select");
    control(Member.name(), nameOf(PEO::FUNCTIONAL_ROLE)).setFocus();
    settle();
    click("selectfunctions", "Close");

    click(Member.name(), "OK");
    EXPECT_FALSE(isOpen("selectfunctions"));
    EXPECT_EQ(answer(Button::Ok), "The value for PEO:Functional_Role must be found in the Functions file.");
    // The focus that goes back to the entry offers the list again.
    click("selectfunctions", "Close");
    EXPECT_EQ(window(Member.name()).focusWidget(), &control(Member.name(), nameOf(PEO::FUNCTIONAL_ROLE)));
    leave(Member, "Cancel");
    EXPECT_EQ(count(People), 1);
}

// Done with an entry whose list the user chose from, they go on to the next; one who closed the list is
// back in the entry, whose value stays for them to mend.
TEST_F(FormEngine, AChoiceInASelectListMovesOnAndClosingTheListStaysInTheEntry) {
    start(Members.procedure);
    call(Members.name, Member, "Insert");
    type(Member.name(), nameOf(PEO::NAME), "New");
    QWidget& organization = control(Member.name(), nameOf(PEO::ORGANIZATION));
    QWidget& role = control(Member.name(), nameOf(PEO::FUNCTIONAL_ROLE));

    // Reaching the blank entry opens its list; so does the blank role after it.
    organization.setFocus();
    settle();
    click("SelectOrganizations", "Select");
    EXPECT_EQ(shown(Member, PEO::ORGANIZATION), "Old");
    click("selectfunctions", "Close");
    EXPECT_EQ(window(Member.name()).focusWidget(), &role);

    // A typed value that is not found opens the list as the user leaves the entry.
    type(organization, "Z");
    role.setFocus();
    settle();
    click("SelectOrganizations", "Close");
    EXPECT_EQ(window(Member.name()).focusWidget(), &organization);
    EXPECT_EQ(shown(Member, PEO::ORGANIZATION), "Z");
    type(organization, "O");
    role.setFocus();
    settle();
    click("SelectOrganizations", "Select");
    EXPECT_EQ(shown(Member, PEO::ORGANIZATION), "Old");
    click("selectfunctions", "Close");
    EXPECT_EQ(window(Member.name()).focusWidget(), &role);
    leave(Member, "Cancel");
}

}  // namespace
