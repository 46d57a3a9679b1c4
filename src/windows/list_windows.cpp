/*
 * Defines windows that show one table as a list: browse windows, whose list comes with buttons
 * from listButtons, and select lists, which offer only a choice. Each public function fills in a
 * ListWindow and hands it to browseWindow or selectList, which lay out the controls. browsePeople
 * is assembled by hand because it has an extra button on one tab. In all of them the list is
 * joined before the sheet, and that order has to be kept for it to show on every tab.
 */
#include "windows/list_windows.h"

#include "core/dictionary/dictionary.h"
#include "windows/controls.h"

namespace windows {

using ui::ButtonRole;

namespace {

// Filled by position, so name, title and columns must stay in this order; swapped strings would
// still compile.
struct ListWindow {
    std::string name;
    std::string title;
    // A reference, not a copy: the controls are made for the caller's own table.
    const store::Table& table;
    std::string columns;
    std::vector<std::string> tabs;
};

// The list and its buttons are defined before the sheet, so they lie over it and show on every tab.
Controls sheetOf(const ListWindow& window, int width) {
    // No tabs means no sheet either. Only browsePhoneTypes relies on this.
    if (window.tabs.empty())
        return {};
    // The sheet must come first and the tabs after it, in the order given: {\"By ID\", \"By
    // Name\"} yields the sheet, then By ID, then By Name.
    Controls controls = sheet(width, 162);
    for (const std::string& text : window.tabs)
        controls = join({controls, tab(text)});
    return controls;
}

// List and sheet end together, at 8 + 192 = 200. Select and the three list buttons share the row
// at 148, and Close and Help sit at 170, below the sheet's height of 162.
ui::WindowDefinition browseWindow(const ListWindow& window, ScrollBars bars = ScrollBars::Both) {
    return {window.name,
            window.title,
            208,
            188,
            ui::WindowKind::Resizable,
            join({
                list(window.table, window.columns, {8, 20, 192, 124}, bars),
                button("&Select", 8, 148),
                listButtons(window.table, {{57, 106, 155}, 148}, ButtonRole::Default),
                sheetOf(window, 200),
                closeAndHelp(110, 159, 170),
            })};
}

// Six plain integers set by position. Note that selectX comes before closeX, although Close stands
// further left in the window.
struct SelectLayout {
    int width, listWidth, sheetWidth, selectX, closeX, helpX;
};
// The list starts at 8 in both layouts, so the sheet's width is listWidth + 8: 142 + 8 = 150 here,
// 188 + 8 = 196 in Wide. Change the two together.
constexpr SelectLayout Narrow{158, 142, 150, 105, 60, 109};
constexpr SelectLayout Wide{202, 188, 196, 149, 103, 153};

// Unlike browseWindow it adds no listButtons, so the window has only Select, Close and Help.
ui::WindowDefinition selectList(const ListWindow& window, const SelectLayout& layout = Narrow) {
    return {window.name,
            window.title,
            layout.width,
            188,
            ui::WindowKind::Resizable,
            join({
                list(window.table, window.columns, {8, 20, layout.listWidth, 124}),
                button("&Select", layout.selectX, 148),
                sheetOf(window, layout.sheetWidth),
                closeAndHelp(layout.closeX, layout.helpX, 170),
            })};
}

}  // namespace

// The Organizations button is joined after the By Organization tab and so belongs to that page,
// while the list, Select and the list buttons come before the sheet and stay in view on both tabs.
ui::WindowDefinition browsePeople() {
    Controls organizations = button(OrganizationsButton, 8, 148);
    // button() gives a list of controls, here with the button at its front. Widened to 64 it ends
    // at 72, clear of Select at 98.
    organizations.front().at.width = 64;
    return {"OpenPeople3",
            "Browse Team Members",
            298,
            202,
            ui::WindowKind::Resizable,
            join({
                list(People, "120L(2)|M~Name~@s50@64L(2)|M~Organization~@s15@", {8, 20, 282, 124}),
                button("&Select", 98, 148),
                listButtons(People, {{147, 196, 245}, 148}, ButtonRole::Default),
                sheet(290, 174),
                tab("By Name"),
                tab("By Organization"),
                organizations,
                closeAndHelp(198, 247, 182),
            })};
}

ui::WindowDefinition browseProjects() {
    return browseWindow(
        {"openProjects3", "Browse Projects", Project, "80L(2)|M~Project ID~@s30@", {"By Project ID"}});
}

ui::WindowDefinition browseOrganizations() {
    return browseWindow({"org3",
                         "Browse the Organizations File",
                         Organizations,
                         "64L(2)|M~Organization ID~@s15@80L(2)|M~Organization Name~@s40@",
                         {"By ID", "By Name"}});
}

// The window's name differs from that of the form for one phone type, Updatephonetypes, so don't
// take one for the other. Its list has a vertical scroll bar only.
ui::WindowDefinition browsePhoneTypes() {
    return browseWindow({"updatePhone_Types", "Browse Phone Types", phonetypes, "80L|M~Phone Type~L(2)@s20@"},
                        ScrollBars::Vertical);
}

ui::WindowDefinition browseAddressTypes() {
    return browseWindow({"addr_types",
                         "Browse Address Types",
                         address_types,
                         "80L(2)|M~Address Type~@s20@",
                         {"Record Order"}});
}

ui::WindowDefinition browseTimeCategories() {
    return browseWindow({"time_cat",
                         "Browse the Time_Categories File",
                         Time_Categories,
                         "68L(2)|M~Time Category ID~L(2)@s15@80D(14)|M~Time Category Description~C(0)@s40@",
                         {"Description"}});
}

// The tab is captioned for the id, yet the single column shows the description; selectFunctions
// does the same.
ui::WindowDefinition browseFunctions() {
    return browseWindow({"update_functions",
                         "Browse Functional Areas",
                         Functions,
                         "80L(2)|M~Functional Role Desc~C@s40@",
                         {"Functional ID"}});
}

ui::WindowDefinition selectPeople() {
    return selectList({"SelectPeople",
                       "Select a Team Member",
                       People,
                       "80L(2)|M~Name~L(2)@s50@64L(2)|M~Organization~L(2)@s15@",
                       {"By Name", "By Organization"}});
}

ui::WindowDefinition selectOrganizations() {
    return selectList({"SelectOrganizations",
                       "Select an Organization",
                       Organizations,
                       "80L(2)|M~Organization Name~@s20@",
                       {"By Name"}});
}

ui::WindowDefinition selectPhoneTypes() {
    return selectList({"Selectphonetypes",
                       "Select a Phone Type",
                       phonetypes,
                       "80L(2)|M~Phone Type~L(2)@s20@",
                       {"by Phone Type"}});
}

ui::WindowDefinition selectAddressTypes() {
    return selectList({"Selectaddress_types",
                       "Select an Address Type",
                       address_types,
                       "80L(2)|M~Address Type~@s20@",
                       {"By Record Order"}});
}

// The one select list in the Wide layout, with a list 46 wider than in Narrow.
ui::WindowDefinition selectTimeCategories() {
    return selectList({"SelectTime_Categories",
                       "Select a Time Type",
                       Time_Categories,
                       "68L(2)|M~Time Type~@s15@80L(2)|M~Description~C@s40@",
                       {"Description"}},
                      Wide);
}

ui::WindowDefinition selectFunctions() {
    return selectList({"selectfunctions",
                       "Select Functional Area",
                       Functions,
                       "80L(2)|M~Functional Role Description~C@s40@",
                       {"Functional ID"}});
}

}  // namespace windows
