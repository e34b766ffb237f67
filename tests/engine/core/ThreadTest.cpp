/*
 * Runs real threads through CThread and CCriticalSection to check starting, stopping on request,
 * the minimum stack and mutual exclusion. The thread classes join in their own destructors, so Run
 * has ended before the members it uses are destroyed.
 */
#include "engine/core/CThread.h"

#include "engine/core/CCriticalSection.h"
#include "engine/os/CEvent.h"
#include "engine/os/CNativeThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Runs until told to stop; Wake interrupts its wait.
class CStoppableThread : public Threads::CThread {
public:
    ~CStoppableThread() override
    {
        // Stopping has to happen in this class: once its destructor has finished, m_wake is gone
        // and a virtual call no longer reaches this Wake. The request comes before Join, which
        // would otherwise wait for a Run that never ends.
        RequestStop();
        Join();
    }

    std::atomic<int> runs{0};

protected:
    int Run() override
    {
        ++runs;
        while (!IsStopRequested()) {
            m_wake.Wait(Os::CEvent::Infinite);
        }
        return 42;
    }
    void Wake() override { m_wake.Set(); }

private:
    Os::CEvent m_wake{true, false};
};

TEST(Thread, StartTwiceStartsOneThreadThatStopsOnRequest)
{
    CStoppableThread thread;
    ASSERT_TRUE(thread.Start(Threads::CThread::DefaultStackBytes, true));
    EXPECT_TRUE(thread.IsRunning()); // waitUntilRunning returned after Run began
    // A second Start on a running thread reports success without calling Run again, which the
    // count of 1 shows after Join.
    ASSERT_TRUE(thread.Start(Threads::CThread::DefaultStackBytes, true));

    thread.RequestStop();
    EXPECT_TRUE(thread.IsStopRequested());
    thread.Join();

    EXPECT_EQ(thread.runs, 1);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.GetExitCode(), 42);
}

// Uses three quarters of the floor, as the game's recursive searches may;
// a sanitizer runtime's thread-local storage must not eat into it.
class CDeepStackThread : public Threads::CThread {
public:
    ~CDeepStackThread() override { Join(); }
    std::atomic<bool> finished{false};

protected:
    int Run() override
    {
        // volatile keeps the compiler from dropping the writes, so the stack really is touched at
        // steps of 4096 bytes.
        volatile char block[Os::CNativeThread::MinimumStackBytes / 4 * 3];
        for (size_t i = 0; i < sizeof(block); i += 4096) {
            block[i] = static_cast<char>(i);
        }
        finished = block[4096] == static_cast<char>(4096);
        return 0;
    }
};

TEST(Thread, TinyRequestedStackStillGivesAUsableThread)
{
    CDeepStackThread thread;
    // The block in Run is sized from MinimumStackBytes, so the small request must be raised to
    // that floor for Run to finish.
    ASSERT_TRUE(thread.Start(9192, false));
    thread.Join();
    EXPECT_TRUE(thread.finished);
}

TEST(CriticalSection, IsReentrantAndExcludesOtherThreads)
{
    Threads::CCriticalSection section;
    int counter = 0;
    const auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            Threads::CCriticalSection::CGuard outer(section);
            // Takes the section a second time on the same thread; a lock that is not reentrant
            // would block here for ever.
            Threads::CCriticalSection::CGuard inner(section);
            ++counter;
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back(work);
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // The counter is a plain int guarded by the section alone: 4 threads times 20000 rounds must
    // give 80000.
    EXPECT_EQ(counter, 80000);
}

} // namespace
