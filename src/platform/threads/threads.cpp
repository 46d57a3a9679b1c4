/*
 * Runs cooperative threads, one at a time, each on its own Fiber. Wake() queues a thread in
 * `woken` and has Qt's event loop call runWokenThreads(), which gives each queued thread a turn
 * until it suspends in WaitUntil() or ends. The globals have no lock, so all calls must come from
 * one system thread.
 */
#include "platform/threads/threads.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cassert>
#include <deque>
#include <utility>
#include <vector>

#include "platform/threads/fiber.h"

namespace threads {
namespace {

// A floor of 1,048,576 bytes: a request for 65,536 is raised to it.
constexpr std::size_t SmallestStack = std::size_t{1024} * 1024;
constexpr ThreadNumber LastThread = MainThread + MostStartedThreads;

class ThreadData {
public:
    ~ThreadData() { clear(); }

    [[nodiscard]] void* find(std::type_index type) const {
        const auto found = std::ranges::find(objects_, type, &Object::type);
        return found == objects_.end() ? nullptr : found->data.get();
    }

    void* add(std::type_index type, std::shared_ptr<void> data) {
        objects_.push_back({type, std::move(data)});
        return objects_.back().data.get();
    }

    // One by one, since a destructor may use the objects made before its own.
    void clear() {
        while (!objects_.empty()) {
            // Taken out of the list first, so the destructor runs at the end of the pass and finds
            // the list whole. Objects that it adds are cleared by the same loop.
            const Object last = std::move(objects_.back());
            objects_.pop_back();
        }
    }

private:
    struct Object {
        std::type_index type;
        std::shared_ptr<void> data;
    };
    std::vector<Object> objects_;
};

class Thread {
public:
    Thread(std::function<void()> procedure, std::size_t stackBytes)
        : procedure_(std::move(procedure)), fiber_([this] { run(); }, std::max(stackBytes, SmallestStack)) {}

    [[nodiscard]] ThreadData& data() { return data_; }
    [[nodiscard]] bool ended() const { return fiber_.finished(); }
    void resume() { fiber_.resume(); }
    void unwindWhenResumed() { unwinding_ = true; }

    // Answers false to a destructor that would wait while the thread is unwound.
    bool suspend() {
        if (unwinding_)
            return false;
        fiber_.suspend();
        // Unwinding was asked for while the thread slept: the exception runs the destructors on
        // its stack. A procedure must not swallow it in a catch-all.
        if (unwinding_)
            throw Unwound{};
        return true;
    }

private:
    struct Unwound {};

    void run() {
        try {
            // A thread unwound before its first turn never calls its procedure.
            if (!unwinding_)
                procedure_();
        } catch (const Unwound&) {
            // The stack is empty, which is all that was asked.
        }
        // Released here, while the thread is still current, so destructors still find this
        // thread's data.
        procedure_ = nullptr;
        data_.clear();
    }

    std::function<void()> procedure_;
    ThreadData data_;
    bool unwinding_ = false;
    Fiber fiber_;
};

std::array<std::unique_ptr<Thread>, LastThread + 1> threadByNumber;
std::deque<ThreadNumber> woken;
ThreadNumber current = NoThread;

void giveTurn(ThreadNumber number) {
    std::unique_ptr<Thread>& thread = threadByNumber[number];
    current = number;
    thread->resume();
    current = NoThread;
    if (!thread->ended())
        return;
    // Frees the stack from outside it. The number may also have queued itself during its last
    // turn, and must leave the queue before it is reused. The rest are woken because they may be
    // waiting for this end.
    thread.reset();
    std::erase(woken, number);
    for (ThreadNumber other = MainThread; other <= LastThread; ++other)
        Wake(other);
}

void runWokenThreads() {
    if (current != NoThread)  // a library spun the main loop from inside a thread
        return;
    while (!woken.empty()) {
        const ThreadNumber next = woken.front();
        // Removed before the turn, so that the thread can queue itself again.
        woken.pop_front();
        giveTurn(next);
    }
}

ThreadNumber start(ThreadNumber number, std::function<void()> procedure, std::size_t stackBytes) {
    threadByNumber[number] = std::make_unique<Thread>(std::move(procedure), stackBytes);
    // Comes after the slot is filled, since Wake() ignores a number that is not alive.
    Wake(number);
    return number;
}

ThreadData& currentData() {
    if (current != NoThread)
        return threadByNumber[current]->data();
    static ThreadData outsideAnyThread;
    return outsideAnyThread;
}

}  // namespace

void StartMainThread(std::function<void()> procedure) {
    assert(!IsAlive(MainThread));
    start(MainThread, std::move(procedure), SmallestStack);
}

// Takes the lowest free number, so numbers are reused. NoThread means either that none is free or
// that memory for the stack ran out.
ThreadNumber StartProcedureThread(std::function<void()> procedure, std::size_t stackBytes) try {
    for (ThreadNumber number = MainThread + 1; number <= LastThread; ++number) {
        if (!IsAlive(number))
            return start(number, std::move(procedure), stackBytes);
    }
    return NoThread;
} catch (const std::bad_alloc&) {
    return NoThread;
}

ThreadNumber CurrentThread() {
    return current;
}

bool IsAlive(ThreadNumber thread) {
    return thread >= MainThread && thread <= LastThread && threadByNumber[thread];
}

int StartedThreadCount() {
    return static_cast<int>(std::count_if(threadByNumber.begin() + MainThread + 1, threadByNumber.end(),
                                          [](const auto& thread) { return thread != nullptr; }));
}

// The running thread is not normally in the queue, so a call from a thread asks about the others.
bool AllThreadsWait() {
    return woken.empty();
}

// A wake is only a hint, so the condition is tested again each time. While a thread is unwound
// this returns with the condition unmet.
void WaitUntil(const std::function<bool()>& ready) {
    while (!ready()) {
        if (current == NoThread)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        else if (!threadByNumber[current]->suspend())
            return;
    }
}

void Wake(ThreadNumber thread) {
    if (!IsAlive(thread) || std::ranges::find(woken, thread) != woken.end())
        return;
    // One call empties the whole queue, so only the first thread queued needs to post it.
    if (woken.empty())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &runWokenThreads, Qt::QueuedConnection);
    woken.push_back(thread);
}

void LetOthersRun() {
    assert(current == MainThread);
    WaitUntil([] {
        // Moves the main thread behind the others: with two woken, both get a turn before it tests
        // again. It goes on once nobody else is queued.
        std::erase(woken, MainThread);
        if (woken.empty())
            return true;
        Wake(MainThread);
        return false;
    });
}

void UnwindAllThreads() {
    assert(current == NoThread);
    // Goes from the highest number down, so the main thread is unwound last.
    for (ThreadNumber number = LastThread; number >= MainThread; --number) {
        if (IsAlive(number)) {
            threadByNumber[number]->unwindWhenResumed();
            giveTurn(number);
        }
    }
}

void* detail::findThreadData(std::type_index type) {
    return currentData().find(type);
}

void* detail::addThreadData(std::type_index type, std::shared_ptr<void> data) {
    return currentData().add(type, std::move(data));
}

}  // namespace threads
