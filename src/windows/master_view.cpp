/*
 * Describes the main window, with projects and phases on the left and a sheet of nine tabs for
 * what belongs to them. masterView places the two left lists, then the sheet, the Overview tab
 * with the project and phase attachments, and eight item tabs built by itemTabs. Each item tab is
 * the same trio of lists, made by itemTab from a kind and its column formats. Every list is paired
 * with hidden buttons for its table, and a new list needs them too if its keys and menu are to
 * have something to press.
 */
#include "windows/master_view.h"

#include "core/dictionary/families.h"
#include "windows/controls.h"

namespace windows {

namespace {

// The lists' keys and pop-up menus press these; they are never seen.
Controls unseenButtons(const store::Table& table) {
    // The empty row leaves the positions at their defaults, which doesn't matter for controls that
    // aren't drawn.
    return hidden(listButtons(table, {}));
}

// The three column strings run items, attachments, updates, while itemTab joins the lists in that
// order too. They are filled by position, so a swap compiles and puts the wrong headings on a
// list.
struct ItemTab {
    const core::ItemKind& kind;
    std::string text;
    std::string itemColumns;
    std::string attachmentColumns;
    std::string updateColumns;
};

// The items get the most room, with the highlighted one's attachments and updates below them.
Controls itemTab(const ItemTab& page) {
    // Both child tables come from the kind, so a tab can't pair one kind's items with another's
    // updates.
    const store::Table& attachments = *page.kind.attachments.table;
    const store::Table& updates = *page.kind.updates.table;
    return join({
        tab(page.text),
        list(*page.kind.table, page.itemColumns, {169, 18, 360, 146}, ScrollBars::Vertical),
        list(attachments, page.attachmentColumns, {169, 170, 140, 89}, ScrollBars::None),
        unseenButtons(attachments),
        unseenButtons(*page.kind.table),
        list(updates, page.updateColumns, {315, 170, 214, 89}, ScrollBars::None),
        unseenButtons(updates),
    });
}

Controls itemTabs() {
    using namespace core::kinds;
    // The order here is the order of the tabs after Overview. A further kind needs only one more
    // itemTab call, as long as its ItemKind names its tables.
    return join({
        itemTab({action, "Action Items",
                 "[80L(2)|*~Project Summary~@s80@50L|*~Assigned To~@s40@]|~Action Items~",
                 "[80L|*I~Description~L(2)@s80@]~Action Item Attachments~",
                 "[50L|I~Update Date~@d2@80L|~Update Summary~@s80@]|~Action Item Update~"}),
        itemTab({note, "Notes", "[80L(2)|*~Note Summary~@s80@50L|*~Owner~@s40@]~Notes~",
                 "[120L(2)I~Description~@s80@]~Note Attachments~",
                 "[50L(2)|I~Update Date~@d2@80L(2)~Update Summary~@s80@]~Updates~"}),
        itemTab({idea, "Ideas", "[80L(2)|*~Idea Summary~@S80@50L(2)|*~Owner~@s40@]|~Ideas~",
                 "[80L(2)I~Description~@s80@]~Idea Attachments~",
                 "[50L(2)|I~Update Date~@d2@80L(2)|~Update Summary~@s80@]~Idea Updates~"}),
        itemTab({issue, "Issues", "[80L|*~Issue Summary~@s80@50L|*~Owner~@s40@]|~Issues~",
                 "[80L(2)|I~Description~@s80@]~Issue Attachments~",
                 "[50L(2)|I~Update Date~@d2@80L(2)|~Update Summary~@s80@]~Issue Updates~"}),
        itemTab({documentation, "Documentation",
                 "[90L|*~Documentation Summary~@s80@50L|*~Owner~@s40@]|~Documentation~",
                 "[80L(2)|I~Description~@s80@]~Documentation Attachments~",
                 "[50L(2)|I~Update Date~@d2@80L(2)|~Update Summary~@s80@]~Documentation Update~"}),
        itemTab({scopeChange, "Scope Changes",
                 "[80L|*~Change Summary~@s80@50L|*~Owner~@s40@]|~Scope Changes~",
                 "[80L(2)I~Description~@s80@]~Scope Change Attachments~",
                 "[50L(2)|I~Update Date~@d2@80L(2)|~Update Summary~@s80@]~Scope Change Update~"}),
        itemTab({developmentLog, "Development Log",
                 "[80L|*~Development Summary~@s80@50L|*~Owner~@s40@]|~Development Log~",
                 "[80L(2)I~Description~@s80@]~Development Attachments~",
                 "[50L(2)|I~Update Date~@d2@80L(2)|~Update Summary~@s80@]~Development Update~"}),
        itemTab({statusReport, "Status Reports",
                 "[80L(2)|*~Status Report Summary~@s80@160L(2)|*~Owner~@s40@]|~Status Reports~",
                 "[320L(2)I~Description~@s80@]~Status Report Attachments~",
                 "[50L|I~Update Date~L(2)@d2@320L|~Summary~L(2)@s80@]|~Status Report Updates~"}),
    });
}

}  // namespace

// The left lists and the Overview lists share rows: projects and their attachments both run from
// 18 to 126, phases and theirs from 132 to 259. The lower lists of the item tabs end at 170 + 89 =
// 259 as well, so moving one edge means moving the others.
ui::WindowDefinition masterView() {
    using enum ScrollBars;
    // The left lists must stay ahead of the sheet to remain visible whichever tab is open. The
    // sheet is written out in place to carry SheetName and its own rectangle. Help, Close and the
    // phase buttons come after the last item tab without being part of its page, which is why they
    // are wrapped in overSheet.
    return {
        .name = "NewView",
        .title = "Browse Projects",
        .width = 541,
        .height = 288,
        .kind = ui::WindowKind::Stretched,
        .controls = join({
            unseenButtons(Project),
            list(Phases, "[320L(2)|*~Phase Description~@S80@?]|~Phases~", {6, 132, 157, 127}, Vertical),
            list(Project, "[80L(2)|*~Project ID~@s30@]|~Projects~", {6, 18, 157, 108}, Vertical),
            {{.kind = ui::ControlKind::Sheet, .name = std::string(SheetName), .at = {0, 0, 535, 288}}},
            tab("Overview"),
            list(Blob_Project, "[80L(2)I~Description~@s80@]~Project Attachments~", {169, 18, 360, 108},
                 Vertical),
            list(Blob_Phase, "[80L(2)|I~Description~@s80@]|~Phase Attachments~", {169, 132, 360, 127},
                 Vertical),
            unseenButtons(Blob_Project),
            unseenButtons(Blob_Phase),
            itemTabs(),
            overSheet(join({
                unseenButtons(Phases),
                button("Help", 445, 263, ui::ButtonRole::Help),
                button("Close", 397, 263, ui::ButtonRole::Cancel),
            })),
        }),
    };
}

}  // namespace windows
