#include "platform/ui/presses.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cstdint>
#include <limits>

namespace ui {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

std::uint64_t counted = 0;
Press lastPress = NoPress;     // the last one delivered
Press currentPress = NoPress;  // the one being delivered
Press heldKey = NoPress;       // of the last key pressed, which its repeats go on with
Press answering = NoPress;

// The input event of the last press, by what tells it from the next: its kind, its key or button, and the
// desktop's time stamp.
struct Input {
    int kind = QEvent::None;
    int code = 0;
    quint64 timestamp = 0;
    friend bool operator==(const Input&, const Input&) = default;
};
Input lastInput;

// The steady clock less the desktop's time stamps, at its least: what input delivered at once shows. Input
// that waited while the program took none shows more.
std::int64_t stampOffset = std::numeric_limits<std::int64_t>::max();
// The desktop's clock may start again, or be another machine's.
constexpr Milliseconds LongestDelivery = std::chrono::minutes(10);

std::int64_t sinceEpoch(Clock::time_point time) {
    return std::chrono::duration_cast<Milliseconds>(time.time_since_epoch()).count();
}

Clock::time_point madeAt(quint64 timestamp) {
    const Clock::time_point now = Clock::now();
    if (timestamp == 0)
        return now;
    const std::int64_t offset = sinceEpoch(now) - static_cast<std::int64_t>(timestamp);
    if (offset < stampOffset || offset - stampOffset > LongestDelivery.count())
        stampOffset = offset;
    return Clock::time_point(Milliseconds(static_cast<std::int64_t>(timestamp) + stampOffset));
}

Press newPress(Clock::time_point made) {
    lastPress = {.number = ++counted, .madeAt = made};
    return lastPress;
}

// The press that an input event begins, or that it goes on with.
Press pressOf(const QEvent& event) {
    const auto& input = static_cast<const QInputEvent&>(event);
    Input seen{.kind = event.type(), .timestamp = input.timestamp()};
    switch (event.type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        seen = {.kind = QEvent::KeyPress, .code = key.key(), .timestamp = key.timestamp()};
        if (seen == lastInput)
            return lastPress;
        lastInput = seen;
        if (key.isAutoRepeat() && heldKey != NoPress)
            return lastPress = heldKey;
        return heldKey = newPress(madeAt(seen.timestamp));
    }
    case QEvent::MouseButtonPress:
        seen.code = static_cast<int>(static_cast<const QMouseEvent&>(event).button());
        break;
    default:
        break;
    }
    if (seen == lastInput)
        return lastPress;
    lastInput = seen;
    return newPress(madeAt(seen.timestamp));
}

}  // namespace

Press CurrentPress() {
    return currentPress;
}

Press AnsweringPress() {
    return answering;
}

void NoteAnswer() {
    answering = currentPress;
}

Delivering::Delivering(const QObject& receiver, const QEvent& event) : outer_(currentPress) {
    switch (event.type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        currentPress = pressOf(event);
        break;
    case QEvent::Timer:
        // A button that a shortcut pressed clicks a moment later, with that press.
        if (receiver.isWidgetType() && qobject_cast<const QAbstractButton*>(&receiver))
            currentPress = lastPress;
        break;
    case QEvent::Shortcut:  // after its override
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

DeliveringAction::DeliveringAction() : outer_(currentPress) {
    currentPress = newPress(Clock::now());
}

DeliveringAction::~DeliveringAction() {
    currentPress = outer_;
}

}  // namespace ui
