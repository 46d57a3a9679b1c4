// The eight forms of dated updates.
#include "windows/dated_update_forms.h"

#include "items/updateform/update_form.h"

namespace {

using namespace core::kinds;

struct Captions {
    std::string adding;
    std::string changing;
    bool suffix = true;
};

void DatedUpdateForm(const core::ItemKind& kind, const Captions& captions) {
    const core::DatedUpdates& updates = kind.updates;
    items::RunForm({
        .window = windows::datedUpdateForm(updates),
        .table = updates.table,
        .priming = items::Priming{.numbered = {updates.table->primaryKey()}, .dates = {{updates.date}}},
        .addingCaption = captions.adding,
        .changingCaption = captions.changing,
        .captionSuffix = captions.suffix ? std::optional(updates.summary) : std::nullopt,
        .duplicateKeyText = std::string(updates.table->prefix) + ":key_id",
    });
}

}  // namespace

void UpdateUpdate_Action() {
    DatedUpdateForm(action, {"Adding an Action Item Update", "Changing an Action Item Update"});
}

void UpdateUpdate_Documentation() {
    DatedUpdateForm(documentation, {"Adding a Documentation Update", "Changing a Documentation Update"});
}

void UpdateUpdate_Scope() {
    DatedUpdateForm(scopeChange, {"Adding a Scope Change Update", "Changing a Scope Change Update Record"});
}

void UpdateUpdate_Issues() {
    DatedUpdateForm(issue, {"Adding an Issues Update", "Changing an Issues Update"});
}

void UpdateUpdate_status() {
    DatedUpdateForm(statusReport, {.adding = "Adding a Update_status Record",
                                   .changing = "Changing a Update_status Record",
                                   .suffix = false});
}

void UpdateUpdate_Devlp() {
    DatedUpdateForm(developmentLog, {"Adding a Development Log Update", "Changing a Development Log Update"});
}

void UpdateUpdate_notes() {
    DatedUpdateForm(note, {"Adding a Notes Update", "Changing a Notes Update"});
}

void UpdateUpdate_ideas() {
    DatedUpdateForm(idea, {"Adding an Idea Update", "Changing an Idea Update"});
}
