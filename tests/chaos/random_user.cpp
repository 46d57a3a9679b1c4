#include "chaos/random_user.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <array>
#include <vector>

#include "platform/ui/desktop.h"

namespace {

constexpr std::chrono::milliseconds PatienceWithAMenu{50};

struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;
};

const std::array OtherKeys = {
    Press{Qt::Key_Tab, {}, "\t"},
    Press{Qt::Key_Backtab, Qt::ShiftModifier},
    Press{Qt::Key_Return, {}, "\r"},
    Press{Qt::Key_Escape},
    Press{Qt::Key_Left},
    Press{Qt::Key_Right},
    Press{Qt::Key_Up},
    Press{Qt::Key_Down},
    Press{Qt::Key_PageUp},
    Press{Qt::Key_PageDown},
    Press{Qt::Key_Home},
    Press{Qt::Key_End},
    Press{Qt::Key_Insert},
    Press{Qt::Key_Delete},
    Press{Qt::Key_F1},
    Press{Qt::Key_Apostrophe, Qt::ControlModifier, "'"},
    Press{Qt::Key_Space, {}, " "},
    Press{Qt::Key_Backspace},
    Press{Qt::Key_Menu},
};

// The window that the user sees it in: one inside the frame, or one of the desktop's.
const QWidget* windowOf(const QWidget* widget) {
    while (!widget->isWindow() && !qobject_cast<const QMdiSubWindow*>(widget))
        widget = widget->parentWidget();
    return widget;
}

QString nameOf(const QWidget* widget) {
    const QString name =
        widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName();
    const QWidget* window = windowOf(widget);
    return window == widget ? name : name + " in " + nameOf(window);
}

QString nameOf(const Press& press) {
    return QKeySequence(press.key | press.modifiers).toString();
}

QMainWindow* frame() {
    return ui::workArea() ? qobject_cast<QMainWindow*>(ui::workArea()->window()) : nullptr;
}

// As a user's click on it would.
void bringForward(QWidget& window) {
    if (auto* child = qobject_cast<QMdiSubWindow*>(&window); child && ui::workArea())
        ui::workArea()->setActiveSubWindow(child);
    else
        window.activateWindow();
}

// The widget that a key pressed in that window reaches.
QWidget& keyTarget(QWidget& window) {
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == &window || window.isAncestorOf(focus)))
        return *focus;
    return window.focusWidget() ? *window.focusWidget() : window;
}

void send(QWidget& widget, const Press& press) {
    const QPointer<QWidget> alive(&widget);
    QTest::sendKeyEvent(QTest::Press, &widget, press.key, press.text, press.modifiers);
    if (alive)
        QTest::sendKeyEvent(QTest::Release, &widget, press.key, press.text, press.modifiers);
}

std::vector<QAction*> commands(const QList<QAction*>& actions) {
    std::vector<QAction*> found;
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isEnabled())
            continue;
        if (action->menu()) {
            for (QAction* inner : commands(action->menu()->actions()))
                found.push_back(inner);
        } else {
            found.push_back(action);
        }
    }
    return found;
}

template <class Items>
auto& pick(const Items& items, int index) {
    return *items[static_cast<std::size_t>(index)];
}

}  // namespace

QString RandomUser::act() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return chance(85) ? answerPopup(*popup) : press(*popup);
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // As when the desktop's session ends.
        if (chance(2))
            return closeFrame(true);
        if (qobject_cast<QMessageBox*>(modal) && chance(70))
            return answerModal(*modal);
        return chance(50) ? press(*modal) : chance(90) ? click(*modal) : answerModal(*modal);
    }
    QWidget* window = anyWindow();
    if (!window)
        return "nothing to do";
    // Of a thousand things done where nothing modal is open; the rest close the frame.
    constexpr int Presses = 420, Clicks = 320, Commands = 110, Reshapes = 90, Closes = 56;
    const int roll = below(1000);
    int end = 0;
    const auto within = [&](int share) {
        end += share;
        return roll < end;
    };
    if (within(Presses))
        return press(*window);
    if (within(Clicks))
        return click(*window);
    if (within(Commands))
        return command();
    if (within(Reshapes))
        return reshape(*window);
    if (within(Closes) && window != frame() && window->isEnabled()) {
        window->close();
        return "close " + nameOf(window);
    }
    return closeFrame(false);
}

QString RandomUser::closeSomething() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();  // as a click outside it does
        return "close " + nameOf(popup);
    }
    if (QWidget* modal = QApplication::activeModalWidget())
        return answerModal(*modal);
    if (QMdiArea* area = ui::workArea()) {
        QList<QMdiSubWindow*> open = area->subWindowList(QMdiArea::StackingOrder);
        open.removeIf([](const QWidget* child) { return !child->isVisible() || !child->isEnabled(); });
        if (!open.empty()) {
            open.back()->close();
            return "close " + nameOf(open.back());
        }
    }
    return closeFrame(false);
}

QString RandomUser::answerPopup(QWidget& popup) {
    if (chance(15)) {
        popup.close();  // as a click outside it does
        return "close " + nameOf(&popup);
    }
    auto* menu = qobject_cast<QMenu*>(&popup);
    const std::vector<QAction*> choices = menu ? commands(menu->actions()) : std::vector<QAction*>{};
    if (!menu || choices.empty() || chance(25)) {
        static const std::array keys = {Qt::Key_Escape, Qt::Key_Up, Qt::Key_Down, Qt::Key_Return};
        const Press press{keys[static_cast<std::size_t>(below(std::ssize(keys)))]};
        send(popup, press);
        return nameOf(press) + " on " + nameOf(&popup);
    }
    QAction& chosen = pick(choices, below(std::ssize(choices)));
    menu->setActiveAction(&chosen);
    send(*menu, {Qt::Key_Return, {}, "\r"});
    return "choose " + chosen.text();
}

QString RandomUser::answerModal(QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal); box && chance(80)) {
        const QList<QAbstractButton*> buttons = box->buttons();
        if (buttons.empty())
            return "a box without buttons";
        QAbstractButton& button = pick(buttons, below(std::ssize(buttons)));
        const QString what = "answer " + button.text() + " to " + box->text().left(60);
        QTest::mouseClick(&button, Qt::LeftButton);
        return what;
    }
    if (chance(50)) {
        send(keyTarget(modal), {Qt::Key_Escape});
        return "Esc on " + nameOf(&modal);
    }
    modal.close();
    return "close " + nameOf(&modal);
}

QString RandomUser::press(QWidget& window) {
    bringForward(window);
    Press press;
    const int roll = below(100);
    if (roll < 30) {
        const int letter = below(26);
        press = {Qt::Key(Qt::Key_A + letter), {}, QString(QChar('a' + letter))};
    } else if (roll < 40) {
        const int digit = below(10);
        press = {Qt::Key(Qt::Key_0 + digit), {}, QString(QChar('0' + digit))};
    } else if (roll < 45) {
        press = {Qt::Key(Qt::Key_A + below(26)), Qt::AltModifier};
    } else {
        press = OtherKeys[static_cast<std::size_t>(below(std::ssize(OtherKeys)))];
    }
    QWidget& target = keyTarget(window);
    const QString what = nameOf(press) + " on " + nameOf(&target);
    send(target, press);
    return what;
}

QString RandomUser::click(QWidget& window) {
    bringForward(window);
    QList<QWidget*> candidates = window.findChildren<QWidget*>();
    candidates.removeIf([&window](const QWidget* each) {
        return !each->isVisible() || !each->isEnabled() || windowOf(each) != &window ||
               each->size().isEmpty();
    });
    candidates.push_back(&window);
    // Buttons, tabs and check boxes lead further than the rest, but are few among them.
    QList<QWidget*> buttons = candidates;
    buttons.removeIf([](const QWidget* each) { return !qobject_cast<const QAbstractButton*>(each); });
    if (!buttons.empty() && chance(40))
        candidates = buttons;
    QWidget& target = pick(candidates, below(std::ssize(candidates)));
    const QPoint at(below(std::max(1, target.width())), below(std::max(1, target.height())));
    const QPointer<QWidget> alive(&target);

    const int roll = below(100);
    if (roll < 70) {
        QTest::mousePress(&target, Qt::LeftButton, {}, at);
        if (alive)
            QTest::mouseRelease(&target, Qt::LeftButton, {}, at);
        return "click " + nameOf(&target);
    }
    if (roll < 82) {
        QTest::mouseDClick(&target, Qt::LeftButton, {}, at);
        return "double-click " + nameOf(&target);
    }
    const QString what = "right-click " + nameOf(&target);
    QTest::mousePress(&target, Qt::RightButton, {}, at);
    if (alive)
        QTest::mouseRelease(&target, Qt::RightButton, {}, at);
    if (alive) {
        // A widget of the desktop's own might show its menu and wait inside; this answers it there.
        QTimer patience;
        patience.callOnTimeout([this] {
            if (QWidget* popup = QApplication::activePopupWidget())
                answerPopup(*popup);
        });
        patience.start(PatienceWithAMenu);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target.mapToGlobal(at));
        QApplication::sendEvent(&target, &event);
    }
    return what;
}

QString RandomUser::command() {
    QMainWindow* shown = frame();
    if (!shown)
        return "no frame";
    // Mostly those that open windows, which are few among the reports.
    QList<QAction*> menus = shown->menuBar()->actions();
    if (chance(70))
        menus.removeIf(
            [](const QAction* menu) { return menu->text() == "&Reports" || menu->text() == "&File"; });
    const std::vector<QAction*> choices = commands(menus);
    if (choices.empty())
        return "no command";
    QAction& chosen = pick(choices, below(std::ssize(choices)));
    const QString what = "command " + chosen.text();
    chosen.trigger();
    return what;
}

QString RandomUser::reshape(QWidget& window) {
    const int choice = below(5);
    if (choice == 0) {
        window.showMaximized();
        return "maximize " + nameOf(&window);
    }
    if (choice == 1) {
        window.showMinimized();
        return "minimize " + nameOf(&window);
    }
    // Only a window in its normal state has borders to drag.
    if (choice == 2 || window.isMaximized() || window.isMinimized()) {
        window.showNormal();
        return "restore " + nameOf(&window);
    }
    const QRect room = window.isWindow() || !window.parentWidget() ? window.screen()->availableGeometry()
                                                                   : window.parentWidget()->rect();
    if (choice == 3) {
        window.move(below(std::max(1, room.width() - 40)), below(std::max(1, room.height() - 40)));
        return "move " + nameOf(&window);
    }
    const QSize size(20 + below(room.width()), 20 + below(room.height()));
    window.resize(size);
    return QString("resize %1 to %2 x %3").arg(nameOf(&window)).arg(size.width()).arg(size.height());
}

QString RandomUser::closeFrame(bool evenIfBlocked) {
    QMainWindow* shown = frame();
    if (!shown || (!evenIfBlocked && QApplication::activeModalWidget()))
        return "no frame to close";
    shown->close();
    return evenIfBlocked ? "the desktop closes the frame" : "close the frame";
}

QWidget* RandomUser::anyWindow() {
    std::vector<QWidget*> windows;
    for (QWidget* each : QApplication::topLevelWidgets()) {
        if (each->isVisible() && each->windowType() != Qt::Popup && each->windowType() != Qt::ToolTip)
            windows.push_back(each);
    }
    if (const QMdiArea* area = ui::workArea()) {
        if (QMdiSubWindow* active = area->activeSubWindow(); active && chance(50))
            return active;
        for (QMdiSubWindow* child : area->subWindowList())
            if (child->isVisible())
                windows.push_back(child);
    }
    return windows.empty() ? nullptr : windows[static_cast<std::size_t>(below(std::ssize(windows)))];
}
