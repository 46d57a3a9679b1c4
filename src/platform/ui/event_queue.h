// What waits for a window's procedure.
#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "platform/threads/threads.h"
#include "platform/ui/event.h"

namespace ui {

// Posted events come before input, so that all that follows from one key is done before the next key.
class EventQueue {
public:
    // Input takes effect only in its turn, on the window's thread, and may then raise an event.
    using Step = std::function<std::optional<Event>()>;

    explicit EventQueue(threads::ThreadNumber reader) : reader_(reader) {}

    void post(Event event);

    // Does nothing when an event of this kind is waiting already, but gives it `press` if it had none.
    void postOnce(EventKind kind, Press press = NoPress);

    void addInput(Step step);
    void addInput(Event event);

    // Input that dropInput leaves in the queue: Cancel, Esc and the close box always work.
    void addFirmInput(Event event);
    void dropInput();

    // Waits for the next event.
    [[nodiscard]] Event next();

private:
    struct Input {
        Step step;
        bool firm = false;
        Press press = CurrentPress();  // as the user gave it
    };

    threads::ThreadNumber reader_;
    std::deque<Event> posted_;
    std::deque<Input> input_;
};

}  // namespace ui
