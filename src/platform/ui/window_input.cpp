/*
 * Every event bound for a window's border, its panel or a widget inside the panel passes through
 * eventFilter() before the widget gets it. Keys are turned into an Action, a closure that is built
 * first and run later, so that one decision serves both the claiming of a key and the acting on
 * it. Clicks and keys end in calls on the OpenWindow or in hot key events added to its queue.
 * Focus moved by the user comes in through focusArrived(); focus moved by these keys goes out
 * through giveFocus().
 */
#include "platform/ui/window_input.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>

#include "platform/ui/open_window.h"

namespace ui {
namespace {

// Steps are signed so that they can be added to an index; stepFocus() and stepTab() add the count
// before taking the remainder, which keeps a step back from going negative.
constexpr int Forward = 1;
constexpr int Back = -1;

}  // namespace

WindowInput::WindowInput(OpenWindow& window) : window_(window) {
    window.border().widget().installEventFilter(this);
    watch(window.panel());
    if (window.panel().tabCount() < 2)
        return;
    // Only a shortcut gets these keys before the work area, which would change windows.
    for (const auto& [keys, step] : {std::pair("Ctrl+Tab", Forward), std::pair("Ctrl+Shift+Backtab", Back)}) {
        auto* shortcut = new QShortcut(QKeySequence(keys), &window.panel());
        // Windows of the work area share one top-level window. Limiting the shortcut to the panel
        // that holds the focus keeps their equal keys from being ambiguous, in which case Qt would
        // not emit activated().
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { stepTab(step); });
    }
}

// Descends through all child widgets. Children that are no widgets, such as layouts and shortcuts,
// are left out, which is what makes the cast in eventFilter() valid. Watching a widget twice does
// no harm, as Qt keeps a filter only once per object.
void WindowInput::watch(QObject& object) {
    if (!object.isWidgetType())
        return;
    object.installEventFilter(this);
    for (QObject* child : object.children())
        watch(*child);
}

bool WindowInput::eventFilter(QObject* watched, QEvent* event) {
    auto& widget = static_cast<QWidget&>(*watched);
    // exists() has to be asked first, because widget() dereferences a pointer that is null once
    // the work area is gone.
    if (!window_.border().exists() || widget.window() != window_.border().widget().window())
        return false;  // a control's own menu or dialog
    const bool isBorder = &widget == &window_.border().widget();
    switch (event->type()) {
    case QEvent::ChildPolished:  // a container is filled later
        if (!isBorder)
            watch(*static_cast<QChildEvent*>(event)->child());
        return false;
    case QEvent::Close:
        if (isBorder) {
            // The event never closes the border by itself: it is ignored and goes no further, and
            // the OpenWindow is told of the wish instead.
            event->ignore();
            window_.userAskedToClose();
        }
        return isBorder;
    case QEvent::FocusIn:
        focusArrived(widget, *static_cast<QFocusEvent*>(event));
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A filter sees clicks on a disabled widget too, which the widget itself would drop. Such
        // a click brings up the thread's latest window, so the thread must have one on the stack.
        if (!window_.border().widget().isEnabled())
            lastWindowOf(window_.thread())->border().activate();
        else if (isBorder || &widget == &window_.panel())
            mousePressed(*static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::ShortcutOverride:  // the window's keys come before those of the frame's menus
    case QEvent::KeyPress: {
        const Action action =
            widget.isEnabled() ? actionFor(*static_cast<QKeyEvent*>(event), widget) : nullptr;
        if (!action)
            return false;
        // Accepting ShortcutOverride makes Qt deliver the key as a KeyPress instead of triggering
        // a shortcut. The action runs only on that second event: Escape is claimed first and asks
        // to close once.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            action();
        return true;
    }
    default:
        return false;
    }
}

// Qt also moves the focus by itself as windows come and go; the procedure hears nothing of that.
void WindowInput::focusArrived(QWidget& widget, const QFocusEvent& event) {
    window_.border().reveal(widget);
    const ControlNumber control = window_.panel().controlOf(&widget);
    const Qt::FocusReason reason = event.reason();
    // TabFocusReason is not counted here, since giveFocus() has already called userFocused()
    // before the focus moves. OtherFocusReason counts only while the window has a focused control.
    const bool byUser = reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
                        (reason == Qt::OtherFocusReason && window_.focusedControl() != TheWindow);
    if (control != TheWindow && byUser)
        window_.userFocused(control, reason);
    else if (control != window_.focusedControl())
        window_.restoreFocus();
}

void WindowInput::mousePressed(const QMouseEvent& event) {
    // The button is tested before the kind of click, so a double click with the right button is a
    // RightClick.
    const KeyCode key = event.button() == Qt::RightButton             ? KeyCode::RightClick
                        : event.type() == QEvent::MouseButtonDblClick ? KeyCode::DoubleClick
                                                                      : KeyCode::LeftClick;
    if (const Action action = hotKeyAction(TheWindow, key))
        action();
}

WindowInput::Action WindowInput::actionFor(const QKeyEvent& key, QWidget& widget) {
    const ControlNumber control = window_.panel().controlOf(&widget);
    // Without these two, Enter on the keypad and Shift+Tab pass as plain keys below; Shift is read
    // again from the event for Tab.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers == Qt::AltModifier)
        return accessKeyAction(key.key());
    if (modifiers == Qt::ControlModifier && key.key() == Qt::Key_Apostrophe)
        return hotKeyAction(control, KeyCode::CtrlQuote);
    // Ctrl+Tab leaves here unclaimed, and so reaches the shortcut made in the constructor.
    if (modifiers != Qt::NoModifier)
        return {};

    const bool onTabs = control != TheWindow && control == window_.panel().sheetNumber();
    switch (key.key()) {
    case Qt::Key_Escape:
        return [this] { window_.userAskedToClose(); };
    case Qt::Key_F1:
        return [this] { window_.userAskedForHelp(); };
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return enterAction(widget);
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool back = key.key() == Qt::Key_Backtab || key.modifiers().testFlag(Qt::ShiftModifier);
        // The reference to the widget may be captured because eventFilter() runs the action while
        // still handling that widget's event.
        return [this, &widget, back] { stepFocus(widget, back ? Back : Forward); };
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (onTabs)
            return [this, step = key.key() == Qt::Key_Left ? Back : Forward] { stepTab(step); };
        return {};
    default:
        return {};
    }
}

// Enter stays a line break in an editable text. On a button it clicks that button, and everywhere
// else, read-only text included, the window decides.
WindowInput::Action WindowInput::enterAction(QWidget& widget) {
    if (const auto* text = qobject_cast<QPlainTextEdit*>(&widget); text && !text->isReadOnly())
        return {};
    if (auto* button = qobject_cast<QPushButton*>(&widget))
        return [button] { button->click(); };
    return [this] { window_.userPressedEnter(); };
}

WindowInput::Action WindowInput::accessKeyAction(int key) {
    // The mnemonic of "&Insert" is Alt+I. A text without a mark gives an empty sequence, which
    // never equals the pressed one. The first reachable control that matches wins.
    const QKeySequence pressed(Qt::ALT | static_cast<Qt::Key>(key));
    for (const Control& control : window_.panel().controls())
        if (window_.panel().isReachable(control) &&
            QKeySequence::mnemonic(QString::fromStdString(control.definition.text)) == pressed)
            return [this, &control] { useAccessKey(control); };
    return {};
}

WindowInput::Action WindowInput::hotKeyAction(ControlNumber control, KeyCode key) {
    // The control's own hot key goes before the window's, and the event names whichever of them
    // owns the key.
    for (const ControlNumber owner : {control, TheWindow})
        if (hotKeys_.contains({owner, key}))
            return [this, owner, key] {
                window_.events().addInput(Event{EventKind::HotKeyEvent, owner, key});
            };
    return {};
}

void WindowInput::useAccessKey(const Control& control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control.widget)) {
        button->click();
        return;
    }
    const auto* label = qobject_cast<QLabel*>(control.widget);
    // A label passes its access key on to its buddy, the field it describes. If the target has no
    // focus stop, nothing happens.
    const ControlNumber target =
        label && label->buddy() ? window_.panel().controlOf(label->buddy()) : control.number;
    if (const std::vector<QWidget*> stops = window_.panel().focusStops(target); !stops.empty())
        giveFocus(*stops.front());
}

void WindowInput::stepFocus(const QWidget& from, int step) {
    const std::vector<QWidget*> stops = window_.panel().focusStops();
    if (stops.empty())
        return;
    const auto current = std::ranges::find_if(
        stops, [&from](const QWidget* stop) { return stop == &from || stop->isAncestorOf(&from); });
    const auto count = std::ssize(stops);
    // Wraps at both ends: with 5 stops, a step back from index 0 gives (0 - 1 + 5) % 5 = 4. A
    // widget that lies in none of the stops leads to the first one.
    giveFocus(*stops[current == stops.end() ? 0 : (current - stops.begin() + step + count) % count]);
}

void WindowInput::stepTab(int step) {
    window_.userAskedForTab([&panel = window_.panel(), step] {
        // Tabs count from 1, hence the shift down and up again. With 3 tabs, forward from 3 gives
        // (2 + 1 + 3) % 3 + 1 = 1.
        return (panel.currentTab() - 1 + step + panel.tabCount()) % panel.tabCount() + 1;
    });
}

void WindowInput::giveFocus(QWidget& widget) {
    // The window must hear of the control before the focus moves: focusArrived() does not take
    // TabFocusReason for the user's doing, and calls restoreFocus() if the window still names
    // another control.
    window_.userFocused(window_.panel().controlOf(&widget), Qt::TabFocusReason);
    widget.window()->setAttribute(Qt::WA_KeyboardFocusChange);  // styles draw the focus only then
    widget.setFocus(Qt::TabFocusReason);
}

}  // namespace ui
