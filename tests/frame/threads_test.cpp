/*
 * These tests drive procedure threads through start, Wake and settle, and read what happened from
 * locals that the threads capture by reference. Each thread body waits on a condition, so a test
 * decides when it may go on by changing a flag and waking it.
 */
#include "platform/threads/threads.h"

#include <gmock/gmock.h>

#include "support/desktop_test.h"

namespace {

using testing::ElementsAre;
using namespace threads;
using Threads = DesktopTest;

void waitForever() {
    WaitUntil([] { return false; });
}

TEST_F(Threads, HandOverOnlyWhereTheyWaitAndEndInAnyOrder) {
    std::vector<std::string> log;
    bool released = false;
    const ThreadNumber first = start([&] {
        StartProcedureThread([&] {
            log.push_back("second begins");
            waitForever();
        });
        log.push_back("first waits");
        WaitUntil([&] { return released; });
        log.push_back("first ends");
    });
    // The condition is still false, so the first thread must go on waiting and add nothing to the
    // log.
    Wake(first);  // in vain
    settle();
    EXPECT_THAT(log, ElementsAre("first waits", "second begins"));

    released = true;
    Wake(first);
    settle();
    EXPECT_EQ(log.back(), "first ends");
    EXPECT_FALSE(IsAlive(first));
    // The second thread still waits, so it alone is counted.
    EXPECT_EQ(StartedThreadCount(), 1);
}

TEST_F(Threads, SixtyFourCanBeAliveAndAFreedSlotStartsAfresh) {
    constexpr ThreadNumber Ending = 7;
    bool released = false;
    // Numbers 2 to 65 make 64 threads, after which start must give NoThread.
    for (ThreadNumber number = 2; number <= 65; ++number) {
        ASSERT_EQ(number, start([&] {
                      PerThread<int>() = CurrentThread();
                      WaitUntil([&] { return released && PerThread<int>() == Ending; });
                  }));
    }
    EXPECT_EQ(start(waitForever), NoThread);

    released = true;
    Wake(Ending);
    settle();
    int inherited = -1;
    EXPECT_EQ(start([&] { inherited = PerThread<int>(); }), Ending);
    // The ended thread left 7 here; -1 would mean the new one never ran.
    EXPECT_EQ(inherited, 0);
}

TEST_F(Threads, UnwindingReleasesWhatTheyHold) {
    const auto held = std::make_shared<int>();
    start([&] {
        // The copy on the thread's stack is what unwinding has to release.
        const std::shared_ptr<int> onStack = held;  // NOLINT(performance-unnecessary-copy-initialization)
        PerThread<std::shared_ptr<int>>() = held;
        waitForever();
    });
    StartProcedureThread([held] { ADD_FAILURE() << "It had not begun, so it never should"; });
    // The owners are held, onStack, the PerThread copy and the capture of the thread not yet
    // begun.
    EXPECT_EQ(held.use_count(), 4);
    UnwindAllThreads();
    EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
