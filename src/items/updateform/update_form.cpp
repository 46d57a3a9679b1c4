// UpdateForm: its life from request to answer, saving and deleting.
#include "items/updateform/update_form.h"

#include <map>
#include <tuple>

#include "core/relations/relations.h"
#include "core/warnings.h"
#include "items/updateform/priming.h"
#include "items/updateform/record_words.h"

namespace items {

using core::Outcome;
using core::Response;
using core::ShowWarning;
using core::Warning;
using store::ErrorCode;
using enum ui::EventKind;

namespace {

// The sheet and its first tab come before it.
constexpr ui::ControlNumber FirstControlOnTab = 3;

std::vector<const store::Table*> withTablesOf(const FormDeclaration& form,
                                              std::vector<const store::Table*> tables) {
    tables.push_back(form.table);
    for (const Lookup& lookup : form.lookups)
        tables.push_back(lookup.table);
    return tables;
}

// The record that OK last confirmed in any window of the table's form.
store::Record& RecallCopy(const store::Table& table) {
    static std::map<const store::Table*, store::Record> copies;
    return copies.try_emplace(&table, table).first->second;
}

Outcome underWaitCursor(Outcome (*operation)(const store::Table&), const store::Table& table) {
    const ui::WaitCursor waiting;
    return operation(table);
}

}  // namespace

UpdateForm::UpdateForm(const FormDeclaration& declaration, std::vector<const store::Table*> otherTables)
    : ListProcedure(declaration.window, declaration.lists, withTablesOf(declaration, std::move(otherTables))),
      declaration_(declaration),
      RecordAtOpen_(record()) {}

bool UpdateForm::prepare() {
    core::RememberLinkValues(table());
    if (CallRequest() == core::Request::RequestDelete) {
        DeleteWithConfirm();
        return false;
    }
    return !inserting() || prime();
}

bool UpdateForm::prime() {
    if (!declaration_.priming) {
        unstored_.emplace(table());
        return true;
    }
    record() = RecordAtOpen_;
    primed_.reset();
    if (!PrimeNewRecord(table(), *declaration_.priming))
        return false;
    primed_ = record()[table().primaryField()];
    return true;
}

void UpdateForm::DeleteWithConfirm() {
    if (ShowWarning(Warning::ConfirmDelete) != ui::Button::Ok)
        return;
    while (underWaitCursor(core::DeleteWithRelations, table()) != Outcome::Done) {
        if (ShowWarning(Warning::RetryDelete) != ui::Button::Yes)
            return;
    }
    answer(Response::ResponseDone);
}

void UpdateForm::opened() {
    ListProcedure::opened();
    window().setCaption(caption());
    for (ui::ControlNumber control = 1; control <= window().GetLastControlNumber(); ++control) {
        if (const auto& field = window().definition(control).field; field && field->table == &table())
            window().addHotKey(control, ui::KeyCode::CtrlQuote);
    }
}

std::string UpdateForm::caption() const {
    const std::string& ActionCaption =
        inserting() ? declaration_.addingCaption : declaration_.changingCaption;
    if (!declaration_.captionSuffix)
        return ActionCaption;
    return ActionCaption + "  (" + (inserting() ? "New" : record().text(*declaration_.captionSuffix)) + ")";
}

ui::ControlNumber UpdateForm::firstFocus() const {
    return FirstControlOnTab;
}

void UpdateForm::handle(const ui::Event& event) {
    ListProcedure::handle(event);
    const Lookup* lookup = lookupOf(event.control);
    if (const auto* button = pressedButton(event); button && button->role == ui::ButtonRole::Default)
        window().StartValidationPass();
    else if (event.kind == ValidationDoneEvent)
        save();
    else if (event.kind == HotKeyEvent && event.key == ui::KeyCode::CtrlQuote)
        RecallField(event.control);
    else if (event.kind == ControlActivatedEvent && lookup)
        LookupField(*lookup, event.control);
    else if (event.kind == ControlFocusedEvent && lookup && lookup->onEntry)
        LookupOnEntry(*lookup, event.control);
}

void UpdateForm::save() {
    RecallCopy(table()) = record();
    if (!beforeSave())
        startOver();
    else if (inserting())
        SaveInsertedRecord();
    else
        SaveChangedRecord();
}

void UpdateForm::SaveInsertedRecord() {
    const store::Status status = primed_ ? tableHandle().RewriteRecord() : tableHandle().AddRecord();
    if (status.ok()) {
        finishInsert();
        return;
    }
    if (status.is(ErrorCode::ChangedElsewhereError))
        reloadChangedRecord();
    else if (status.is(ErrorCode::DuplicateKeyError))
        ShowWarning(Warning::DuplicateKey, status, declaration_.duplicateKeyText);
    else
        ShowWarning(Warning::InsertFailed, status);
    startOver();
}

void UpdateForm::finishInsert() {
    primed_.reset();
    unstored_.reset();
    if (!declaration_.offersAnother || ShowWarning(Warning::AddAnother) != ui::Button::Yes) {
        LastAddedPosition_.reset();
        finish();
        return;
    }
    LastAddedPosition_ = tableHandle().GetCurrentPosition();
    overruled_.reset();
    if (prime())
        startOver();
    else
        LeaveProcedure();
}

void UpdateForm::SaveChangedRecord() {
    // After a reload the stored record is no longer the one at open, so even that is a change.
    const bool EditsMade = overruled_ || record() != RecordAtOpen_;
    const store::Record typed = record();
    while (true) {
        const Outcome outcome =
            EditsMade ? underWaitCursor(core::UpdateWithRelations, table()) : Outcome::Done;
        if (outcome == Outcome::Done) {
            finish();
            return;
        }
        if (outcome == Outcome::Reloaded) {
            overruled_ = typed;
            break;
        }
        const ui::Button retry = ShowWarning(Warning::RetryUpdate);
        if (retry == ui::Button::No)
            LeaveProcedure();
        if (retry != ui::Button::Yes)
            break;
    }
    startOver();
}

bool UpdateForm::reloadChangedRecord() {
    const store::Record typed = record();
    const store::Position position = tableHandle().GetCurrentPosition().value();
    ShowWarning(Warning::ChangedElsewhere);
    tableHandle().WatchNextRead();
    if (const store::Status status = tableHandle().RereadAtPosition(position); !status.ok()) {
        core::ShowReadFailure(status, table());
        return false;
    }
    overruled_ = typed;
    return true;
}

void UpdateForm::finish() {
    answer(Response::ResponseDone);
    LeaveProcedure();
}

// Shows the record as the buffer holds it and hands the form back to the user.
void UpdateForm::startOver() {
    window().RefuseEvent();
    RedisplayWindow();
    window().FocusControl(FirstControlOnTab);
}

void UpdateForm::RecallField(ui::ControlNumber control) {
    const auto& field = window().definition(control).field;
    if (!field)
        return;
    const bool isMemo = field == table().memo();
    if (isMemo && !overruled_)
        return;
    record().set(*field, (isMemo ? *overruled_ : RecallCopy(table()))[*field]);
    window().redraw(control);
}

void UpdateForm::closing() {
    UndoOnClose();
    ListProcedure::closing();
}

// A new record that the user gives up is taken back while the form is still there to go back to.
bool UpdateForm::mayLeave() {
    if (!primed_)
        return true;
    if (takeBackPrimedRecord(true) == TakeBack::Kept) {
        startOver();
        return false;
    }
    primed_.reset();
    return true;
}

void UpdateForm::UndoOnClose() {
    if (primed_)
        std::ignore = takeBackPrimedRecord(false);
    if (LastAddedPosition_) {
        answer(Response::ResponseDone);
        if (!tableHandle().RereadAtPosition(*LastAddedPosition_).ok())
            tableHandle().ForgetCurrentRecord();
    }
}

// Another station's write that keeps the record from being taken back is waited out as often as the user
// says Yes, each time once; No leaves the record, and names it; Cancel, Escape or the close box keep it in
// the form, when the form may stay. Any other failure has been reported.
UpdateForm::TakeBack UpdateForm::takeBackPrimedRecord(bool mayKeep) {
    while (underWaitCursor(core::RemovePrimedRecord, table()) == Outcome::Busy) {
        const ui::Button answer = ShowWarning(Warning::RetryDelete);
        if (answer == ui::Button::Yes)
            continue;
        if (answer == ui::Button::No || !mayKeep) {
            const RecordInWords left = inWords(table(), record(), *primed_);
            ShowWarning(Warning::RecordLeft, {}, left.record, left.place);
            return TakeBack::Left;
        }
        return TakeBack::Kept;
    }
    return TakeBack::Done;
}

void RunForm(const FormDeclaration& declaration) {
    UpdateForm(declaration).run();
}

}  // namespace items
