/*
 * Passes each call of a window's procedure on to the part of OpenWindow that does the work: its
 * event queue, the panel with the controls, the border around them, the timer or the input.
 * Control numbers start at 1 and index the definition's controls less one. TheWindow stands for
 * the window itself, and the methods that accept it branch on it before they look up a control.
 */
#include "platform/ui/window.h"

#include <stdexcept>

#include "platform/ui/field_editor.h"
#include "platform/ui/list_widget.h"
#include "platform/ui/open_window.h"
#include "platform/ui/window_input.h"

namespace ui {

Window::Window(const WindowDefinition& definition, RecordSource records)
    : open_(std::make_unique<OpenWindow>(definition, std::move(records))) {}

// Defined here because the header only declares OpenWindow, and unique_ptr needs the whole type to
// delete it.
Window::~Window() = default;

Event Window::NextEvent() {
    return open_->nextEvent();
}

void Window::PostEvent(Event event) {
    open_->events().post(std::move(event));
}

void Window::RefuseEvent() {
    open_->refuseEvent();
}

void Window::StartValidationPass() {
    open_->startValidation();
}

bool Window::ValidationActive() const {
    return open_->isValidating();
}

ControlNumber Window::find(std::string_view name) const {
    // The lowest number wins when several controls match, and a field's label counts as much as a
    // name: a label on control 2 is found before the same name on control 5.
    for (ControlNumber number = 1; number <= GetLastControlNumber(); ++number) {
        const ControlDefinition& control = definition(number);
        if (control.name == name || (control.field && control.field->label() == name))
            return number;
    }
    throw std::logic_error(open_->definition().name + " has no control " + std::string(name));
}

const ControlDefinition& Window::definition(ControlNumber control) const {
    return open_->definition().controls.at(control - 1);
}

ControlNumber Window::GetLastControlNumber() const {
    return static_cast<ControlNumber>(open_->definition().controls.size());
}

void Window::FocusControl(ControlNumber control) {
    open_->focusControl(control);
}

void Window::redraw() {
    for (const Control& control : open_->panel().controls())
        if (control.editor && !control.editor->isEdited())
            open_->display(control);
}

// Displays the control even while its text is being edited, so typed text that is not yet accepted
// is replaced.
void Window::redraw(ControlNumber control) {
    if (control != TheWindow)
        open_->display(open_->panel()[control]);
}

void Window::setCaption(const std::string& caption) {
    // Qt takes "[*]" for a placeholder unless it is doubled.
    open_->border().widget().setWindowTitle(QString::fromStdString(caption).replace("[*]", "[*][*]"));
}

void Window::setHidden(ControlNumber control, bool hidden) {
    open_->panel().setControlHidden(control, hidden);
    // The control just hidden may be the one with the focus, so this must come after the change;
    // the same holds for disabling.
    open_->keepFocusReachable();
}

void Window::setDisabled(ControlNumber control, bool disabled) {
    open_->panel().setControlDisabled(control, disabled);
    open_->keepFocusReachable();
}

void Window::setDefaultButton(ControlNumber button) {
    open_->setDefaultButton(button);
}

void Window::setTimerInterval(std::chrono::milliseconds interval) {
    // Zero or a negative interval stops the timer.
    if (interval > std::chrono::milliseconds::zero())
        open_->timer().start(interval);
    else
        open_->timer().stop();
}

void Window::addHotKey(ControlNumber control, KeyCode key) {
    // TheWindow is ruled out first, since definition() looks only among the controls. A list takes
    // its hot keys itself; for other controls the window's input does.
    if (control != TheWindow && definition(control).kind == ControlKind::List)
        static_cast<ListWidget&>(list(control)).addHotKey(key);
    else
        open_->input().addHotKey(control, key);
}

int Window::GetCurrentChoice(ControlNumber /*sheet*/) const {
    return open_->panel().currentTab();
}

ListControl& Window::list(ControlNumber control) {
    // Throws std::bad_cast when the control's widget is not a list.
    return dynamic_cast<ListWidget&>(*open_->panel()[control].widget);
}

QWidget& Window::container(ControlNumber control) {
    return *open_->panel()[control].widget;
}

Rect Window::GetControlPlacement(ControlNumber control) const {
    return control == TheWindow ? open_->border().placement() : open_->panel().placeOf(control);
}

void Window::SetControlPlacement(ControlNumber control, Rect place) {
    // The border fits the wanted place to the room and the grid, so GetControlPlacement may
    // afterwards answer another place than the one given here.
    if (control == TheWindow)
        open_->border().setPlacement(place);
    else
        open_->panel().setPlace(control, place);
}

bool Window::IsMaximized() const {
    return open_->border().isMaximized();
}

bool Window::IsMinimized() const {
    return open_->border().widget().isMinimized();
}

void Window::setMaximized(bool maximized) {
    open_->border().setMaximized(maximized);
}

}  // namespace ui
