// Window threads. Only one runs at a time, and it hands over only where it waits.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <typeindex>

namespace threads {

// 1 is the main thread and 2 to 65 are the started ones.
using ThreadNumber = int;
inline constexpr ThreadNumber NoThread = 0;
inline constexpr ThreadNumber MainThread = 1;
inline constexpr int MostStartedThreads = 64;

// The procedure begins from the desktop's main loop. There must be no main thread yet.
void StartMainThread(std::function<void()> procedure);

// The procedure begins once its starter waits. Answers NoThread when every slot is taken.
ThreadNumber StartProcedureThread(std::function<void()> procedure, std::size_t stackBytes = 0);

// NoThread outside any window thread.
[[nodiscard]] ThreadNumber CurrentThread();

[[nodiscard]] bool IsAlive(ThreadNumber thread);

// The threads that are alive, not counting the main one.
[[nodiscard]] int StartedThreadCount();

// True when no thread has been woken or started that has not had its turn yet.
[[nodiscard]] bool AllThreadsWait();

// Lets other threads and the desktop run until `ready` holds. It is tested at once, after every
// Wake and whenever a thread ends. Never wait inside a catch block.
void WaitUntil(const std::function<bool()>& ready);

// Has a waiting thread test its condition again, from the desktop's main loop.
void Wake(ThreadNumber thread);

// Lets the other threads run until each of them waits or has ended. For the main thread only.
void LetOthersRun();

// Ends every thread where it waits, the main one last, running the destructors on its stack.
// Called from outside any window thread.
void UnwindAllThreads();

namespace detail {
[[nodiscard]] void* findThreadData(std::type_index type);
[[nodiscard]] void* addThreadData(std::type_index type, std::shared_ptr<void> data);
}  // namespace detail

// The current thread's own T, made on first use. These objects are destroyed when the thread ends, the
// last made first. Code outside any window thread has a set of its own.
template <class T>
[[nodiscard]] T& PerThread() {
    void* data = detail::findThreadData(typeid(T));
    if (!data)
        data = detail::addThreadData(typeid(T), std::make_shared<T>());
    return *static_cast<T*>(data);
}

}  // namespace threads
