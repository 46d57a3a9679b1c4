#include "windows/project_forms.h"

#include "core/dictionary/dictionary.h"
#include "windows/controls.h"

namespace windows {

namespace {

Controls phaseTab(const std::string& text, const store::Table& table, std::string columns) {
    return listTab(text, table, std::move(columns), {8, 30, 342, 74}, {{207, 256, 305}, 108});
}

}  // namespace

// A line of source is a line of the window.
// clang-format off

ui::WindowDefinition projectForm() {
    return {"UpdateProject", "Update Projects", 293, 183, ui::WindowKind::Resizable, join({
        sheet(287, 159),
        tab("General"),
        prompt("Sequence:", 8, 31), entry(OFF::SEQUENCE, "n-10.2", 61, 31, 48),
        prompt("Project ID", 8, 44),
        entry(OFF::OFFICEID, "s30", 61, 44, 124,
              {.message = "Office ID", .tip = "Enter the Project ID", .required = true}),
        listTab("Project Attachments", Blob_Project, "80L(2)|MI~Attachment Description~@s80@",
                {8, 20, 277, 124}, {{143, 193, 241}, 145}),
        listTab("Project Phases", Phases, "80L(2)|M~Owner~@s40@80L(2)|M~Phase Description~@S80@",
                {8, 20, 277, 121}, {{144, 193, 242}, 145}),
        formButtons({{148, 197, 246}, 167}),
    })};
}

ui::WindowDefinition phaseForm() {
    const std::string owner = "80L(2)|M~Owner~@s40@";
    const std::string state = "32R(2)|M~Active?~C(0)@n3@80R(2)|M~Create Date~C(0)@d2@";
    return {"UpdatePhases", "Update Phases", 358, 148, ui::WindowKind::Resizable, join({
        sheet(350, 122),
        tab("General"),
        prompt("Owner:", 43, 42), entry(PRO::OWNERLINK, "s40", 83, 42, 164),
        prompt("Sequence:", 31, 57), entry(PRO::SEQUENCE, "n-10.2", 83, 57, 48),
        prompt("Phase Description:", 7, 70),
        entry(PRO::PROJECTDESCRIPTION, "S80", 83, 70, 266, {.message = "Phase Description"}),
        phaseTab("Documentation", Documentation, owner + "80D(6)|M~Documentation Summary~C(0)@s80@" + state),
        phaseTab("Phase Attachments", Blob_Phase, "80L(2)|M~Description~L(2)@s80@"),
        phaseTab("Scope Changes", Scope_Changes, owner + "80L(2)|M~Change Summary~@s80@" + state),
        phaseTab("Issues", Issues, owner + "80L(2)|M~Issue Summary~@s80@" + state),
        phaseTab("Status Reports", Status_Reports, owner + "80D(6)|M~Status Report Summary~C(0)@s80@" + state),
        phaseTab("Development Log", Development_log,
                 owner + "80L(2)|M~Development Summary~@s80@64D(12)|M~Sequence Number~C(0)@n-10.2@" + state),
        phaseTab("Action", Action,
                 "80L(2)|M~Assigned To~@s40@80L(2)|M~Project Summary~@s80@" + state +
                     "80R(2)|M~Target Date~C(0)@d2@"),
        phaseTab("Ideas", Ideas, owner + "80L(2)|M~Idea Summary~@S80@" + state),
        phaseTab("Notes", Notes, owner + "80L(2)|M~Note Summary~@s80@" + state),
        formButtons({{211, 260, 309}, 130}),
    })};
}

// clang-format on

}  // namespace windows
