/*
 * Describes the edit windows for the eight kinds of item and for time entries. Seven of the item
 * forms go through itemForm, which supplies the sheet, the General tab and the closing buttons,
 * while actionForm and timeEntryForm spell out their own frames. Small helpers make the controls
 * the kinds have in common, taking the fields and child tables from the ItemKind. Order in each
 * list matters: controls belong to the tab before them, so General fields must come before
 * detailsTab, updatesTab and attachmentsTab.
 */
#include "windows/item_forms.h"

#include "core/dictionary/families.h"
#include "windows/controls.h"

namespace windows {

using core::ItemKind;
using namespace core::kinds;

namespace {

// Date first, then summary, with the pictures d2 and s80 that datedUpdateForm uses for the same
// two fields. Change a picture in both places or the list and the form will show a value
// differently.
constexpr const char* UpdateColumns = "80R(2)|M~update date~C(0)@d2@80L(2)|M~update summary~L(2)@s80@";
// Ends at 8 + 342 = 350, the width of the sheet, and at 20 + 74 = 94 downwards, just above the
// buttons at 98.
constexpr ui::Rect ChildList{8, 20, 342, 74};
// Three x positions, 49 apart, and the one y they share.
constexpr ButtonRow ChildButtons{{207, 256, 305}, 98};

// Traits given by a caller replace the default as a whole, message included, so scopeChangeForm
// passes its own message along with the tip. The y of 62 is fixed, and forms choose only x.
Controls activeBox(const ItemKind& kind, int x, Traits traits = {.message = "Active?"}) {
    return checkBox(kind.active, "Active?", x, 62, std::move(traits));
}

// Prompt and entry take separate x positions because the prompt's distance from the entry varies:
// 8 and 68 for an idea, 29 and 76 for an issue. Both stay at y 74, so a form must keep that row
// free.
Controls createDate(const ItemKind& kind, int promptX, int x, Traits traits = {}) {
    return join(
        {prompt("Create Date:", promptX, 74), entry(kind.createDate, "d2", x, 74, 104, std::move(traits))});
}

// Disabled, so the form shows the value but the user can't type over it. It has no prompt of its
// own; the forms set it to the right of projectId under a single \"Project/Phase:\" prompt.
Controls phaseId(int x, int y) {
    return entry(PRO::PROJECTID, "S20", x, y, 104, {.message = "Phase ID", .disabled = true});
}

// Also disabled, though marked required as well: the value has to be there but can't be typed in
// this entry.
Controls projectId(int x, int y) {
    return entry(OFF::OFFICEID, "s30", x, y, 104,
                 {.message = "Office ID", .tip = "Enter the Project ID", .required = true, .disabled = true});
}

// Opens a new tab, so whatever follows it in a form no longer lies on General.
Controls detailsTab(const ItemKind& kind, std::string text, int x, bool scrollBar = true,
                    Traits traits = {}) {
    // The width is worked out from x to keep the right edge at 350: x = 68 gives 282, x = 100
    // gives 250. An x of 350 or more would leave no width at all.
    return join({tab("Details"), prompt(std::move(text), 8, 20),
                 memo(kind.details, {x, 20, 350 - x, 92}, scrollBar, std::move(traits))});
}

// Takes the table from the kind, so the same call serves seven forms; actionForm places its
// updates list differently and calls listTab itself.
Controls updatesTab(const ItemKind& kind) {
    return listTab("Updates", *kind.updates.table, UpdateColumns, ChildList, ChildButtons);
}

// The default columns suit all kinds but documentation, which passes its own format string.
Controls attachmentsTab(const ItemKind& kind, std::string columns = "80L(2)|M~Description~L(2)@s80@") {
    return listTab("Attachments", *kind.attachments.table, std::move(columns), ChildList, ChildButtons);
}

// `controls` begin on the General tab.
ui::WindowDefinition itemForm(std::string name, std::string title, int width,
                              std::initializer_list<Controls> controls) {
    // Height, sheet and button positions are fixed here, and only the window's width varies, from
    // 358 for ideas to 388 for status reports. A form needing more height has to build its own
    // definition, as actionForm does.
    return {std::move(name),
            std::move(title),
            width,
            138,
            ui::WindowKind::Resizable,
            join({sheet(350, 112), tab("General"), join(controls), formButtons({{211, 260, 309}, 120})})};
}

}  // namespace

// A line of source is a line of the window.
// clang-format off

ui::WindowDefinition ideaForm() {
    return itemForm("UpdateIdeas", "Update Ideas", 358, {
        prompt("Owner Link:", 8, 20), entry(IDE::OWNERLINK, "s40", 68, 20, 164),
        prompt("&Idea Summary:", 8, 34), entry(IDE::IDEASUMMARY, "S80", 68, 34, 282),
        prompt("Sequence ID:", 8, 48), entry(IDE::SEQUENCE_ID, "n-10.2", 68, 48, 48),
        activeBox(idea, 68),
        createDate(idea, 8, 68),
        detailsTab(idea, "&Idea Details:", 68),
        updatesTab(idea),
        attachmentsTab(idea),
    });
}

// Same positions as ideaForm, with messages added for the sequence and the create date.
ui::WindowDefinition noteForm() {
    return itemForm("UpdateNotes", "Update Notes", 358, {
        prompt("Owner Link:", 8, 20), entry(NOT::OWNERLINK, "s40", 68, 20, 164),
        prompt("&Note Summary:", 8, 34), entry(NOT::NOTESUMMARY, "s80", 68, 34, 282),
        prompt("Sequence:", 8, 48), entry(NOT::SEQUENCE, "n-10.2", 68, 48, 48, {.message = "Sequence"}),
        activeBox(note, 68),
        createDate(note, 8, 68, {.message = "Create Date"}),
        detailsTab(note, "&Note Details:", 68),
        updatesTab(note),
        attachmentsTab(note),
    });
}

// The project entry runs from 76 to 180, its width being 104, and the phase entry starts at 186
// beside it.
ui::WindowDefinition issueForm() {
    return itemForm("UpdateIssues", "Update Issues", 366, {
        prompt("Issue Summary:", 20, 20), entry(ISS::ISSUE_SUMMARY, "s80", 76, 20, 274),
        prompt("owner id:", 40, 34), entry(ISS::OWNER_ID, "s40", 76, 34, 164),
        prompt("Sequence Number:", 8, 48), entry(ISS::SEQUENCE_NUMBER, "n-10.2", 76, 48, 48),
        activeBox(issue, 76),
        createDate(issue, 29, 76),
        phaseId(186, 90), prompt("Project/Phase:", 22, 90), projectId(76, 90),
        detailsTab(issue, "Issue Details:", 76),
        updatesTab(issue),
        attachmentsTab(issue),
    });
}

// The owner, sequence and summary rows run in a different order from issueForm, so the y values
// can't be copied between the two.
ui::WindowDefinition scopeChangeForm() {
    return itemForm("UpdateScope_Changes", "Update Scope Changes", 382, {
        prompt("Owner:", 46, 20),
        entry(SCO::OWNER_ID, "s40", 76, 20, 164,
              {"Select the person that \"owns\" this Scope Change", "Select the owner"}),
        prompt("Sequence Number:", 8, 34),
        entry(SCO::SEQUENCE_NUMBER, "n-10.2", 76, 34, 48,
              {"Provide a sequence number - accept this default or override.", "Enter a sequence number"}),
        prompt("Change Summary:", 12, 48),
        entry(SCO::CHANGE_SUMMARY, "s80", 76, 48, 274,
              {"Provide a short summary of this scope change", "Enter a summary"}),
        activeBox(scopeChange, 76,
                  {"Is this item currently active?  If so, check the box",
                   "Select the box if this item is currently active"}),
        createDate(scopeChange, 29, 76),
        phaseId(185, 91), prompt("Project/Phase:", 22, 91), projectId(76, 91),
        detailsTab(scopeChange, "Change Details:", 76, true,
                   {"Provide details of the scope change", "Enter details of the scope change"}),
        updatesTab(scopeChange),
        attachmentsTab(scopeChange),
    });
}

// Attachments come before updates here, the reverse of the other item forms, and the details memo
// is made without its scroll bar. The owner's caption is a label placed after its entry, not a
// prompt before it.
ui::WindowDefinition statusReportForm() {
    return itemForm("UpdateStatus_Reports", "Update Status Reports", 388, {
        entry(STR::OWNER_ID, "s40", 100, 20, 164), label("Owner", 29, 23),
        prompt("Sequence Number:", 23, 34), entry(STR::SEQUENCE_NUMBER, "n-10.2", 100, 34, 48),
        prompt("Status Report Summary:", 8, 48), entry(STR::STATUS_REPORT_SUMMARY, "s80", 100, 48, 250),
        activeBox(statusReport, 100),
        createDate(statusReport, 44, 100),
        prompt("Project/Phase:", 37, 89), projectId(99, 89), phaseId(207, 89),
        detailsTab(statusReport, "Status Report Details:", 100, false),
        attachmentsTab(statusReport),
        updatesTab(statusReport),
    });
}

// The phase entry appears twice: one shows at 206, and a hidden one shares the position of the
// project entry at 92. Without hidden(), the two would be drawn on top of each other.
ui::WindowDefinition developmentLogForm() {
    return itemForm("UpdateDevelopment_log", "Update Development Log", 372, {
        prompt("Owner:", 60, 20), entry(DVP::OWNER_ID, "s40", 92, 20, 164),
        prompt("Development Summary:", 8, 34), entry(DVP::DEVELOPMENT_SUMMARY, "s80", 92, 34, 258),
        prompt("Sequence Number:", 22, 48), entry(DVP::SEQUENCE_NUMBER, "n-10.2", 92, 48, 48),
        activeBox(developmentLog, 92),
        createDate(developmentLog, 43, 92),
        phaseId(206, 93), hidden(phaseId(92, 93)), prompt("Project/Phase:", 36, 93), projectId(92, 93),
        detailsTab(developmentLog, "Development Details:", 92),
        updatesTab(developmentLog),
        attachmentsTab(developmentLog),
    });
}

// With x = 100 the details memo is 250 wide, as is the summary entry, so both end at 350.
ui::WindowDefinition documentationForm() {
    return itemForm("UpdateDocumentation", "Update Documentation", 367, {
        prompt("Owner:", 66, 20), entry(DOC::OWNER_ID, "s40", 100, 20, 164),
        prompt("Documentation Summary:", 8, 34), entry(DOC::DOCUMENTATION_SUMMARY, "s80", 100, 34, 250),
        prompt("Sequence Number:", 28, 48), entry(DOC::SEQUENCE_NUMBER, "n-10.2", 100, 48, 48),
        activeBox(documentation, 100),
        phaseId(209, 92),
        createDate(documentation, 49, 100),
        prompt("Project/Phase:", 42, 93), projectId(100, 92),
        detailsTab(documentation, "Documentation Details:", 100),
        updatesTab(documentation),
        attachmentsTab(documentation, "80L(2)|MI~Description~@s80@"),
    });
}

// Built without itemForm, whose height is fixed at 138; this window is 187 high and its sheet 161
// instead of 112, 49 more in each case. The room goes to the target date, the percentage and
// taller lists for time entries and updates. attachmentsTab still uses the shorter shared
// rectangle.
ui::WindowDefinition actionForm() {
    return {"UpdateAction", "Update Actions", 358, 187, ui::WindowKind::Resizable, join({
        sheet(350, 161),
        tab("General"),
        prompt("Sequence:", 8, 20), entry(TOD::SEQUENCE, "n-10.2", 80, 20, 48),
        prompt("Assigned To Link:", 8, 34), entry(TOD::ASSIGNEDTOLINK, "s40", 80, 34, 164),
        prompt("&Project Summary:", 8, 48), entry(TOD::PROJECTSUMMARY, "s80", 80, 48, 270),
        activeBox(action, 80),
        createDate(action, 8, 80),
        prompt("Target Date:", 8, 88), entry(TOD::TARGET_DATE, "d2", 80, 88, 104),
        prompt("Percent Complete:", 9, 103), entry(TOD::PERCENT_COMPLETE, "n-6", 79, 103, 39),
        detailsTab(action, "&To Do Details:", 80),
        listTab("Time Entry", TodoTime,
                "64L(2)|M~Time Type~@s15@60D(2)|M~Team Member~C(0)@s50@24D(2)|M~Time~C(0)@n-4.1@",
                {8, 20, 342, 116}, {{206, 255, 304}, 142}),
        listTab("Updates", Update_Action, UpdateColumns, {8, 20, 342, 113}, {{206, 255, 304}, 141}),
        attachmentsTab(action),
        formButtons({{213, 262, 311}, 172}),
    })};
}

// The pictures s15, s50 and n-4.1 are the ones the Time Entry list in actionForm uses for the same
// values, so keep them in step.
ui::WindowDefinition timeEntryForm() {
    return {"UpdateTodoTime", "Update Time Entry", 273, 84, ui::WindowKind::Resizable, join({
        sheet(265, 58),
        tab("General"),
        prompt("Time Type:", 8, 20), entry(TOD1::TIME_TYPE, "s15", 61, 20, 64),
        prompt("Team Member:", 8, 34), entry(TOD1::TEAM_MEMBER, "s50", 61, 34, 110),
        prompt("Time:", 8, 48), entry(TOD1::TIME, "n-4.1", 61, 48, 40), label("Format is XX.X hours", 112, 48),
        formButtons({{126, 175, 224}, 66}),
    })};
}

// clang-format on

}  // namespace windows
