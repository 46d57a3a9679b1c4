// The program's frame as plain data. Places and sizes are in dialog units.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/definition.h"

namespace ui {

// What a menu item or a toolbar button does. The frame's procedure is handed it, and runs it on its own
// thread.
using Command = std::function<void()>;

// A menu when it has items, and a separator when it has no text.
struct MenuItem {
    std::string text;
    Command command;
    std::string message;  // shown in the status bar while the item is highlighted
    std::vector<MenuItem> items;
};

struct ToolbarButton {
    std::string text;
    Command command;
    Rect at;
};

struct ToolbarDefinition {
    int height = 0;
    Colour colour;
    std::vector<ToolbarButton> buttons;
};

// The width of the status zone that takes the room left over, and shows messages after its own text.
inline constexpr int StretchingZone = -1;

struct FrameDefinition {
    std::string name;
    std::string title;
    int width = 0;
    int height = 0;
    std::vector<MenuItem> menus;
    ToolbarDefinition toolbar;
    std::vector<int> statusZones;  // their widths
};

}  // namespace ui
