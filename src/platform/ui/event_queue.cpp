/*
 * Holds what a window's procedure is to hear in two queues, one of posted events and one of input
 * steps, and wakes the reading thread whenever either grows. The reader takes from both through
 * next, which runs a step only when no posted event is left.
 */
#include "platform/ui/event_queue.h"

#include <algorithm>

namespace ui {
namespace {

template <class T>
T takeFirst(std::deque<T>& queue) {
    T first = std::move(queue.front());
    queue.pop_front();
    return first;
}

}  // namespace

void EventQueue::post(Event event) {
    posted_.push_back(std::move(event));
    threads::Wake(reader_);
}

void EventQueue::postOnce(EventKind kind, Press press) {
    if (const auto queued = std::ranges::find(posted_, kind, &Event::kind); queued == posted_.end())
        post({.kind = kind, .press = press});
    else if (queued->press == NoPress)
        queued->press = press;
}

void EventQueue::addInput(Step step) {
    input_.push_back({std::move(step)});
    threads::Wake(reader_);
}

void EventQueue::addInput(Event event) {
    addInput([event = std::move(event)] { return event; });
}

void EventQueue::addFirmInput(Event event) {
    addInput(std::move(event));
    input_.back().firm = true;
}

void EventQueue::dropInput() {
    std::erase_if(input_, [](const Input& input) { return !input.firm; });
}

Event EventQueue::next() {
    for (;;) {
        threads::WaitUntil([this] { return !posted_.empty() || !input_.empty(); });
        if (!posted_.empty())
            return takeFirst(posted_);
        // Off the queue before its step runs, so a step that adds or drops input does not touch
        // the one under way.
        const Input input = takeFirst(input_);
        if (std::optional<Event> event = input.step()) {
            // The press was noted when the input was queued; by now CurrentPress may tell of
            // another.
            event->press = input.press;
            return *std::move(event);
        }
    }
}

}  // namespace ui
