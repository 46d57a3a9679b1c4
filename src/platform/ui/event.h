// What a window's procedure is told.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/definition.h"

namespace ui {

enum class EventKind {
    ControlActivatedEvent,  // a button pressed, a changed entry accepted, or a field's turn in a validation
                            // pass
    SelectionChangedEvent,  // a list's row or a sheet's tab
    LineBackEvent,
    LineForwardEvent,
    PageBackEvent,
    PageForwardEvent,
    ListStartEvent,
    ListEndEvent,
    ThumbReleasedEvent,
    HotKeyEvent,
    TabLeavingEvent,
    InputRejectedEvent,
    ControlFocusedEvent,
    CloseRequestEvent,
    AppClosingEvent,
    WindowShownEvent,
    WindowActivatedEvent,  // after a window of another thread, or another program, was active
    WindowResizedEvent,
    TimerTickEvent,
    ValidationDoneEvent,
};

enum class KeyCode {
    None = 0,
    LeftClick = 1,
    RightClick = 2,
    DoubleClick = 5,
    Insert = 45,
    Delete = 46,
    Character = 48,  // any letter, digit, sign or function key typed on a list
    CtrlEnter = 525,
    CtrlQuote = 734,
};

// One press of the user, counted from 1: what the program hears while Qt delivers it follows from it.
using Press = std::uint64_t;
inline constexpr Press NoPress = 0;

// The press whose delivery is under way, or NoPress.
[[nodiscard]] Press CurrentPress();

// The last press delivered, or NoPress before the first.
[[nodiscard]] Press LastPress();

struct Event {
    EventKind kind;
    ControlNumber control = TheWindow;
    KeyCode key = KeyCode::None;
    std::string character;  // of KeyCode::Character, in UTF-8; empty for a function key
    Press press = NoPress;  // the user's press that it follows from; NoPress for the program's own
};

}  // namespace ui
