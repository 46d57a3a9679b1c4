// The workings of a Window: its focus, the accepting of its entries and its validation pass.
#pragma once

#include <QTimer>
#include <memory>
#include <optional>

#include "platform/ui/control_panel.h"
#include "platform/ui/event_queue.h"
#include "platform/ui/window.h"
#include "platform/ui/window_border.h"

namespace ui {

class WindowInput;

class OpenWindow {
public:
    OpenWindow(const WindowDefinition& definition, RecordSource records);
    ~OpenWindow();
    OpenWindow(const OpenWindow&) = delete;
    OpenWindow& operator=(const OpenWindow&) = delete;

    [[nodiscard]] const WindowDefinition& definition() const { return definition_; }
    [[nodiscard]] threads::ThreadNumber thread() const { return thread_; }
    [[nodiscard]] bool isCalled() const { return caller_ != nullptr; }
    [[nodiscard]] ControlPanel& panel() const { return *panel_; }
    [[nodiscard]] WindowBorder& border() { return border_; }
    [[nodiscard]] WindowInput& input() { return *input_; }
    [[nodiscard]] EventQueue& events() { return events_; }
    [[nodiscard]] QTimer& timer() { return timer_; }

    // For the procedure, on the window's thread.
    [[nodiscard]] Event nextEvent();
    void refuseEvent();
    void startValidation() { nextToValidate_ = 1; }
    [[nodiscard]] bool isValidating() const { return nextToValidate_.has_value(); }
    void focusControl(ControlNumber number);
    void display(const Control& control);
    void setDefaultButton(ControlNumber button);

    // Passes the focus on when its control has been hidden or disabled.
    void keepFocusReachable();

    // What the user does, from the desktop's main loop.
    void userFocused(ControlNumber number, Qt::FocusReason reason);
    void userPressedEnter();
    void userAskedForTab(std::function<int()> tab);
    void userAskedToClose();
    void userAskedForHelp() const;
    void restoreFocus();
    void takeFocusBack();
    [[nodiscard]] ControlNumber focusedControl() const { return focused_; }

private:
    [[nodiscard]] ControlPanel::Listener listener();
    void show();
    void activated();
    void resized();
    void clicked(const Control& control);

    [[nodiscard]] store::Record& recordOf(const Control& control) const;
    void queueEditedFields(ControlNumber except = TheWindow);
    [[nodiscard]] Event accept(const Control& control);
    [[nodiscard]] std::optional<Event> validateNext();

    void changeTab(int tab);
    void moveFocus(ControlNumber first);

    const WindowDefinition& definition_;
    RecordSource records_;
    threads::ThreadNumber thread_ = threads::CurrentThread();
    OpenWindow* caller_;
    bool shown_ = false;
    EventQueue events_{thread_};
    ControlPanel* panel_;  // owned by the border
    WindowBorder border_;
    std::unique_ptr<WindowInput> input_;
    QTimer timer_;

    QSize reportedSize_;
    ControlNumber focused_ = TheWindow;
    ControlNumber reportedFocus_ = TheWindow;  // lags behind focused_ while input is queued
    ControlNumber defaultButton_ = TheWindow;
    std::optional<ControlNumber> nextToValidate_;
};

// The register of open windows.
void addToStack(OpenWindow& window);
void removeFromStack(OpenWindow& window);
[[nodiscard]] OpenWindow* lastWindowOf(threads::ThreadNumber thread);

// Notes the active window; answers whether one of another thread was active before it.
bool noteActivation(const OpenWindow& window);

}  // namespace ui
