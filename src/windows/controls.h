// The vocabulary in which windows are defined. Each word gives a run of controls; join() strings them
// together.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/definition.h"

namespace windows {

using Controls = std::vector<ui::ControlDefinition>;

[[nodiscard]] Controls join(std::initializer_list<Controls> runs);

inline constexpr std::string_view SheetName = "Sheet";
inline constexpr int EntryHeight = 10;

// What is particular to a field's control.
struct Traits {
    std::string message;
    std::string tip;
    bool required = false;
    bool disabled = false;
};

// The left edges of three buttons side by side, and their top.
struct ButtonRow {
    std::array<int, 3> x;
    int y;
};

// Fills the window inside the usual margin.
[[nodiscard]] Controls sheet(int width, int height);
[[nodiscard]] Controls tab(const std::string& text);
[[nodiscard]] Controls prompt(std::string text, int x, int y);
[[nodiscard]] Controls label(std::string text, int x, int y);
[[nodiscard]] Controls entry(store::Field field, std::string picture, int x, int y, int width,
                             Traits traits = {});
[[nodiscard]] Controls memo(store::Field field, ui::Rect at, bool scrollBar = true, Traits traits = {});
[[nodiscard]] Controls checkBox(store::Field field, std::string text, int x, int y, Traits traits = {});

// Named by its text without the access key's mark.
[[nodiscard]] Controls button(const std::string& text, int x, int y,
                              ui::ButtonRole role = ui::ButtonRole::Plain);

// OK, Cancel and Help.
[[nodiscard]] Controls formButtons(ButtonRow at);
[[nodiscard]] Controls closeAndHelp(int closeX, int helpX, int y);

enum class ScrollBars { None, Vertical, Both };

// Named by the table's label.
[[nodiscard]] Controls list(const store::Table& table, std::string format, ui::Rect at,
                            ScrollBars bars = ScrollBars::Both);

// Insert, Change and Delete for the list of that table.
[[nodiscard]] Controls listButtons(const store::Table& table, ButtonRow at,
                                   ui::ButtonRole change = ui::ButtonRole::Plain);
[[nodiscard]] std::string listButtonName(const store::Table& table, std::string_view action);

// A tab that holds one list and its buttons.
[[nodiscard]] Controls listTab(const std::string& text, const store::Table& table, std::string format,
                               ui::Rect at, ButtonRow buttons);

[[nodiscard]] Controls hidden(Controls controls);
[[nodiscard]] Controls overSheet(Controls controls);

}  // namespace windows
