// Counting the user's presses as Qt delivers them.
#pragma once

#include <QEvent>

#include "platform/ui/event.h"

namespace ui {

// While it lives, an event of `type` is being delivered. Each key or mouse button pressed, each shortcut
// and each turn of a wheel is a press of its own; a release, and a double click, belong to the press
// before them.
class Delivering {
public:
    explicit Delivering(QEvent::Type type);
    ~Delivering();
    Delivering(const Delivering&) = delete;
    Delivering& operator=(const Delivering&) = delete;

private:
    Press outer_;
};

}  // namespace ui
