// The phase form, with its lists of the phase's items and attachments.
#include "core/dictionary/families.h"
#include "items/updateform/update_form.h"
#include "windows/project_forms.h"

namespace {

using masterview::ListDeclaration;

// The table is taken from the link field, so a list cannot show one table and be limited by
// another. The range pairs the phase's PRO::PROJECTID with that link, which limits the list to the
// records of the phase on the form.
ListDeclaration phaseList(masterview::SortOrder order, store::Field link, std::vector<store::Field> columns) {
    return {.table = link.table,
            .orders = {order},
            .range = masterview::Range{PRO::PROJECTID, link},
            .columns = std::move(columns)};
}

// The item kinds share one layout of four columns; only the fields differ, and they come from the
// kind. The order is the phase key alone.
ListDeclaration itemList(const core::ItemKind& kind) {
    return phaseList({kind.phaseKey}, kind.phaseLink,
                     {kind.owner, kind.summary, kind.active, kind.createDate});
}

}  // namespace

void UpdatePhases() {
    using namespace core::kinds;
    // The lists mix both helpers: itemList() serves tables described by an ItemKind, phaseList()
    // those that name their own key and columns. As phaseList() takes a single order, the braces
    // around DOC::KEY_PROJECTLINK_AND_SEQUENCE and DOC::STATUS make one order of two parts, not
    // two orders.
    items::RunForm({
        .window = windows::phaseForm(),
        .table = &Phases,
        .priming = items::Priming{.numbered = {PRO::KEYSEQUENCEONLY}, .textId = true},
        .offersAnother = true,
        .addingCaption = "Adding a Phase",
        .changingCaption = "Changing a Phase",
        .captionSuffix = PRO::PROJECTDESCRIPTION,
        .duplicateKeyText = "Project",
        .lookups = {items::teamMemberLookup(PRO::OWNERLINK, "PRO:OwnerLink")},
        .lists =
            {
                phaseList({DOC::KEY_PROJECTLINK_AND_SEQUENCE, DOC::STATUS}, DOC::PROJECT_LINK,
                          {DOC::OWNER_ID, DOC::DOCUMENTATION_SUMMARY, DOC::STATUS, DOC::CREATE_DATE}),
                phaseList({BLO2::KEY_LINK}, BLO2::LINK_TO_PHASE, {BLO2::DESCRIPTION}),
                itemList(scopeChange),
                itemList(issue),
                itemList(statusReport),
                phaseList({DVP::KEY_PROJECT_LINK}, DVP::PROJECT_LINK,
                          {DVP::OWNER_ID, DVP::DEVELOPMENT_SUMMARY, DVP::SEQUENCE_NUMBER, DVP::STATUS,
                           DVP::CREATE_DATE}),
                phaseList({TOD::KEYPROJECTLINK}, TOD::PROJECTLINK,
                          {TOD::ASSIGNEDTOLINK, TOD::PROJECTSUMMARY, TOD::STATUS, TOD::CREATE_DATE,
                           TOD::TARGET_DATE}),
                itemList(idea),
                itemList(note),
            },
    });
}
