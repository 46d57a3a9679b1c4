// Counting the user's presses as Qt delivers them.
#pragma once

#include <QEvent>

#include "platform/ui/event.h"

namespace ui {

// While it lives, `event` is being delivered to `receiver`. Each key or mouse button pressed and each turn
// of a wheel is a press of its own, counted once however many objects Qt hands it to: a key's shortcut
// override, its shortcut and the key itself, a click to the window and to its widget. A held key's
// repeats, a release, a double click and the click of a button that a shortcut pressed belong to the press
// before them.
class Delivering {
public:
    Delivering(const QObject& receiver, const QEvent& event);
    ~Delivering();
    Delivering(const Delivering&) = delete;
    Delivering& operator=(const Delivering&) = delete;

private:
    Press outer_;
};

// While it lives, a press that came by no input event, as an action of the accessibility bus does, is
// being delivered: made now.
class DeliveringAction {
public:
    DeliveringAction();
    ~DeliveringAction();
    DeliveringAction(const DeliveringAction&) = delete;
    DeliveringAction& operator=(const DeliveringAction&) = delete;

private:
    Press outer_;
};

// A message box or a pop-up menu is answered by the press being delivered.
void NoteAnswer();

}  // namespace ui
