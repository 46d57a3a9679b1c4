// What counts as one press of the user as Qt hands an event from object to object.
#include "platform/ui/presses.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <thread>

namespace {

ui::Press delivered(const QEvent& event) {
    const QObject receiver;
    const ui::Delivering delivering(receiver, event);
    return ui::CurrentPress();
}

ui::Press key(QEvent::Type type, int code, quint64 timestamp, bool repeated = false) {
    QKeyEvent event(type, code, Qt::NoModifier, {}, repeated);
    event.setTimestamp(timestamp);
    return delivered(event);
}

ui::Press click(quint64 timestamp) {
    QMouseEvent event(QEvent::MouseButtonPress, {1, 1}, {1, 1}, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    event.setTimestamp(timestamp);
    return delivered(event);
}

// The application owns the input devices that the events come from.
class Presses : public testing::Test {
protected:
    int argumentCount = 0;
    QGuiApplication application{argumentCount, nullptr};
};

TEST_F(Presses, AKeyIsOnePressHoweverOftenQtHandsItOnAndItsRepeatsGoOnWithIt) {
    const ui::Press override = key(QEvent::ShortcutOverride, Qt::Key_Down, 1000);
    EXPECT_NE(override, ui::NoPress);
    EXPECT_EQ(key(QEvent::KeyPress, Qt::Key_Down, 1000), override);  // to the window
    EXPECT_EQ(key(QEvent::KeyPress, Qt::Key_Down, 1000), override);  // and to its widget
    EXPECT_EQ(key(QEvent::KeyPress, Qt::Key_Down, 1040, true), override);
    EXPECT_EQ(key(QEvent::KeyRelease, Qt::Key_Down, 1060), override);
    EXPECT_EQ(ui::CurrentPress(), ui::NoPress);

    const ui::Press next = key(QEvent::KeyPress, Qt::Key_Down, 1100);
    EXPECT_NE(next, override);
    const ui::Press clicked = click(1200);
    EXPECT_NE(clicked, next);
    EXPECT_EQ(click(1200), clicked);
    EXPECT_NE(click(1300), clicked);
}

// Input that waited while the program took none was made before it was delivered.
TEST_F(Presses, APressIsMadeWhenTheDesktopSaysItWas) {
    const auto first = std::chrono::steady_clock::now();
    const ui::Press prompt = click(50'000);
    EXPECT_GE(prompt.madeAt, first - std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const ui::Press late = click(50'010);
    EXPECT_LT(late.madeAt, std::chrono::steady_clock::now() - std::chrono::milliseconds(250));
    EXPECT_LT(late.madeAt - prompt.madeAt, std::chrono::milliseconds(50));

    const ui::DeliveringAction action;
    EXPECT_GE(ui::CurrentPress().madeAt, first + std::chrono::milliseconds(300));
}

}  // namespace
