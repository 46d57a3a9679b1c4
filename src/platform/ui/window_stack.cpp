/*
 * One list holds the open windows of all threads in the order they were added. Searching it from
 * the back finds a thread's latest window, which is the one that gets the thread's events.
 */
#include "platform/ui/window_stack.h"

#include <algorithm>
#include <ranges>
#include <vector>

#include "platform/ui/open_window.h"

namespace ui {
namespace {

constexpr threads::ThreadNumber FirstStartedThread = 2;

std::vector<OpenWindow*> openWindows;  // the oldest first
threads::ThreadNumber activeThread = threads::NoThread;

}  // namespace

void addToStack(OpenWindow& window) {
    openWindows.push_back(&window);
}

void removeFromStack(OpenWindow& window) {
    std::erase(openWindows, &window);
}

OpenWindow* lastWindowOf(threads::ThreadNumber thread) {
    for (OpenWindow* window : openWindows | std::views::reverse)
        if (window->thread() == thread)
            return window;
    return nullptr;
}

// Records the window's thread and answers whether it differs from the one before: activations in
// threads 2, 2 and 3 give true, false and true, if none was active.
bool noteActivation(const OpenWindow& window) {
    return std::exchange(activeThread, window.thread()) != window.thread();
}

bool modalWindowOpen() {
    return std::ranges::any_of(
        openWindows, [](const OpenWindow* window) { return window->definition().kind == WindowKind::Modal; });
}

threads::ThreadNumber askNextWindowToClose() {
    for (OpenWindow* window : openWindows) {
        const threads::ThreadNumber thread = window->thread();
        if (thread >= FirstStartedThread && !window->isCalled() && lastWindowOf(thread) == window) {
            window->events().postOnce(EventKind::AppClosingEvent);
            return thread;
        }
    }
    return threads::NoThread;
}

void PostEvent(threads::ThreadNumber thread, Event event) {
    // An event for a thread without a window is dropped.
    if (OpenWindow* window = lastWindowOf(thread))
        window->events().post(std::move(event));
}

}  // namespace ui
