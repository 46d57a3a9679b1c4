#include "platform/ui/presses.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <cstdint>
#include <limits>

namespace ui {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// A key pressed again, or a wheel turned again, this soon after its last input goes on with the burst that
// it began: a held key's repeats, a letter typed over and over, a spin of the wheel.
constexpr Milliseconds BurstGap{400};
// Input seems to come this much later than the desktop stamped it only when the desktop's clock has moved,
// for a program that waits for the files 2 s at a time. The clock is then estimated afresh, which dates the
// input as delivered: it waits once more rather than never.
constexpr Milliseconds LongestDelivery{3000};

std::uint64_t counted = 0;
Press lastPress = NoPress;     // the last one delivered
Press currentPress = NoPress;  // the one being delivered
Press answering = NoPress;

// The input of the last press, by what tells it from the next.
struct Input {
    QEvent::Type kind = QEvent::None;
    int code = 0;             // of its key or button
    quint64 timestamp = 0;    // the desktop's, of its latest input; 0 when the desktop gave none
    bool held = false;        // its key or button is down
    bool overriding = false;  // a key's shortcut override, which its key press follows
};
Input lastInput;

// The steady clock less the desktop's time stamps, at its least: what input delivered at once shows. Input
// that waited while the program took none shows more.
std::int64_t stampOffset = std::numeric_limits<std::int64_t>::max();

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

bool withinBurst(quint64 earlier, quint64 later) {
    return earlier != 0 && later >= earlier && later - earlier <= static_cast<quint64>(BurstGap.count());
}

// The press that an input event begins, or that it goes on with. `nested`: it is handed on while another
// input event is being delivered, as a window hands its input to its widget.
Press pressOf(const QEvent& event, bool nested) {
    Input seen{.kind = event.type(), .timestamp = static_cast<const QInputEvent&>(event).timestamp()};
    switch (event.type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        seen.kind = QEvent::KeyPress;
        seen.code = static_cast<const QKeyEvent&>(event).key();
        break;
    case QEvent::MouseButtonPress:
        seen.code = static_cast<int>(static_cast<const QMouseEvent&>(event).button());
        break;
    default:
        break;
    }
    const Clock::time_point made = madeAt(seen.timestamp);
    const bool same = seen.kind == lastInput.kind && seen.code == lastInput.code;
    const bool overridden = lastInput.overriding && event.type() == QEvent::KeyPress;
    // Input without a time stamp was sent to a window, and its release is lost when its press closes that
    // window: it is held only until its key press has come.
    const bool repeated = lastInput.held && seen.timestamp != 0;
    const bool burstable = seen.kind != QEvent::MouseButtonPress;
    const bool goesOn = same && (nested || overridden || repeated ||
                                 (burstable && withinBurst(lastInput.timestamp, seen.timestamp)));
    seen.held = seen.kind != QEvent::Wheel;
    seen.overriding = event.type() == QEvent::ShortcutOverride;
    lastInput = seen;
    return goesOn ? lastPress : newPress(made);
}

// A key or button let go ends its press, which a burst may go on with.
void letGo(const QEvent& event) {
    const auto& input = static_cast<const QInputEvent&>(event);
    const int code = event.type() == QEvent::KeyRelease
                         ? static_cast<const QKeyEvent&>(event).key()
                         : static_cast<int>(static_cast<const QMouseEvent&>(event).button());
    const QEvent::Type pressed =
        event.type() == QEvent::KeyRelease ? QEvent::KeyPress : QEvent::MouseButtonPress;
    if (lastInput.kind == pressed && lastInput.code == code) {
        lastInput.held = false;
        lastInput.timestamp = input.timestamp();
    }
}

// Input that the bus delivered while the program waited, and so took none, is of the press that waited. It
// was posted to the program before the note that the wait ran out.
Press waitedOut = NoPress;

class WaitRanOut final : public QObject {
public:
    using QObject::QObject;
    ~WaitRanOut() override { waitedOut = NoPress; }

    static constexpr QEvent::Type Note = QEvent::User;

protected:
    bool event(QEvent* event) override {
        if (event->type() != Note)
            return QObject::event(event);
        waitedOut = NoPress;
        return true;
    }
};

// Whether input reaches `target`, as a click on it would.
bool takesInput(const QWidget& target) {
    const QWidget* modal = QApplication::activeModalWidget();
    return target.isEnabled() && (!modal || modal == target.window() || modal->isAncestorOf(&target));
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

void NoteWaitRanOut(Press waited) {
    if (!QCoreApplication::instance())
        return;
    static QPointer<WaitRanOut> notes;
    if (!notes)
        notes = new WaitRanOut(QCoreApplication::instance());
    waitedOut = waited;
    QCoreApplication::postEvent(notes, new QEvent(WaitRanOut::Note));
}

Delivering::Delivering(const QObject& receiver, const QEvent& event) : outer_(currentPress) {
    switch (event.type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        currentPress = pressOf(event, outer_ != NoPress);
        break;
    case QEvent::Timer:
        // A button that a shortcut pressed clicks a moment later, with that press.
        if (receiver.isWidgetType() && qobject_cast<const QAbstractButton*>(&receiver))
            currentPress = lastPress;
        break;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
        letGo(event);
        currentPress = lastPress;
        break;
    case QEvent::Shortcut:             // after its override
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

bool DoAsPress(const QWidget& target, const std::function<void()>& action) {
    if (!takesInput(target))
        return false;
    const Press outer = currentPress;
    if (currentPress == NoPress)
        currentPress = waitedOut != NoPress ? waitedOut : newPress(Clock::now());
    action();
    currentPress = outer;
    return true;
}

}  // namespace ui
