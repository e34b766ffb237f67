/*
 * Tests the event in both reset modes and the native thread that goes with it, first on one thread
 * and then across two. The threaded tests pass shared state through the thread's raw pointer
 * argument and join before that state leaves scope. One of them hands over thousands of
 * short-lived events to catch a Set that outlasts its event.
 */
#include "engine/os/CEvent.h"

#include "engine/os/CNativeThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(Event, ManualResetStaysSetUntilReset)
{
    Os::CEvent event(true, false);
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    // Cannot hang, because a successful wait leaves a manual event set.
    EXPECT_TRUE(event.Wait(Os::CEvent::Infinite));
    event.Reset();
    EXPECT_FALSE(event.Wait(1));
}

TEST(Event, AutomaticResetLetsOneWaitThrough)
{
    Os::CEvent event(false, true);
    // Created set; this wait uses the signal up, so the next one finds none.
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));
}

TEST(Event, SetOnAnotherThreadWakesAWaiter)
{
    struct SShared {
        // Manual reset keeps the signal, so it does not matter whether Set comes before or after
        // the worker starts to wait.
        Os::CEvent go{true, false};
        Os::CEvent done{true, false};
    } shared;
    Os::CNativeThread worker;
    ASSERT_TRUE(worker.Start(
        [](void* raw) {
            auto* s = static_cast<SShared*>(raw);
            s->go.Wait(Os::CEvent::Infinite);
            s->done.Set();
        },
        &shared, 0));
    shared.go.Set();
    EXPECT_TRUE(shared.done.Wait(10000));
    worker.Join();
    EXPECT_FALSE(worker.IsStarted());
}

TEST(Event, PollerMayDestroyTheEventAsSoonAsItIsSet)
{
    // A poster polls its task's done event and deletes the task at once; the
    // sanitizer build catches a Set that still touches the freed event.
    constexpr int rounds = 20000;
    std::atomic<Os::CEvent*> published{nullptr};
    Os::CNativeThread setter;
    ASSERT_TRUE(setter.Start(
        [](void* raw) {
            auto* slot = static_cast<std::atomic<Os::CEvent*>*>(raw);
            for (int round = 0; round < rounds; ++round) {
                Os::CEvent* event = nullptr;
                // Takes the pointer and empties the slot in one step, so an event is set once.
                while (!(event = slot->exchange(nullptr))) {
                    std::this_thread::yield();
                }
                event->Set();
            }
        },
        &published, 0));
    for (int round = 0; round < rounds; ++round) {
        auto* event = new Os::CEvent(true, false);
        published.store(event);
        // Success means the setter has already emptied the slot, so the next round cannot
        // overwrite an event that was never taken.
        while (!event->Wait(0)) {
            std::this_thread::yield();
        }
        delete event;
    }
    setter.Join();
}

TEST(NativeThread, StartsOnlyOnceAndReportsProcessors)
{
    Os::CNativeThread thread;
    ASSERT_TRUE(thread.Start([](void*) {}, nullptr, 9192));
    // Refused because the thread has been started and not yet joined; a second start must not
    // replace it.
    EXPECT_FALSE(thread.Start([](void*) {}, nullptr, 0));
    thread.Join();
    EXPECT_GE(Os::ActiveProcessorCount(), 1);
}

} // namespace
