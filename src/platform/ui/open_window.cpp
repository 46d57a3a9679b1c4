/*
 * Turns what the user does in a window into events that the program fetches one at a time through
 * nextEvent. The first call shows the window; later ones carry on a validation pass, if one is
 * under way, and otherwise ask the queue. Typed text stays in its editor until a queued step
 * accepts it into the record, so fields are queued ahead of the click or tab change that relies on
 * them. Steps whose outcome depends on earlier input are queued as functions, not as finished
 * events. focused_ holds where the focus belongs, and reportedFocus_ the control last reported to
 * the program.
 */
#include "platform/ui/open_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_editor.h"
#include "platform/ui/window_input.h"

namespace ui {
namespace {

// As Tab does, so that what is typed next replaces the entry's text.
void selectWhole(QWidget* stop) {
    // Stops that are not line edits are left as they are.
    if (auto* entry = qobject_cast<QLineEdit*>(stop))
        entry->selectAll();
}

}  // namespace

using enum EventKind;

// lastWindowOf has to run before addToStack at the end, so that it finds the window beneath and
// not this one.
OpenWindow::OpenWindow(const WindowDefinition& definition, RecordSource records)
    : definition_(definition),
      records_(std::move(records)),
      caller_(lastWindowOf(thread_)),
      panel_(new ControlPanel(definition, listener())),
      border_(definition, panel_, caller_ ? &caller_->border_ : nullptr, [this] { activated(); }),
      input_(std::make_unique<WindowInput>(*this)),
      reportedSize_(panel_->size()) {
    for (const Control& control : panel_->controls()) {
        display(control);
        if (control.definition.role == ButtonRole::Default)
            setDefaultButton(control.number);
    }
    // timer_ is the context object of this connection and the next, so both end with the window
    // whose `this` they capture.
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { events_.postOnce(TimerTickEvent); });
    QObject::connect(
        qApp, &QApplication::applicationStateChanged, &timer_, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive && shown_ && border_.exists() && border_.isCurrent())
                events_.postOnce(WindowActivatedEvent, CurrentPress());
        });
    // The caller takes no input while this window lives; the destructor enables it again.
    if (caller_)
        caller_->border_.widget().setEnabled(false);
    addToStack(*this);
}

OpenWindow::~OpenWindow() {
    // Cleared first, since activated, resized and restoreFocus do nothing once it is false, and
    // tearing down may still call them.
    shown_ = false;
    input_.reset();
    removeFromStack(*this);
    if (!border_.exists())
        return;
    showStatusMessage({});
    // The caller takes over before this window goes, or the work area would choose another.
    if (caller_) {
        // Enabled before it is activated, as a disabled window cannot take the focus. A caller not
        // yet shown sets its focus in its own show.
        caller_->border_.widget().setEnabled(true);
        if (caller_->shown_) {
            caller_->border_.activate();
            caller_->takeFocusBack();
        }
    }
}

ControlPanel::Listener OpenWindow::listener() {
    return {.clicked = [this](const Control& control) { clicked(control); },
            .tabClicked = [this](int tab) { userAskedForTab([tab] { return tab; }); },
            .listEvent = [this](Event event) { events_.addInput(std::move(event)); },
            .resized = [this] { resized(); }};
}

Event OpenWindow::nextEvent() {
    if (!shown_) {
        show();
        return {WindowShownEvent};
    }
    // A control with nothing to report gives no event, and the loop goes on to the next. The
    // position stays in nextToValidate_ between calls, so a pass is spread over several of them.
    while (isValidating())
        if (std::optional<Event> event = validateNext())
            return *event;
    return events_.next();
}

void OpenWindow::show() {
    // The constructor filled the fields already, but the program may have changed the records
    // before its first nextEvent.
    for (const Control& control : panel_->controls())
        display(control);
    noteActivation(*this);
    border_.show();
    // Set after border_.show, so that the activation which showing causes is not reported, and
    // before the next two calls, which would return at once without it.
    shown_ = true;
    resized();
    restoreFocus();
}

void OpenWindow::activated() {
    if (!shown_)
        return;
    // A click into the window follows from the press that brought it to the front; a window that comes to
    // the front as another closes is the program's own move.
    if (noteActivation(*this))
        events_.postOnce(WindowActivatedEvent, CurrentPress());
    restoreFocus();
}

void OpenWindow::resized() {
    // A minimized window's size is not one to report, and a notice that leaves the size as last
    // reported raises nothing.
    if (!shown_ || border_.widget().isMinimized() || panel_->size() == reportedSize_)
        return;
    reportedSize_ = panel_->size();
    events_.postOnce(WindowResizedEvent);
}

// Ends the validation pass and drops the input still queued, which was made in the belief that the
// refused event would go through.
void OpenWindow::refuseEvent() {
    nextToValidate_.reset();
    events_.dropInput();
}

// Buttons

void OpenWindow::setDefaultButton(ControlNumber button) {
    defaultButton_ = button;
    for (const Control& control : panel_->controls())
        if (control.is(ControlKind::Button))
            static_cast<QPushButton*>(control.widget)->setDefault(control.number == button);
}

void OpenWindow::clicked(const Control& control) {
    const Event pressed{ControlActivatedEvent, control.number};
    // Such a control leaves typed text unaccepted, so its press is queued without the edited
    // fields.
    if (control.skipsEntries()) {
        events_.addFirmInput(pressed);
        if (control.definition.role == ButtonRole::Help)
            userAskedForHelp();
        return;
    }
    // The fields come first, so that their values are in the records when the program handles the
    // press. Controls other than buttons add no event of their own here.
    queueEditedFields();
    if (control.is(ControlKind::Button))
        events_.addInput(pressed);
}

void OpenWindow::userPressedEnter() {
    queueEditedFields();
    // TheWindow stands for no default button. The fields above are accepted even if there is none
    // or it cannot be reached.
    if (defaultButton_ != TheWindow && panel_->isReachable((*panel_)[defaultButton_]))
        events_.addInput(Event{ControlActivatedEvent, defaultButton_});
}

void OpenWindow::userAskedToClose() {
    // A window disabled by one that it called cannot be closed.
    if (border_.widget().isEnabled())
        events_.addFirmInput({CloseRequestEvent});
}

void OpenWindow::userAskedForHelp() const {
    showHelp(QString::fromStdString(definition_.name));
}

// Fields

store::Record& OpenWindow::recordOf(const Control& control) const {
    return records_(*control.definition.field->table);
}

// A control with an editor must have a field in its definition: it is dereferenced unchecked here
// and in recordOf.
void OpenWindow::display(const Control& control) {
    if (control.editor)
        control.editor->display(recordOf(control)[*control.definition.field]);
}

void OpenWindow::queueEditedFields(ControlNumber except) {
    for (const Control& control : panel_->controls())
        if (control.editor && control.number != except && control.editor->isEdited())
            events_.addInput([this, &control] {
                // Tested again when its turn comes: leaving a field and then clicking a button can
                // queue it twice, and the second step finds it accepted already. The control is
                // held by reference, so the panel's controls must stay in place.
                return control.editor->isEdited() ? std::optional(accept(control)) : std::nullopt;
            });
}

Event OpenWindow::accept(const Control& control) {
    // Text that yields no value leaves the record untouched and the entry as typed.
    std::optional<store::Value> value = control.editor->typedValue();
    if (!value) {
        refuseEvent();
        return {InputRejectedEvent, control.number};
    }
    recordOf(control).set(*control.definition.field, *std::move(value));
    // Replaces the typed text with the stored value as the editor shows it.
    display(control);
    return {ControlActivatedEvent, control.number};
}

std::optional<Event> OpenWindow::validateNext() {
    // Numbers run up to the count of controls: with 3 of them, 4 means that the pass is done.
    if (*nextToValidate_ > std::ssize(panel_->controls())) {
        nextToValidate_.reset();
        return Event{ValidationDoneEvent};
    }
    // The position moves on before the entry is accepted, because a refusal empties
    // nextToValidate_ and there would be nothing left to advance.
    const Control& control = (*panel_)[(*nextToValidate_)++];
    if (!control.editor || control.disabled)
        return std::nullopt;
    // Unedited fields are reported as well, so that the program can check each one. Blankness is
    // tested below, after accept has written the record.
    Event event = control.editor->isEdited() ? accept(control) : Event{ControlActivatedEvent, control.number};
    const bool missing = control.definition.required && !control.hidden &&
                         store::isBlank(recordOf(control)[*control.definition.field]);
    if (event.kind == InputRejectedEvent || !missing)
        return event;
    // A missing entry ends the pass without an event of its own; the focus goes to the field, and
    // nextEvent turns to the queue.
    SoundBeep();
    refuseEvent();
    focusControl(control.number);
    return std::nullopt;
}

// Tabs

void OpenWindow::userAskedForTab(std::function<int()> tab) {
    queueEditedFields();
    // The tab is a function because it is worked out at each step's turn. The program handles
    // TabLeavingEvent between the two steps, and if it refuses, the second is dropped and the tab
    // stays.
    events_.addInput([this, tab]() -> std::optional<Event> {
        if (tab() == panel_->currentTab())
            return std::nullopt;
        return Event{TabLeavingEvent, panel_->sheetNumber()};
    });
    events_.addInput([this, tab = std::move(tab)]() -> std::optional<Event> {
        changeTab(tab());
        keepFocusReachable();
        return std::nullopt;
    });
}

void OpenWindow::changeTab(int tab) {
    if (tab == panel_->currentTab())
        return;
    panel_->setCurrentTab(tab);
    events_.post({SelectionChangedEvent, panel_->sheetNumber()});
}

// Focus

void OpenWindow::focusControl(ControlNumber number) {
    // Moving the focus from the program breaks off a validation pass. Tab 0 means that the control
    // lies on no tab; otherwise its tab must be in front before it can take the focus.
    nextToValidate_.reset();
    if (const int tab = (*panel_)[number].tab; tab != 0)
        changeTab(tab);
    moveFocus(number);
}

void OpenWindow::keepFocusReachable() {
    if (focused_ == TheWindow)
        return;
    const Control& control = (*panel_)[focused_];
    // A tab that the mouse holds down loses its click with the focus; letting it go chooses the tab.
    const auto* pressed = qobject_cast<const QAbstractButton*>(QApplication::focusWidget());
    if (control.is(ControlKind::Sheet) && pressed && pressed->isDown())
        return;
    // A control on another tab hands the focus to the current tab's controls; one that cannot be
    // reached hands it to the next that can.
    if (control.tab != 0 && control.tab != panel_->currentTab())
        moveFocus(panel_->firstControlAfterTab(panel_->currentTab()));
    else if (control.is(ControlKind::Sheet) || !panel_->isReachable(control))
        moveFocus(focused_);
}

// To the first control from `first` on that can take it.
void OpenWindow::moveFocus(ControlNumber first) {
    const std::vector<QWidget*> stops = panel_->focusStops(first);
    if (stops.empty())
        return;
    // Set before restoreFocus moves Qt's focus, so that userFocused sees no change and does not
    // take this for the user's move.
    focused_ = panel_->controlOf(stops.front());
    if (std::exchange(reportedFocus_, focused_) != focused_)
        events_.addInput(Event{ControlFocusedEvent, focused_});
    selectWhole(stops.front());
    restoreFocus();
}

// The focus that a called window gives back is the program's move, not the user's.
void OpenWindow::takeFocusBack() {
    if (focused_ == TheWindow)
        return;
    if (const std::vector<QWidget*> stops = panel_->focusStops(focused_); !stops.empty())
        selectWhole(stops.front());
    restoreFocus();
}

void OpenWindow::restoreFocus() {
    if (!shown_ || focused_ == TheWindow || !border_.isCurrent() || border_.widget().isMinimized())
        return;
    const Control& control = (*panel_)[focused_];
    // If the focus is already on a widget inside the container, it stays there and is not thrown
    // back to the first stop.
    const bool insideContainer =
        control.is(ControlKind::Container) && control.widget->isAncestorOf(qApp->focusWidget());
    if (const std::vector<QWidget*> stops = panel_->focusStops(focused_); !stops.empty() && !insideContainer)
        stops.front()->setFocus(Qt::ActiveWindowFocusReason);
    showStatusMessage(QString::fromStdString(control.definition.message));
}

void OpenWindow::userFocused(ControlNumber number, Qt::FocusReason reason) {
    if (std::exchange(focused_, number) == number)
        return;
    const Control& control = (*panel_)[number];
    showStatusMessage(QString::fromStdString(control.definition.message));
    // What is clicked accepts the entry when the click is complete: a window that the entry calls
    // would otherwise swallow the click.
    const bool beingClicked =
        reason == Qt::MouseFocusReason && (control.is(ControlKind::Button) || control.is(ControlKind::Sheet));
    // The field that gains the focus is left out, as the user is about to type in it.
    if (!beingClicked && !control.skipsEntries())
        queueEditedFields(number);
    events_.addInput([this, number]() -> std::optional<Event> {
        // Compared at its turn, since a focus move made by the program in the meantime may already
        // have reported this control.
        if (std::exchange(reportedFocus_, number) == number)
            return std::nullopt;
        return Event{ControlFocusedEvent, number};
    });
}

}  // namespace ui
