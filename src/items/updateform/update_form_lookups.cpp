// UpdateForm: entries whose value must be the key of a record of another table.
//
// A form further up the thread may be editing a record of that table, so its buffer is only borrowed.
#include <algorithm>

#include "core/dictionary/dictionary.h"
#include "core/warnings.h"
#include "items/updateform/update_form.h"

namespace items {

using store::ErrorCode;

namespace {

store::Status fetch(const Lookup& lookup, const store::Value& value) {
    store::TableHandle& table = core::Handle(*lookup.table);
    const store::BorrowedBuffer borrowed(table);
    table.RecordBuffer().set(lookup.table->primaryField(), value);
    // A damaged record found by its key holds that key whole: the value is there.
    const store::Status found = table.FetchByKey(lookup.table->primaryKey());
    return found.is(ErrorCode::DamagedRecordError) ? store::Status{} : found;
}

}  // namespace

Lookup teamMemberLookup(store::Field field, std::string fieldText, bool onEntry) {
    return {field, &People, SelectPeople, std::move(fieldText), onEntry};
}

Lookup phoneTypeLookup(store::Field field) {
    return {.field = field,
            .table = &phonetypes,
            .selectList = Selectphonetypes,
            .fieldText = "Type",
            .onEntry = true};
}

const Lookup* UpdateForm::lookupOf(ui::ControlNumber control) {
    if (control == ui::TheWindow)
        return nullptr;
    const auto& field = window().definition(control).field;
    const auto lookup =
        std::ranges::find_if(declaration_.lookups, [&](const Lookup& each) { return each.field == field; });
    return lookup == declaration_.lookups.end() ? nullptr : &*lookup;
}

void UpdateForm::LookupField(const Lookup& lookup, ui::ControlNumber entry) {
    store::Status status = fetch(lookup, record()[lookup.field]);
    bool declined = false;
    if (status.is(ErrorCode::RecordNotFoundError) &&
        (lookup.selectsDuringOk || !window().ValidationActive())) {
        declined = !choose(lookup, entry);
        // The chosen key may have been cut to the entry's width.
        if (!declined)
            status = fetch(lookup, record()[lookup.field]);
    }
    if (status.ok())
        return;

    if (!status.is(ErrorCode::RecordNotFoundError))
        core::ShowReadFailure(status, *lookup.table);
    else if (!declined)
        core::ShowWarning(core::Warning::NotInFile, status, lookup.fieldText, lookup.table->label);
    window().RefuseEvent();
    window().FocusControl(entry);
}

void UpdateForm::LookupOnEntry(const Lookup& lookup, ui::ControlNumber entry) {
    if (fetch(lookup, record()[lookup.field]).is(ErrorCode::RecordNotFoundError))
        choose(lookup, entry);
}

// Opens the select list at the entry's value, and takes the key of the record chosen there. The user, done
// with the entry, goes on to the control after it; one who closed the list is back in the entry.
bool UpdateForm::choose(const Lookup& lookup, ui::ControlNumber entry) {
    store::TableHandle& table = core::Handle(*lookup.table);
    const store::Field key = lookup.table->primaryField();
    const store::BorrowedBuffer borrowed(table);
    table.RecordBuffer().set(key, record()[lookup.field]);
    if (core::Call(lookup.selectList, core::Request::RequestSelect) != core::Response::ResponseDone)
        return false;
    record().set(lookup.field, table.RecordBuffer()[key]);
    window().redraw(entry);
    if (!window().ValidationActive())
        window().FocusControl(entry + 1);
    return true;
}

}  // namespace items
