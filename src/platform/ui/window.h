// An open window, as its procedure sees it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/record.h"
#include "platform/threads/threads.h"
#include "platform/ui/definition.h"
#include "platform/ui/event.h"
#include "platform/ui/list_control.h"

class QWidget;

namespace ui {

class OpenWindow;

// The record in which a window's controls find the fields of a table.
using RecordSource = std::function<store::Record&(const store::Table&)>;

// Belongs to the thread that makes it. The window that thread opened before is disabled until this one
// is destroyed. It appears at the first NextEvent, which answers WindowShownEvent; it never closes
// by itself, but raises CloseRequestEvent.
class Window {
public:
    // `definition` must outlive the window.
    Window(const WindowDefinition& definition, RecordSource records);
    ~Window();

    // Waits for the next event.
    [[nodiscard]] Event NextEvent();
    void PostEvent(Event event);

    // Ends a running validation pass and drops the input that was queued behind the current event,
    // such as the click on OK that made an entry be accepted.
    void RefuseEvent();

    // Checks each enabled field in control order, whatever its tab, and raises ControlActivatedEvent
    // for it; ValidationDoneEvent follows unless a blank required entry, RefuseEvent or FocusControl
    // stops the pass.
    void StartValidationPass();
    [[nodiscard]] bool ValidationActive() const;

    // The control of that name, which must exist.
    [[nodiscard]] ControlNumber find(std::string_view name) const;
    [[nodiscard]] const ControlDefinition& definition(ControlNumber control) const;
    [[nodiscard]] ControlNumber GetLastControlNumber() const;

    // Shows the control's tab. One that cannot take the focus passes it on to the next that can.
    void FocusControl(ControlNumber control);

    // Shows the fields' values. Text that is typed but not yet accepted stays,
    void redraw();
    // unless the control is named here.
    void redraw(ControlNumber control);

    void setCaption(const std::string& caption);
    void setHidden(ControlNumber control, bool hidden);
    void setDisabled(ControlNumber control, bool disabled);
    void setDefaultButton(ControlNumber button);
    void setTimerInterval(std::chrono::milliseconds interval);

    // Makes the key raise HotKeyEvent on that control, or on TheWindow.
    void addHotKey(ControlNumber control, KeyCode key);

    // The sheet's current tab, counted from 1.
    [[nodiscard]] int GetCurrentChoice(ControlNumber sheet) const;
    [[nodiscard]] ListControl& list(ControlNumber control);

    // The empty widget of a container control, for another platform layer to fill.
    [[nodiscard]] QWidget& container(ControlNumber control);

    // A control's place in its window, or the place and inner size that TheWindow has now.
    // A resizable window is never smaller than its design size, and no window is put out of reach.
    [[nodiscard]] Rect GetControlPlacement(ControlNumber control) const;
    void SetControlPlacement(ControlNumber control, Rect place);

    [[nodiscard]] bool IsMaximized() const;
    [[nodiscard]] bool IsMinimized() const;
    void setMaximized(bool maximized);

private:
    std::unique_ptr<OpenWindow> open_;
};

// Posts to the window that the thread opened last, if it has one.
void PostEvent(threads::ThreadNumber thread, Event event);

}  // namespace ui
