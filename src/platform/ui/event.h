// What a window's procedure is told.
#pragma once

#include <chrono>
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

// One press of the user: a key, a mouse button, a wheel's turn or an action of the accessibility bus. What
// the program hears while Qt delivers it follows from it. A burst of input is one press: a held key's
// repeats, a letter typed again and again, a spin of the wheel.
struct Press {
    std::uint64_t number = 0;  // counted from 1
    // When the user made it, on the program's steady clock, as near as the desktop tells: input made while
    // the program took none is delivered later.
    std::chrono::steady_clock::time_point madeAt;

    friend bool operator==(const Press& one, const Press& other) { return one.number == other.number; }
};
inline constexpr Press NoPress{};

// The press whose delivery is under way, or NoPress.
[[nodiscard]] Press CurrentPress();

// The press that answered the last message box or pop-up menu: the key or click that closed it.
[[nodiscard]] Press AnsweringPress();

// A wait for the files ran out, which `waited` had: what the accessibility bus delivered meanwhile is of it.
void NoteWaitRanOut(Press waited);

struct Event {
    EventKind kind;
    ControlNumber control = TheWindow;
    KeyCode key = KeyCode::None;
    std::string character;  // of KeyCode::Character, in UTF-8; empty for a function key
    Press press = NoPress;  // the user's press that it follows from; NoPress for the program's own
};

}  // namespace ui
