// The window declarations as plain data: what lies where, checked without opening a window.
#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "core/dictionary/families.h"
#include "platform/ui/list_format.h"
#include "windows/attachment_forms.h"
#include "windows/dated_update_forms.h"
#include "windows/item_forms.h"
#include "windows/list_windows.h"
#include "windows/master_view.h"
#include "windows/people_forms.h"
#include "windows/project_forms.h"

namespace {

using ui::ControlDefinition;
using ui::ControlKind;
using ui::Rect;
using ui::WindowDefinition;

std::vector<WindowDefinition> everyWindow() {
    using namespace windows;
    std::vector<WindowDefinition> all{
        masterView(),
        actionForm(),
        noteForm(),
        ideaForm(),
        issueForm(),
        documentationForm(),
        scopeChangeForm(),
        developmentLogForm(),
        statusReportForm(),
        timeEntryForm(),
        projectForm(),
        phaseForm(),
        teamMemberForm(),
        teamMemberPhoneForm(),
        organizationForm(),
        organizationPhoneForm(),
        addressForm(),
        phoneTypeForm(),
        addressTypeForm(),
        timeCategoryForm(),
        functionForm(),
        browseProjects(),
        browsePeople(),
        browseOrganizations(),
        browsePhoneTypes(),
        browseAddressTypes(),
        browseTimeCategories(),
        browseFunctions(),
        selectPeople(),
        selectOrganizations(),
        selectPhoneTypes(),
        selectAddressTypes(),
        selectTimeCategories(),
        selectFunctions(),
    };
    using namespace core::kinds;
    for (const core::ItemKind& kind :
         {action, note, idea, issue, documentation, scopeChange, developmentLog, statusReport}) {
        all.push_back(datedUpdateForm(kind.updates));
        all.push_back(attachmentWindow(*kind.attachments.table));
    }
    for (const store::Table* attachments : {&Blob_Project, &Blob_Phase})
        all.push_back(attachmentWindow(*attachments));
    return all;
}

bool within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Where each control lies: on which tab, if on one.
struct Placed {
    const ControlDefinition* control;
    const ControlDefinition* tab;
};

std::vector<Placed> placed(const WindowDefinition& window) {
    std::vector<Placed> all;
    const ControlDefinition* tab = nullptr;
    for (const ControlDefinition& control : window.controls) {
        if (control.kind == ControlKind::Tab)
            tab = &control;
        else
            all.push_back({&control, control.overSheet ? nullptr : tab});
    }
    return all;
}

std::string nameOf(const ControlDefinition& control) {
    if (control.field)
        return control.field->label();
    return control.name.empty() ? control.text : control.name;
}

TEST(WindowLayout, EveryControlLiesInItsWindowAndThoseOnATabInTheSheet) {
    for (const WindowDefinition& window : everyWindow()) {
        const Rect inside{0, 0, window.width, window.height};
        std::optional<Rect> sheet;
        for (const auto& [control, tab] : placed(window)) {
            EXPECT_TRUE(within(control->at, inside)) << window.name << ": " << nameOf(*control);
            if (control->kind == ControlKind::Sheet)
                sheet = control->at;
            else if (tab && sheet) {
                EXPECT_TRUE(within(control->at, *sheet)) << window.name << ": " << nameOf(*control);
            }
        }
    }
}

TEST(WindowLayout, NoTwoShownControlsOfATabCoverEachOther) {
    const auto sized = [](const ControlDefinition& control) {
        return control.kind != ControlKind::Sheet && control.kind != ControlKind::Panel && !control.hidden &&
               control.at.width > 0 && control.at.height > 0;
    };
    for (const WindowDefinition& window : everyWindow()) {
        const std::vector<Placed> all = placed(window);
        for (auto a = all.begin(); a != all.end(); ++a) {
            for (auto b = a + 1; b != all.end(); ++b) {
                // What lies over the sheet shows with every tab.
                const bool together = a->tab == b->tab || !a->tab || !b->tab;
                if (together && sized(*a->control) && sized(*b->control)) {
                    EXPECT_FALSE(overlap(a->control->at, b->control->at))
                        << window.name << ": " << nameOf(*a->control) << " and " << nameOf(*b->control);
                }
            }
        }
    }
}

// Code and tests find controls by name, and each list reads its columns from its format.
TEST(WindowLayout, EveryNameIsUniqueAndEveryListFormatReads) {
    for (const WindowDefinition& window : everyWindow()) {
        std::set<std::string> names;
        for (const ControlDefinition& control : window.controls) {
            if (!control.name.empty()) {
                EXPECT_TRUE(names.insert(control.name).second) << window.name << ": " << control.name;
            }
            if (control.kind == ControlKind::List) {
                EXPECT_NO_THROW(static_cast<void>(ui::parseListFormat(control.format)))
                    << window.name << ": " << control.name;
            }
        }
    }
}

}  // namespace
