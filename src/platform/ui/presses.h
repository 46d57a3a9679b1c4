// Counting the user's presses as Qt delivers them.
#pragma once

#include <QEvent>
#include <QWidget>
#include <functional>

#include "platform/ui/event.h"

namespace ui {

// While it lives, `event` is being delivered to `receiver`. Each key or mouse button pressed and each turn
// of a wheel is a press of its own, counted once however many objects Qt hands it to: a key's shortcut
// override, its shortcut and the key itself, a click to the window and to its widget. A release, a double
// click and the click of a button that a shortcut pressed belong to the press before them; a key's press
// ends when it is let go. A burst is one press for as long as it goes on: a held key's repeats, the same key
// pressed again or the wheel turned again, each soon after the one before by the desktop's time stamps.
// Input without a time stamp, as sent to a window, is never of a burst, and a press of it ends with its key
// press whether or not its release comes.
class Delivering {
public:
    Delivering(const QObject& receiver, const QEvent& event);
    ~Delivering();
    Delivering(const Delivering&) = delete;
    Delivering& operator=(const Delivering&) = delete;

private:
    Press outer_;
};

// Does `action` on `target`, which came by no input event, as an action of the accessibility bus comes, as a
// press of the user's: the one being delivered, if any; the press that waited, if it arrived while the
// program waited; else one made now. As a click would, it does nothing and answers false when `target`
// takes no input: it is disabled, or another window is modal.
bool DoAsPress(const QWidget& target, const std::function<void()>& action);

// A message box or a pop-up menu is answered by the press being delivered.
void NoteAnswer();

}  // namespace ui
