// A function with a stack of its own, which can pause and be resumed.
#pragma once

#include <boost/context/fiber.hpp>
#include <cstddef>
#include <functional>

namespace threads {

// Must have finished before it is destroyed.
class Fiber {
public:
    // Throws std::bad_alloc when there is no room for the stack.
    Fiber(std::function<void()> body, std::size_t stackBytes);
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    // From outside: runs the body until it suspends or returns.
    void resume();

    // From the body: returns to the caller of resume.
    void suspend();

    [[nodiscard]] bool finished() const { return !inside_; }

    // AddressSanitizer must be told which stack is in use.
    struct Stack {
        const void* bottom = nullptr;
        std::size_t size = 0;
    };

private:
    std::function<void()> body_;
    Stack ownStack_;
    Stack callersStack_;
    boost::context::fiber inside_;
    boost::context::fiber outside_;
};

}  // namespace threads
