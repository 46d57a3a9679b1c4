/*
 * Each function gives a run of control definitions, even for a single control, so that runs of any
 * length can be strung together by join(). Larger runs are built from the smaller ones, and
 * controls tied to a field get their traits through bound(). Functions that change a run take it
 * by value and return it, which lets calls be nested.
 */
#include "windows/controls.h"

#include <utility>

namespace windows {

using ui::ButtonRole;
using ui::ControlKind;

namespace {

// Used for the left and top edge only; the caller chooses a sheet's width and height so that the
// other two margins come out right.
constexpr int Margin = 4;
constexpr int ButtonWidth = 45;
constexpr int ButtonHeight = 14;
constexpr int CheckBoxWidth = 70;
constexpr int CheckBoxHeight = 8;

// Message, tip, required and disabled are overwritten here, so a caller sets them through the
// traits and not in the control it passes.
Controls bound(ui::ControlDefinition control, store::Field field, Traits traits) {
    control.field = field;
    control.message = std::move(traits.message);
    control.tip = std::move(traits.tip);
    control.required = traits.required;
    control.disabled = traits.disabled;
    return {std::move(control)};
}

}  // namespace

// The order of the runs is kept. Controls are copied, since the elements of an initializer list
// cannot be moved from.
Controls join(std::initializer_list<Controls> runs) {
    Controls all;
    for (const Controls& run : runs)
        all.insert(all.end(), run.begin(), run.end());
    return all;
}

Controls sheet(int width, int height) {
    return {
        {.kind = ControlKind::Sheet, .name = std::string(SheetName), .at = {Margin, Margin, width, height}}};
}

Controls tab(const std::string& text) {
    // The suffix keeps the tab's name apart from that of another control with the same text:
    // "General" is named "General tab".
    return {{.kind = ControlKind::Tab, .name = text + " tab", .text = text}};
}

Controls prompt(std::string text, int x, int y) {
    return {{.kind = ControlKind::Prompt, .text = std::move(text), .at = {x, y}}};
}

Controls label(std::string text, int x, int y) {
    return {{.kind = ControlKind::String, .text = std::move(text), .at = {x, y}}};
}

Controls entry(store::Field field, std::string picture, int x, int y, int width, Traits traits) {
    return bound(
        {.kind = ControlKind::Entry, .at = {x, y, width, EntryHeight}, .picture = std::move(picture)}, field,
        std::move(traits));
}

Controls memo(store::Field field, ui::Rect at, bool scrollBar, Traits traits) {
    return bound({.kind = ControlKind::Text, .at = at, .verticalScrollBar = scrollBar}, field,
                 std::move(traits));
}

Controls checkBox(store::Field field, std::string text, int x, int y, Traits traits) {
    return bound(
        {.kind = ControlKind::CheckBox, .text = std::move(text), .at = {x, y, CheckBoxWidth, CheckBoxHeight}},
        field, std::move(traits));
}

Controls button(const std::string& text, int x, int y, ButtonRole role) {
    std::string name = text;
    // The text keeps its mark, from which the access key is worked out, while the name loses it:
    // "&Insert" is named "Insert".
    std::erase(name, '&');
    return {{.kind = ControlKind::Button,
             .name = name,
             .text = text,
             .at = {x, y, ButtonWidth, ButtonHeight},
             .role = role}};
}

Controls formButtons(ButtonRow at) {
    // These buttons serve the whole form and are marked to lie over the sheet; those of
    // listButtons() are not marked.
    return overSheet(join({button("OK", at.x[0], at.y, ButtonRole::Default),
                           button("Cancel", at.x[1], at.y, ButtonRole::Cancel),
                           button("Help", at.x[2], at.y, ButtonRole::Help)}));
}

Controls closeAndHelp(int closeX, int helpX, int y) {
    // Close has the role of Cancel, as such a window has no separate Cancel button.
    return overSheet(
        join({button("Close", closeX, y, ButtonRole::Cancel), button("Help", helpX, y, ButtonRole::Help)}));
}

Controls list(const store::Table& table, std::string format, ui::Rect at, ScrollBars bars) {
    return {{.kind = ControlKind::List,
             .name = std::string(table.label),
             .at = at,
             .format = std::move(format),
             .message = "Browsing Records",
             .verticalScrollBar = bars != ScrollBars::None,
             .horizontalScrollBar = bars == ScrollBars::Both}};
}

Controls listButtons(const store::Table& table, ButtonRow at, ButtonRole change) {
    Controls buttons = join({button("&Insert", at.x[0], at.y), button("&Change", at.x[1], at.y, change),
                             button("&Delete", at.x[2], at.y)});
    // Renamed after button() has taken out the mark, so a table labelled "Notes" gets
    // "Notes.Insert". The label keeps the buttons of several lists in one window apart.
    for (ui::ControlDefinition& each : buttons)
        each.name = listButtonName(table, each.name);
    return buttons;
}

std::string listButtonName(const store::Table& table, std::string_view action) {
    return std::string(table.label).append(".").append(action);
}

Controls listTab(const std::string& text, const store::Table& table, std::string format, ui::Rect at,
                 ButtonRow buttons) {
    // The tab goes before the list and buttons it holds. The list gets both scroll bars and Change
    // a plain role, by the defaults of the two functions.
    return join({tab(text), list(table, std::move(format), at), listButtons(table, buttons)});
}

Controls hidden(Controls controls) {
    for (ui::ControlDefinition& control : controls)
        control.hidden = true;
    return controls;
}

Controls overSheet(Controls controls) {
    for (ui::ControlDefinition& control : controls)
        control.overSheet = true;
    return controls;
}

}  // namespace windows
