// A window as plain data. Places and sizes are in dialog units.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/store/schema.h"

namespace ui {

// Controls are numbered from 1 in the order of their definition.
using ControlNumber = int;
inline constexpr ControlNumber TheWindow = 0;

// A width or height of 0 asks for the control's natural size.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;

    friend bool operator==(const Colour&, const Colour&) = default;
};

// What is left out is the window's own.
struct Font {
    std::string family;
    int points = 0;
    bool bold = false;
    bool italic = false;
    std::optional<Colour> colour;
};

enum class ControlKind { Sheet, Tab, Prompt, String, Entry, Text, CheckBox, Button, List, Panel, Container };

enum class ButtonRole {
    Plain,
    Default,  // pressed by Enter
    Cancel,   // works whatever the focused entry holds, and does not accept it
    Help,     // likewise, and shows the window's help
};

enum class Bevel { Flat, Raised, Sunken };

struct ControlDefinition {
    ControlKind kind;
    std::string name;  // by which code and tests find it; a control with a field is named by its label
    std::string text;
    Rect at;
    // A control lies on the tab defined last before it, unless it is over the sheet or no tab precedes it.
    bool overSheet = false;
    std::optional<store::Field> field;  // entries, texts and check boxes
    std::string picture;                // entries: "s40", "n-10.2", "d2"
    std::string format;                 // lists: their columns
    ButtonRole role = ButtonRole::Plain;
    std::string message;  // shown in the status bar while the control has the focus
    std::string tip;
    bool required = false;
    bool disabled = false;
    bool hidden = false;
    bool verticalScrollBar = false;
    bool horizontalScrollBar = false;
    bool centred = false;  // strings
    Font font;             // strings
    Bevel bevel = Bevel::Flat;
};

enum class WindowKind {
    Resizable,  // a child of the frame
    Stretched,  // a child of fixed size that opens maximized, its dialog units stretched to fill the frame
    Frameless,  // a child without frame or caption
    Modal,      // a window of its own that blocks the whole program
};

struct WindowDefinition {
    std::string name;  // of its procedure: its help keyword and its section in the settings file
    std::string title;
    int width = 0;
    int height = 0;
    WindowKind kind = WindowKind::Resizable;
    std::vector<ControlDefinition> controls;
};

}  // namespace ui
