/*
 * Builds the form that edits one dated update, giving eight tables the same layout.
 * datedUpdateForm looks up the wording for the table with windowOf, builds a General page and a
 * details page from it, and joins them in the order the table calls for. Fields come from the
 * caller's family, texts from the static list, so the two meet only through the table's address.
 */
#include "windows/dated_update_forms.h"

#include <algorithm>
#include <string>

#include "windows/controls.h"

namespace windows {

namespace {

// What differs between the eight windows.
struct DatedUpdateWindow {
    // Serves as the lookup key, compared by address. The members with defaults may be left out of
    // a row, as Update_Scope does with all but its title.
    const store::Table* table;
    std::string title;
    std::string detailsTab = "Update Details";
    std::string detailsPrompt = "update details:";
    std::string datePrompt = "Update Date:";
    std::string summaryPrompt = "Update Summary:";
    bool detailsFirst = true;
    bool scrollBar = true;
};

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const DatedUpdateWindow& windowOf(const store::Table& updates) {
    static const DatedUpdateWindow windows[] = {
        {.table = &Update_Action,
         .title = "Update Action Item Updates",
         .datePrompt = "update date:",
         .summaryPrompt = "update summary:",
         .detailsFirst = false},
        {.table = &Update_Documentation, .title = "Update Documentation", .detailsTab = "Details"},
        {.table = &Update_Scope, .title = "Update Scope Updates"},
        {.table = &Update_Issues,
         .title = "Update Issues Updates",
         .detailsTab = "Details",
         .detailsPrompt = "Update Details"},
        {.table = &Update_status,
         .title = "Update the Update_status File",
         .detailsTab = "update_details",
         .datePrompt = "update date:",
         .summaryPrompt = "update summary:",
         .scrollBar = false},
        {.table = &Update_Devlp,
         .title = "Update Development Log Updates",
         .detailsPrompt = "Update Details"},
        {.table = &Update_notes, .title = "Update Notes Updates"},
        {.table = &Update_ideas, .title = "Update Ideas Updates", .detailsPrompt = "Update Details"},
    };
    // There is no fallback row: a ninth family needs its own entry above before its form can be
    // built.
    return *std::ranges::find(windows, &updates, &DatedUpdateWindow::table);
}

}  // namespace

ui::WindowDefinition datedUpdateForm(const core::DatedUpdates& updates) {
    const DatedUpdateWindow& window = windowOf(*updates.table);
    const Controls general = join({
        tab("General"),
        prompt(window.datePrompt, 8, 20),
        entry(updates.date, "d2", 72, 20, 104,
              {"Use this field to record the date that this update was provided",
               "Enter the date this update was provided"}),
        prompt(window.summaryPrompt, 8, 34),
        entry(updates.summary, "s80", 72, 34, 278),
    });
    const Controls details = join({
        tab(window.detailsTab),
        prompt(window.detailsPrompt, 8, 20),
        memo(updates.details, {72, 20, 278, 32}, window.scrollBar),
    });
    // Each group starts with its own tab, so swapping whole groups moves a page together with its
    // fields. Update_Action alone puts General first.
    return {"Update" + std::string(updates.table->label),
            window.title,
            358,
            78,
            ui::WindowKind::Resizable,
            join({
                sheet(350, 52),
                window.detailsFirst ? join({details, general}) : join({general, details}),
                formButtons({{211, 260, 309}, 60}),
            })};
}

}  // namespace windows
