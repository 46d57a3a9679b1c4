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

void DatedUpdateForm(const core::ItemKind& kind, const windows::DatedUpdateWindow& window,
                     const Captions& captions) {
    const core::DatedUpdates& updates = kind.updates;
    items::RunForm({
        .window = windows::datedUpdateForm(updates, window),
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
    DatedUpdateForm(action,
                    {.title = "Update Action Item Updates",
                     .datePrompt = "update date:",
                     .summaryPrompt = "update summary:",
                     .detailsFirst = false},
                    {"Adding an Action Item Update", "Changing an Action Item Update"});
}

void UpdateUpdate_Documentation() {
    DatedUpdateForm(documentation, {.title = "Update Documentation", .detailsTab = "Details"},
                    {"Adding a Documentation Update", "Changing a Documentation Update"});
}

void UpdateUpdate_Scope() {
    DatedUpdateForm(scopeChange, {.title = "Update Scope Updates"},
                    {"Adding a Scope Change Update", "Changing a Scope Change Update Record"});
}

void UpdateUpdate_Issues() {
    DatedUpdateForm(
        issue, {.title = "Update Issues Updates", .detailsTab = "Details", .detailsPrompt = "Update Details"},
        {"Adding an Issues Update", "Changing an Issues Update"});
}

void UpdateUpdate_status() {
    DatedUpdateForm(statusReport,
                    {.title = "Update the Update_status File",
                     .detailsTab = "update_details",
                     .datePrompt = "update date:",
                     .summaryPrompt = "update summary:",
                     .scrollBar = false},
                    {.adding = "Adding a Update_status Record",
                     .changing = "Changing a Update_status Record",
                     .suffix = false});
}

void UpdateUpdate_Devlp() {
    DatedUpdateForm(developmentLog,
                    {.title = "Update Development Log Updates", .detailsPrompt = "Update Details"},
                    {"Adding a Development Log Update", "Changing a Development Log Update"});
}

void UpdateUpdate_notes() {
    DatedUpdateForm(note, {.title = "Update Notes Updates"},
                    {"Adding a Notes Update", "Changing a Notes Update"});
}

void UpdateUpdate_ideas() {
    DatedUpdateForm(idea, {.title = "Update Ideas Updates", .detailsPrompt = "Update Details"},
                    {"Adding an Idea Update", "Changing an Idea Update"});
}
