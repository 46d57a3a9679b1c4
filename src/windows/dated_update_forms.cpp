#include "windows/dated_update_forms.h"

#include "windows/controls.h"

namespace windows {

ui::WindowDefinition datedUpdateForm(const core::DatedUpdates& updates, const DatedUpdateWindow& window) {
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
