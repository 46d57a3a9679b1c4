// The form of a team member, with everything the person owns, and of the person's phones.
#include "core/dictionary/families.h"
#include "items/updateform/update_form.h"
#include "windows/people_forms.h"

namespace {

using masterview::ListDeclaration;
using masterview::Range;

// Builds a list from the owner key alone: it gives the table, the order and the link. The key must
// therefore begin with the field that holds the owner's name; with another field in front, the
// range would compare PEO::NAME with the wrong one.
ListDeclaration ownedList(store::Key ownerKey, std::vector<store::Field> columns,
                          std::optional<store::Field> colouredBy = {}) {
    return {.table = ownerKey.table,
            .orders = {{ownerKey}},
            .range = Range{.parentKey = PEO::NAME, .link = ownerKey.firstField(), .formEntersLink = true},
            .columns = std::move(columns),
            .colouredBy = colouredBy};
}

// Fits the kinds that are shown by summary and creation date; a list with other columns calls
// ownedList itself.
ListDeclaration itemList(const core::ItemKind& kind, std::optional<store::Field> colouredBy = {}) {
    return ownedList(kind.ownerKey, {kind.summary, kind.createDate}, colouredBy);
}

}  // namespace

void UpdatePeople() {
    using namespace core::kinds;
    // All the lists are tied to the person by PEO::NAME, so the owned records hold the name itself
    // and not a number. The phone list is written out because ownedList would set formEntersLink,
    // which this list leaves at its default. The list on TOD::KEYASSIGNEDTOLINK calls ownedList
    // for its third column, the target date, and the PRO list because it has just one. Both
    // lookups act on entry, but the functional role alone turns off selection during OK.
    // Documentation is the one list here that is coloured.
    items::RunForm({
        .window = windows::teamMemberForm(),
        .table = &People,
        .addingCaption = "Adding a Team Member",
        .changingCaption = "Changing a Team Member",
        .captionSuffix = PEO::NAME,
        .duplicateKeyText = "Name",
        .lookups = {{.field = PEO::ORGANIZATION,
                     .table = &Organizations,
                     .selectList = SelectOrganizations,
                     .fieldText = "PEO:Organization",
                     .onEntry = true},
                    {.field = PEO::FUNCTIONAL_ROLE,
                     .table = &Functions,
                     .selectList = selectfunctions,
                     .fieldText = "PEO:Functional_Role",
                     .onEntry = true,
                     .selectsDuringOk = false}},
        .lists =
            {
                itemList(documentation, DOC::STATUS),
                itemList(scopeChange),
                itemList(issue),
                itemList(statusReport),
                itemList(developmentLog),
                {.table = &people_phone,
                 .orders = {{PEO1::KEY_PERSON_LINK}},
                 .range = Range{PEO::NAME, PEO1::PERSON_LINK},
                 .columns = {PEO1::PHONE_NUMBER, PEO1::PHONE_TYPE}},
                itemList(note),
                itemList(idea),
                ownedList(TOD::KEYASSIGNEDTOLINK, {TOD::PROJECTSUMMARY, TOD::CREATE_DATE, TOD::TARGET_DATE}),
                ownedList(PRO::KEYOWNERLINK, {PRO::PROJECTDESCRIPTION}),
            },
    });
}

// Matches the organization's phone form, with its own numbered key and the shared phone type
// lookup. The person's link is not among the lookups.
void Updatepeople_phone() {
    items::RunForm({
        .window = windows::teamMemberPhoneForm(),
        .table = &people_phone,
        .priming = items::Priming{.numbered = {PEO1::KEY_PHONE_ID}},
        .addingCaption = "Adding a Phone Record",
        .changingCaption = "Changing a Phone Record",
        .duplicateKeyText = "PEO1:key_Phone_id",
        .lookups = {items::phoneTypeLookup(PEO1::PHONE_TYPE)},
    });
}
