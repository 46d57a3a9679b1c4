/*
 * Builds the one definition from which the frame gets its menu bar, toolbar and status zones.
 * Building it runs no command: an item holds a callable, and the event loop in Main calls it once
 * the user chooses the item. Commands that open a window go through start, and reports go through
 * print, which hands them to an external program. Both helpers capture by value, because their
 * callables outlive the call that made them.
 */
#include "core/frame/app_frame.h"

#include "core/procedures.h"
#include "platform/help/help.h"
#include "platform/printing/printer_setup.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/frame.h"
#include "platform/ui/program.h"

namespace core {
namespace {

// The returned command starts a further window thread at every choice and keeps no record of it.
ui::Command start(ProcedureEntry procedure) {
    // A window procedure stays in its own event loop until its window closes, so calling it
    // directly here would stop the frame's clock and menus for that time.
    return [procedure] { ui::StartWindowThread(procedure); };
}

ui::Command print(const std::string& report) {
    return [report] {
        // RunProgram gives back a value only on failure, and that value is the reason shown in the
        // message. For print("report4") the command line is "cwprint krovanta.txr report4 /w", so
        // the spaces around the name matter.
        if (const auto failure = ui::RunProgram("cwprint krovanta.txr " + report + " /w"))
            ui::ShowMessageBox(
                {.caption = "Reports", .text = "The report could not be started.\n" + *failure});
    };
}

// Sets no command, only a text and children. As the children are menu items too, calls nest to
// give submenus, as under Reports.
ui::MenuItem menu(std::string text, std::vector<ui::MenuItem> items, std::string message = {}) {
    return {.text = std::move(text), .message = std::move(message), .items = std::move(items)};
}

// clang-format off
std::vector<ui::MenuItem> menus() {
    const ui::MenuItem separator;
    // Some commands stand in two places, such as report1 and update_functions, so a change to one
    // of them belongs in both.
    return {
        menu("&File", {
            {"P&rint Setup...", printing::showPrinterSetup, "Setup Printer"},
            separator,
            {"E&xit", ui::CloseAction, "Exit this application"},
        }),
        menu("&Reports", {
            menu("Projects", {
                {"Basic Listing of Projects", print("report4")},
                {"Projects and Phases", print("report5")},
                {"Projects and Description of Attachments", print("report6")},
                {"Documentation Details", print("report8")},
                {"Idea Details", print("report9")},
                {"Scope Change Details", print("report10")},
                {"Issue Details", print("report11")},
                {"Status Report Details", print("report12")},
                {"Development Log Details", print("report13")},
                {"Action Item Details", print("report14")},
                {"Note Details", print("report15")},
            }),
            menu("Organizations", {
                {"Organization's People", print("report1")},
                {"Organization Information", print("report3")},
            }),
            menu("&Team Members", {
                {"Alpha Listing", print("report2")},
                {"by Organization", print("report1")},
                {"Listing with Phone Numbers", print("report16")},
                {"by Function Area", print("report17")},
            }),
        }),
        menu("&View", {
            {"&Master View", start(NewView)},
            {"&People View", start(OpenPeople3)},
            {"P&roject View", start(openProjects3)},
            {"&Organizations", start(org3)},
            {"&Functional Areas", start(update_functions)},
        }),
        menu("&Misc.", {
            menu("Support Files", {
                {"&Phone Types", start(updatePhone_Types)},
                {"&Address Types", start(addr_types)},
                {"&Time Categories", start(time_cat)},
                {"&Functional Areas", start(update_functions)},
            }),
        }),
        menu("&Window", {
            {"Cascade Windows", ui::CascadeAction},
        }),
        menu("&Help", {
            {"&Contents", help::showContents, "View the contents of the help file"},
            {"&Search for Help On...", help::showSearch, "Search for help on a subject"},
            {"&How to Use Help", help::showHelpOnHelp, "How to use Windows Help"},
            {"&About Palvorin", start(about)},
        }, "Windows Help"),
    };
}
// clang-format on

std::vector<ui::ToolbarButton> toolbarButtons() {
    // Places are x, y, width and height. The first four buttons step by 60 with a width of 52,
    // which leaves gaps of 8; Exit ends at 305 + 52 = 357, just inside the frame's width of 362.
    return {
        {"Master View", start(NewView), {4, 5, 52, 14}},  {"Projects", start(openProjects3), {64, 5, 52, 14}},
        {"People", start(OpenPeople3), {124, 5, 52, 14}}, {"Orgs", start(org3), {184, 5, 52, 14}},
        {"Exit", ui::CloseAction, {305, 5, 52, 14}},
    };
}

}  // namespace

// The name is also the settings section in which Main keeps the frame's placement, so renaming it
// loses the saved one. showClock addresses the status zones by DateZone and TimeZone, which must
// follow any reordering here.
ui::FrameDefinition appFrame() {
    return {
        .name = "Main",
        .title = "Palvorin Version 1.1",
        .width = 362,
        .height = 215,
        .menus = menus(),
        .toolbar = {.height = 25, .colour = {255, 255, 128}, .buttons = toolbarButtons()},
        .statusZones = {ui::StretchingZone, 80, 120, 45},
    };
}

}  // namespace core
