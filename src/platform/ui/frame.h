// The frame inside which the other windows open, as its procedure sees it.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/threads/threads.h"
#include "platform/ui/event.h"
#include "platform/ui/frame_definition.h"

namespace ui {

class FrameWidget;

// WindowShownEvent, ControlActivatedEvent, TimerTickEvent or CloseRequestEvent.
struct FrameEvent {
    EventKind kind;
    Command command;  // of ControlActivatedEvent
    Press press = NoPress;
};

// There is one at most, and it belongs to the main thread. It appears at the first NextEvent, maximized
// unless told otherwise; it never closes by itself, but raises CloseRequestEvent.
class Frame {
public:
    explicit Frame(const FrameDefinition& definition);
    ~Frame();

    // Waits for the next event.
    [[nodiscard]] FrameEvent NextEvent();

    void setTimerInterval(std::chrono::milliseconds interval);

    // Zones count from 1.
    void setStatusText(int zone, const std::string& text);

    [[nodiscard]] bool IsMaximized() const;
    [[nodiscard]] bool IsMinimized() const;
    void setMaximized(bool maximized);

    // Its place on the screen when it is not maximized.
    [[nodiscard]] Rect restoredPlacement() const;

    // Asks the started threads' windows to close, one at a time, passing over those that have called
    // another. Answers whether all have gone.
    [[nodiscard]] bool closeStartedWindows();

private:
    std::unique_ptr<FrameWidget> widget_;
};

// Starts a procedure on a thread of its own, unless a modal window is open or no thread is free.
threads::ThreadNumber StartWindowThread(std::function<void()> procedure);

// The standard commands of the open frame.
void CloseAction();
void CascadeAction();

}  // namespace ui
