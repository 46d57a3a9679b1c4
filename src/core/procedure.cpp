/*
 * Carries a window procedure from its request to its answer, both of which pass through globals of
 * the thread. The constructor takes the request, run puts the tables in use, and runWindow opens
 * the window and loops over its events. Each event goes through dispatch, which does the common
 * work before the derived class sees it in handle. Leaving is only a flag, read between events.
 */
#include "core/procedure.h"

#include <utility>

#include "core/placement.h"
#include "core/table_use.h"
#include "core/warnings.h"
#include "platform/ui/dialogs.h"

namespace core {

using enum ui::EventKind;

Response Call(ProcedureEntry procedure, Request request) {
    // The callee's constructor takes the request and puts None back, so a procedure started later
    // without one does not inherit it.
    ThisThread().ProcedureRequest = request;
    procedure();
    return ThisThread().ProcedureResponse;
}

Procedure::Procedure(const ui::WindowDefinition& definition, std::vector<const store::Table*> tables)
    : definition_(definition),
      tables_(std::move(tables)),
      request_(std::exchange(ThisThread().ProcedureRequest, Request::None)) {
    ThisThread().ProcedureResponse = Response::None;
}

void Procedure::run() {
    const TablesInUse inUse(tables_);
    if (!inUse.status().ok())  // the window is not opened, and the caller goes on
        ShowWarning(Warning::OpenFailed, inUse.status(), inUse.busyTable()->storedAs);
    else if (prepare())
        runWindow();
    // Written last, because windows called from this one leave their answers in the same global.
    // Without a call of answer it is ResponseCancelled, also when the tables failed to open or
    // prepare declined.
    ThisThread().ProcedureResponse = ReturnResponse_;
}

void Procedure::runWindow() {
    window_.emplace(definition_,
                    [this](const store::Table& table) -> store::Record& { return shownRecord(table); });
    if (definition_.kind == ui::WindowKind::Resizable)
        resizer_.emplace(*window_);
    RestoreWindowPlacement(*window_, definition_);
    // Runs after the saved place is applied, so that the controls fit the size the window really
    // has.
    if (resizer_)
        resizer_->ApplyControlResizer();
    opened();

    while (!leaving_) {
        const ui::Event event = window_->NextEvent();
        dispatch(event);
        // A refusal takes the flag back and the loop goes on. When the whole application closes,
        // mayLeave is not asked.
        if (leaving_ && event.kind != AppClosingEvent && !mayLeave())
            leaving_ = false;
    }

    closing();
    SaveWindowPlacement(*window_, definition_);
    // The resizer was built on the window, so it goes first.
    resizer_.reset();
    window_.reset();
}

void Procedure::dispatch(const ui::Event& event) {
    WaitOnceFor(event.press);
    switch (event.kind) {
    case CloseRequestEvent:
    case AppClosingEvent:
        LeaveProcedure();
        return;
    case WindowShownEvent:
        RedisplayWindow();
        window_->FocusControl(firstFocus());
        break;
    case WindowResizedEvent:
        if (resizer_)
            resizer_->ApplyControlResizer();
        forceRefresh();
        break;
    case WindowActivatedEvent:
        forceRefresh();
        break;
    case InputRejectedEvent:
        ui::SoundBeep();
        window_->redraw(event.control);
        window_->FocusControl(event.control);
        break;
    default:
        if (event.control != ui::TheWindow &&
            window_->definition(event.control).kind == ui::ControlKind::Sheet)
            RedisplayWindow();
        if (const auto* button = pressedButton(event); button && button->role == ui::ButtonRole::Cancel)
            LeaveProcedure();
    }
    // An event that has set the flag, such as a press of Cancel, is not handed on.
    if (!leaving_)
        handle(event);
}

const ui::ControlDefinition* Procedure::pressedButton(const ui::Event& event) {
    // TheWindow is ruled out first, as the lookup below is for controls.
    if (event.kind != ControlActivatedEvent || event.control == ui::TheWindow)
        return nullptr;
    const ui::ControlDefinition& control = window_->definition(event.control);
    return control.kind == ui::ControlKind::Button ? &control : nullptr;
}

void Procedure::RedisplayWindow() {
    // Returning before the exchange keeps a forced refresh pending: one asked for during
    // validation is carried out by the next redisplay that gets through.
    if (leaving_ || window_->ValidationActive())
        return;
    refreshLists(std::exchange(RefreshForced_, false));
    window_->redraw();
}

void Procedure::forceRefresh() {
    RefreshForced_ = true;
    RedisplayWindow();
}

}  // namespace core
