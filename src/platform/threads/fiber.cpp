/*
 * Runs a function on a separate stack and switches between it and its caller. resume() and
 * suspend() each replace the context they jump through with the one handed back, as a Boost
 * context can be resumed only once. Every switch is announced before and confirmed after, for
 * AddressSanitizer.
 */
#include "platform/threads/fiber.h"

#include <boost/context/protected_fixedsize_stack.hpp>
#include <utility>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#endif

namespace threads {
namespace {

namespace context = boost::context;

#ifdef __SANITIZE_ADDRESS__
// `frames` keeps the sanitizer's state of the stack that is left; null when it is left for good.
void announceSwitch(void** frames, Fiber::Stack to) {
    __sanitizer_start_switch_fiber(frames, to.bottom, to.size);
}

Fiber::Stack confirmSwitch(void* frames) {
    Fiber::Stack from;
    __sanitizer_finish_switch_fiber(frames, &from.bottom, &from.size);
    return from;
}

// The outermost frames of a fiber never return, so their guards would outlive the stack.
void forgetFrames(Fiber::Stack stack) {
    __asan_unpoison_memory_region(stack.bottom, stack.size);
}
#else
void announceSwitch(void**, Fiber::Stack) {}

Fiber::Stack confirmSwitch(void*) {
    return {};
}

void forgetFrames(Fiber::Stack) {}
#endif

}  // namespace

Fiber::Fiber(std::function<void()> body, std::size_t stackBytes) : body_(std::move(body)) {
    context::protected_fixedsize_stack allocator(stackBytes);
    const context::stack_context stack = allocator.allocate();
    // `sp` is the high end of the stack, so its lowest address is `size` bytes below.
    ownStack_ = {static_cast<const char*>(stack.sp) - stack.size, stack.size};
    // Captures `this`, so the object must stay at its address. None of it runs before the first
    // resume().
    const auto enter = [this](context::fiber&& caller) {
        callersStack_ = confirmSwitch(nullptr);
        outside_ = std::move(caller);
        body_();
        announceSwitch(nullptr, callersStack_);
        return std::move(outside_);
    };
    inside_ = context::fiber(std::allocator_arg, context::preallocated(stack.sp, stack.size, stack),
                             allocator, enter);
}

void Fiber::resume() {
    void* frames = nullptr;
    announceSwitch(&frames, ownStack_);
    // Comes back empty once the body has returned, which is what finished() tests.
    inside_ = std::move(inside_).resume();
    confirmSwitch(frames);
    if (finished())
        forgetFrames(ownStack_);
}

void Fiber::suspend() {
    void* frames = nullptr;
    announceSwitch(&frames, callersStack_);
    outside_ = std::move(outside_).resume();
    // Noted at each return, since the next resume() may come from another stack.
    callersStack_ = confirmSwitch(frames);
}

}  // namespace threads
