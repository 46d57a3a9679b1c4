// How a list turns keys, mouse and scroll bar into events.
#include <QKeyEvent>
#include <QScrollBar>
#include <optional>

#include "platform/ui/list_widget.h"

namespace ui {
namespace {

using enum EventKind;

bool withControl(const QKeyEvent& event) {
    return event.modifiers().testFlag(Qt::ControlModifier);
}

// Control turns a page key into a jump to either end, while Home and End jump with or without it.
// An empty result lets keyPressEvent try the key's other meanings.
std::optional<EventKind> moveOf(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Up:
        return LineBackEvent;
    case Qt::Key_Down:
        return LineForwardEvent;
    case Qt::Key_PageUp:
        return withControl(event) ? ListStartEvent : PageBackEvent;
    case Qt::Key_PageDown:
        return withControl(event) ? ListEndEvent : PageForwardEvent;
    case Qt::Key_Home:
        return ListStartEvent;
    case Qt::Key_End:
        return ListEndEvent;
    default:
        return std::nullopt;
    }
}

std::optional<EventKind> moveOf(QAbstractSlider::SliderAction action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return LineBackEvent;
    case QAbstractSlider::SliderSingleStepAdd:
        return LineForwardEvent;
    case QAbstractSlider::SliderPageStepSub:
        return PageBackEvent;
    case QAbstractSlider::SliderPageStepAdd:
        return PageForwardEvent;
    case QAbstractSlider::SliderToMinimum:
        return ListStartEvent;
    case QAbstractSlider::SliderToMaximum:
        return ListEndEvent;
    // A dragged thumb (SliderMove) ends up here, so it raises no move.
    default:
        return std::nullopt;
    }
}

KeyCode hotKeyOf(const QKeyEvent& event) {
    // With Control held, Insert and Delete are no hot keys; both Enter keys count alike.
    if (withControl(event))
        return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter ? KeyCode::CtrlEnter
                                                                             : KeyCode::None;
    if (event.key() == Qt::Key_Insert)
        return KeyCode::Insert;
    return event.key() == Qt::Key_Delete ? KeyCode::Delete : KeyCode::None;
}

// Has to be asked before characterOf, which would take F10 for a function key, Shift or not.
bool asksForMenu(const QKeyEvent& event) {
    return event.key() == Qt::Key_Menu || event.keyCombination() == (Qt::SHIFT | Qt::Key_F10);
}

// Empty for a function key. F1 is left to the window, which shows its help.
std::optional<std::string> characterOf(const QKeyEvent& event) {
    if (withControl(event))
        return std::nullopt;
    // An empty string still raises an event, unlike nullopt, which leaves the key to others.
    if (event.key() >= Qt::Key_F2 && event.key() <= Qt::Key_F35)
        return std::string();
    // Decoded to whole code points, so that a character made of two UTF-16 units is tested as one.
    const QList<uint> typed = event.text().toUcs4();
    if (typed.isEmpty() || !QChar::isPrint(typed.front()) || QChar::isSpace(typed.front()))
        return std::nullopt;
    return event.text().toStdString();
}

}  // namespace

void ListWidget::keyPressEvent(QKeyEvent* event) {
    // Ignored keys travel on to the parent widget, which leaves these combinations to menus and
    // shortcuts.
    if (event->modifiers().testAnyFlags(Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    if (const auto move = moveOf(*event))
        raise(*move);
    else if (event->key() == Qt::Key_Left)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (event->key() == Qt::Key_Right)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else if (asksForMenu(*event))
        raise(SelectionChangedEvent, KeyCode::RightClick);
    else if (const KeyCode key = hotKeyOf(*event); hotKeys_.contains(key))
        raise(HotKeyEvent, key);
    else if (const auto character = characterOf(*event))
        raise_({.kind = HotKeyEvent, .key = KeyCode::Character, .character = *character});
    else
        event->ignore();
}

void ListWidget::mousePressEvent(QMouseEvent* event) {
    // rowAt gives -1 below the last row, so 0 here means that no row was hit.
    const int row = rowAt(event->position().toPoint().y()) + 1;
    const bool forMenu = event->button() == Qt::RightButton;
    // A right click raises its event even below the rows, where it leaves the chosen row alone; a
    // left click there does nothing.
    if (!forMenu && (event->button() != Qt::LeftButton || row == 0))
        return;
    if (row > 0)
        setChosenRow(row);
    raise(SelectionChangedEvent, forMenu ? KeyCode::RightClick : KeyCode::LeftClick);
}

void ListWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const int row = rowAt(event->position().toPoint().y()) + 1;
    const bool onRow = event->button() == Qt::LeftButton && row > 0;
    // Qt sends this in place of the second press. If that press is not the left button's on the
    // chosen row, it is treated as a plain press first, so a quick second right click still raises
    // its event.
    if (!onRow || row != ChosenRow())
        mousePressEvent(event);
    if (onRow && hotKeys_.contains(KeyCode::DoubleClick))
        raise(HotKeyEvent, KeyCode::DoubleClick);
}

// A notch of the wheel is one line; a touchpad gets there in small steps.
void ListWidget::wheelEvent(QWheelEvent* event) {
    const QPoint turn = event->angleDelta();
    // Mostly sideways turns go to Qt, which scrolls the columns.
    if (std::abs(turn.x()) > std::abs(turn.y())) {
        QTableView::wheelEvent(event);
        return;
    }
    constexpr int Notch = QWheelEvent::DefaultDeltasPerStep;
    // What falls short of a notch waits for the next event. At 120 to a notch, three steps of 50
    // raise one LineBackEvent at 150 and leave 30; a following turn of -130 makes -100, which
    // raises nothing yet.
    for (wheelRest_ += turn.y(); wheelRest_ >= Notch; wheelRest_ -= Notch)
        raise(LineBackEvent);
    for (; wheelRest_ <= -Notch; wheelRest_ += Notch)
        raise(LineForwardEvent);
    event->accept();
}

bool ListWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || watched != verticalScrollBar())
        return QTableView::eventFilter(watched, event);
    // Returning true afterwards keeps the bar from moving its own thumb.
    wheelEvent(static_cast<QWheelEvent*>(event));
    return true;
}

// Qt emits actionTriggered after moving the slider position but before taking it over as the
// value, so ScrollThumbPos still gives the old place and the step can be undone.
void ListWidget::takeScrollBarAction(int action) {
    if (const auto move = moveOf(static_cast<QAbstractSlider::SliderAction>(action))) {
        // The thumb stays until the list says where it has got to.
        verticalScrollBar()->setSliderPosition(ScrollThumbPos());
        raise(*move);
    }
}

void ListWidget::raise(EventKind kind, KeyCode key) {
    raise_({.kind = kind, .key = key});
}

}  // namespace ui
