// What counts as one press of the user as Qt hands an event from object to object.
#include "platform/ui/presses.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPushButton>
#include <QWheelEvent>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

ui::Press delivered(QInputEvent& event, quint64 timestamp) {
    event.setTimestamp(timestamp);
    const QObject receiver;
    const ui::Delivering delivering(receiver, event);
    return ui::CurrentPress();
}

ui::Press key(QEvent::Type type, int code, quint64 timestamp, bool repeated = false) {
    QKeyEvent event(type, code, Qt::NoModifier, {}, repeated);
    return delivered(event, timestamp);
}

ui::Press mouse(QEvent::Type type, quint64 timestamp) {
    QMouseEvent event(type, {1, 1}, {1, 1}, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    return delivered(event, timestamp);
}

// A click, pressed and let go.
ui::Press click(quint64 timestamp) {
    const ui::Press pressed = mouse(QEvent::MouseButtonPress, timestamp);
    EXPECT_EQ(mouse(QEvent::MouseButtonRelease, timestamp + 50), pressed);
    return pressed;
}

ui::Press notch(quint64 timestamp) {
    QWheelEvent event({1, 1}, {1, 1}, {}, {0, -QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    return delivered(event, timestamp);
}

// A letter typed: pressed and let go.
ui::Press typed(int code, quint64 timestamp) {
    const ui::Press pressed = key(QEvent::KeyPress, code, timestamp);
    EXPECT_EQ(key(QEvent::KeyRelease, code, timestamp + 40), pressed);
    return pressed;
}

// The press that an action of the accessibility bus on `target` is.
ui::Press assisted(const QWidget& target) {
    const ui::Press outer = ui::CurrentPress();
    ui::Press seen = ui::NoPress;
    EXPECT_TRUE(ui::DoAsPress(target, [&] { seen = ui::CurrentPress(); }));
    EXPECT_EQ(ui::CurrentPress(), outer);
    return seen;
}

// An action of the bus as it reaches the program: posted to it, and done in its turn.
class PostedAction final : public QObject {
public:
    explicit PostedAction(const QWidget& target) : target_(target) {
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }
    ui::Press press = ui::NoPress;

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        press = assisted(target_);
        return true;
    }

private:
    const QWidget& target_;
};

// The application owns the input devices that the events come from. Each test has a desktop whose clock
// starts well after the last one's, as another session's would: what ran before has no say.
class Presses : public testing::Test {
protected:
    // The desktop's time stamp `ms` milliseconds into the test.
    [[nodiscard]] quint64 at(std::int64_t ms) const {
        return static_cast<quint64>(start_) + static_cast<quint64>(ms);
    }

    int argumentCount = 0;
    QApplication application{argumentCount, nullptr};

private:
    static std::int64_t nextStart() {
        static std::int64_t start = 1'000'000;
        return start += std::chrono::milliseconds(std::chrono::hours(1)).count();
    }
    std::int64_t start_ = nextStart();
};

TEST_F(Presses, AKeyIsOnePressHoweverOftenQtHandsItOnUntilItIsLetGo) {
    const ui::Press down = key(QEvent::ShortcutOverride, Qt::Key_Down, at(0));
    EXPECT_NE(down, ui::NoPress);
    EXPECT_EQ(key(QEvent::KeyPress, Qt::Key_Down, at(0)), down);  // to the window
    EXPECT_EQ(key(QEvent::KeyPress, Qt::Key_Down, at(0)), down);  // and to its widget
    EXPECT_EQ(key(QEvent::KeyRelease, Qt::Key_Down, at(60)), down);
    EXPECT_EQ(ui::CurrentPress(), ui::NoPress);

    const ui::Press up = key(QEvent::KeyPress, Qt::Key_Up, at(100));
    EXPECT_NE(up, down);
    const ui::Press clicked = mouse(QEvent::MouseButtonPress, at(1200));
    EXPECT_NE(clicked, up);
    EXPECT_EQ(mouse(QEvent::MouseButtonPress, at(1200)), clicked);  // to the window and to its widget
    EXPECT_EQ(mouse(QEvent::MouseButtonDblClick, at(1200)), clicked);
    EXPECT_EQ(mouse(QEvent::MouseButtonRelease, at(1250)), clicked);
    EXPECT_NE(click(at(1300)), clicked);  // clicks are no burst
}

// Keys and clicks sent to a window have no time stamp: nothing tells a burst, and a release ends its press.
TEST_F(Presses, InputWithoutATimeStampIsAPressForEachKeyAndEachTurn) {
    const ui::Press first = key(QEvent::ShortcutOverride, Qt::Key_Return, 0);
    EXPECT_EQ(key(QEvent::KeyPress, Qt::Key_Return, 0), first);
    EXPECT_EQ(key(QEvent::KeyRelease, Qt::Key_Return, 0), first);
    const ui::Press second = key(QEvent::ShortcutOverride, Qt::Key_Return, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(key(QEvent::KeyPress, Qt::Key_Return, 0), second);
    EXPECT_EQ(key(QEvent::KeyRelease, Qt::Key_Return, 0), second);
    const ui::Press third = typed(Qt::Key_Return, 0);
    EXPECT_NE(third, second);
    // A release may never come, when the press closed the window that it was sent to.
    const ui::Press unreleased = key(QEvent::KeyPress, Qt::Key_Return, 0);
    EXPECT_NE(unreleased, third);
    EXPECT_NE(key(QEvent::ShortcutOverride, Qt::Key_Return, 0), unreleased);
    EXPECT_NE(notch(0), notch(0));
    EXPECT_NE(click(0), click(0));
}

TEST_F(Presses, ABurstIsOnePressForAsLongAsItGoesOn) {
    // Down held 5 s: Qt marks its repeats, or after a blocked main loop hands one on as a fresh press, or as
    // a release and a press at once. The first repeat comes later than any burst's gap, and unmarked.
    const ui::Press held = key(QEvent::KeyPress, Qt::Key_Down, at(0));
    for (int ms = 660; ms < 5000; ms += 40) {
        const bool marked = ms % 120 != 60;
        if (ms % 200 == 0) {
            EXPECT_EQ(key(QEvent::KeyRelease, Qt::Key_Down, at(ms), marked), held) << ms;
        }
        EXPECT_EQ(key(QEvent::KeyPress, Qt::Key_Down, at(ms), marked), held) << ms;
    }
    const ui::Press letGo = key(QEvent::KeyRelease, Qt::Key_Down, at(5000));
    EXPECT_EQ(letGo, held);
    // Another key is a press of its own, even marked as a repeat.
    EXPECT_NE(key(QEvent::KeyPress, Qt::Key_Up, at(5000), true), letGo);
    EXPECT_NE(typed(Qt::Key_Down, at(5600)), held);  // pressed again after a pause

    // 16 letters over 2.4 s; then the same after a pause, and another letter at once.
    const ui::Press letters = typed(Qt::Key_A, at(6000));
    for (int letter = 1; letter < 16; ++letter)
        EXPECT_EQ(typed(Qt::Key_A, at(6000 + 150 * letter)), letters) << letter;
    const ui::Press later = typed(Qt::Key_A, at(9000));
    EXPECT_NE(later, letters);
    EXPECT_NE(typed(Qt::Key_B, at(9100)), later);

    // 20 notches of the wheel over 5 s, and another after a pause.
    const ui::Press spin = notch(at(10'000));
    EXPECT_NE(spin, later);
    for (int turn = 1; turn < 20; ++turn)
        EXPECT_EQ(notch(at(10'000 + 250 * turn)), spin) << turn;
    EXPECT_NE(notch(at(16'000)), spin);
}

// Input that waited while the program took none was made before it was delivered; a desktop's clock that
// falls behind by more than such a wait is estimated afresh, so that its input is not taken for older.
TEST_F(Presses, APressIsMadeWhenTheDesktopSaysItWas) {
    const auto first = Clock::now();
    const ui::Press prompt = click(at(0));
    EXPECT_GE(prompt.madeAt, first - milliseconds(5));
    std::this_thread::sleep_for(milliseconds(300));
    const ui::Press late = click(at(100));
    EXPECT_LT(late.madeAt, Clock::now() - milliseconds(150));
    EXPECT_LT(late.madeAt - prompt.madeAt, milliseconds(150));

    const auto behind = Clock::now() - milliseconds(1);  // the desktop's stamps count whole milliseconds
    EXPECT_GE(click(at(200 - 10'000)).madeAt, behind);
}

TEST_F(Presses, AnActionOfTheAccessibilityBusIsAPressOfItsOwnOrOfThePressUnderWay) {
    QWidget target;
    const auto before = Clock::now();
    const ui::Press own = assisted(target);
    EXPECT_NE(own, ui::NoPress);
    EXPECT_GE(own.madeAt, before);
    EXPECT_NE(assisted(target), own);
    {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        const QObject receiver;
        const ui::Delivering delivering(receiver, event);
        EXPECT_EQ(assisted(target), ui::CurrentPress());
    }

    // What the bus posted before a wait ran out is of the press that waited; what it posted after is not.
    const PostedAction during(target);
    ui::NoteWaitRanOut(own);
    const PostedAction after(target);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(during.press, own);
    EXPECT_NE(after.press, own);
    EXPECT_NE(after.press, ui::NoPress);
}

// As a click, an action reaches no window that is disabled or that a modal window stands in front of.
TEST_F(Presses, AnActionOfTheAccessibilityBusReachesOnlyWhatTakesInput) {
    QWidget target;
    const auto refused = [] { ADD_FAILURE() << "done"; };
    target.setEnabled(false);
    EXPECT_FALSE(ui::DoAsPress(target, refused));
    target.setEnabled(true);
    EXPECT_NE(assisted(target), ui::NoPress);

    QDialog modal;
    auto* button = new QPushButton("OK", &modal);
    modal.setModal(true);
    modal.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    EXPECT_FALSE(ui::DoAsPress(target, refused));
    EXPECT_NE(assisted(*button), ui::NoPress);
}

}  // namespace
