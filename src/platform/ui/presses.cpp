#include "platform/ui/presses.h"

namespace ui {
namespace {

Press lastPress = NoPress;
Press currentPress = NoPress;

}  // namespace

Press CurrentPress() {
    return currentPress;
}

Press LastPress() {
    return lastPress;
}

Delivering::Delivering(QEvent::Type type) : outer_(currentPress) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        currentPress = ++lastPress;
        break;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:  // after the press that it ends
        currentPress = lastPress;
        break;
    default:
        break;
    }
}

Delivering::~Delivering() {
    currentPress = outer_;
}

}  // namespace ui
