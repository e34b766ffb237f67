#include "engine/core/CTaskScheduler.h"

#include "engine/core/CMethodNoReturnValueParameterTask0.h"
#include "engine/core/CTask.h"
#include "engine/os/CEvent.h"
#include "engine/os/CNativeThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Threads::CTaskScheduler;

// Time-outs only guard against a hang; no test waits for them to pass.
constexpr uint32_t GuardMilliseconds = 10000;

class CFunctionTask : public Threads::CTask {
public:
    explicit CFunctionTask(std::function<void()> body = {})
        : m_body(std::move(body))
    {}

    void Execute() override
    {
        ranOn = std::this_thread::get_id();
        ++runs;
        started.Set();
        if (m_body) {
            m_body();
        }
    }

    std::atomic<int> runs{0};
    std::thread::id ranOn; // read only after the done event
    Os::CEvent started{true, false};

private:
    std::function<void()> m_body;
};

// Tells when it is deleted and whether its done event was set by then.
class CNotifyingTask : public CFunctionTask {
public:
    CNotifyingTask(Os::CEvent& deleted, bool& doneWhenDeleted, int& runCount)
        : CFunctionTask([&runCount] { ++runCount; })
        , m_deleted(deleted)
        , m_doneWhenDeleted(doneWhenDeleted)
    {}
    ~CNotifyingTask() override
    {
        m_doneWhenDeleted = WaitDone(0);
        m_deleted.Set();
    }

private:
    Os::CEvent& m_deleted;
    bool& m_doneWhenDeleted;
};

// Owns the tasks and gates of a test; on the way out it opens every gate and
// destroys the scheduler before the tasks go away, even after a failure.
class TaskScheduler : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (auto& gate : m_gates) {
            gate.Set();
        }
        CTaskScheduler::Destroy();
    }

    CFunctionTask& NewTask(std::function<void()> body = {})
    {
        m_tasks.push_back(std::make_unique<CFunctionTask>(std::move(body)));
        return *m_tasks.back();
    }
    Os::CEvent& NewGate() { return m_gates.emplace_back(true, false); }
    // A task that holds its worker until the gate opens.
    CFunctionTask& NewBlocker(Os::CEvent& gate)
    {
        return NewTask([&gate] { gate.Wait(Os::CEvent::Infinite); });
    }

    static void Post(CFunctionTask& task) { CTaskScheduler::GetInstance()->Post(&task, false); }

private:
    std::deque<Os::CEvent> m_gates;
    std::vector<std::unique_ptr<CFunctionTask>> m_tasks;
};

TEST_F(TaskScheduler, TaskGoesToTheWorkerThatBecameIdleLast)
{
    CTaskScheduler::Create(3);
    std::vector<Os::CEvent*> gates;
    std::vector<CFunctionTask*> blockers;
    for (int i = 0; i < 3; ++i) {
        gates.push_back(&NewGate());
        blockers.push_back(&NewBlocker(*gates.back()));
        Post(*blockers.back());
    }
    for (CFunctionTask* blocker : blockers) {
        ASSERT_TRUE(blocker->started.Wait(GuardMilliseconds)); // one per worker now
    }
    for (int i : {2, 0, 1}) { // idle order: worker of 2, of 0, of 1
        gates[i]->Set();
        ASSERT_TRUE(blockers[i]->WaitDone(GuardMilliseconds));
    }

    Os::CEvent& hold = NewGate();
    std::vector<CFunctionTask*> probes;
    for (int i = 0; i < 3; ++i) {
        probes.push_back(&NewBlocker(hold));
        Post(*probes.back());
        ASSERT_TRUE(probes.back()->started.Wait(GuardMilliseconds));
    }
    hold.Set();
    for (CFunctionTask* probe : probes) {
        ASSERT_TRUE(probe->WaitDone(GuardMilliseconds));
    }
    EXPECT_EQ(probes[0]->ranOn, blockers[1]->ranOn);
    EXPECT_EQ(probes[1]->ranOn, blockers[0]->ranOn);
    EXPECT_EQ(probes[2]->ranOn, blockers[2]->ranOn);
}

TEST_F(TaskScheduler, QueuedTasksRunInPostingOrder)
{
    CTaskScheduler::Create(1);
    Os::CEvent& gate = NewGate();
    Post(NewBlocker(gate));
    std::vector<int> order; // written by the one worker only
    std::vector<CFunctionTask*> tasks;
    for (int i = 0; i < 5; ++i) {
        tasks.push_back(&NewTask([&order, i] { order.push_back(i); }));
        Post(*tasks.back());
    }
    gate.Set();
    for (CFunctionTask* task : tasks) {
        ASSERT_TRUE(task->WaitDone(GuardMilliseconds));
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(TaskScheduler, AutoDeleteTaskIsDeletedAfterItsDoneEvent)
{
    CTaskScheduler::Create(2);
    Os::CEvent deleted(true, false);
    bool doneWhenDeleted = false;
    int runs = 0;
    CTaskScheduler::GetInstance()->Post(new CNotifyingTask(deleted, doneWhenDeleted, runs), true);
    ASSERT_TRUE(deleted.Wait(GuardMilliseconds));
    CTaskScheduler::Destroy(); // the worker may still be inside deleted.Set()
    EXPECT_TRUE(doneWhenDeleted);
    EXPECT_EQ(runs, 1);
}

TEST_F(TaskScheduler, KeptTaskSurvivesAndCanBePolled)
{
    CTaskScheduler::Create(2);
    struct CBuilder {
        void Build() { ++builds; }
        int builds = 0;
    } builder;
    Threads::CMethodNoReturnValueParameterTask0<CBuilder> task(&builder, &CBuilder::Build);
    EXPECT_FALSE(task.WaitDone(0));

    CTaskScheduler::GetInstance()->Post(&task, false);
    ASSERT_TRUE(task.WaitDone(GuardMilliseconds));
    EXPECT_TRUE(task.WaitDone(0));
    EXPECT_EQ(builder.builds, 1);
    CTaskScheduler::Destroy(); // before the task on the stack goes away
}

TEST_F(TaskScheduler, RepostedTaskIsNotDoneUntilItRanAgain)
{
    CTaskScheduler::Create(1);
    CFunctionTask& task = NewTask();
    Post(task);
    ASSERT_TRUE(task.WaitDone(GuardMilliseconds));

    Os::CEvent& gate = NewGate();
    Post(NewBlocker(gate));
    Post(task);
    EXPECT_FALSE(task.WaitDone(0)); // the only worker is held, so it cannot have run
    gate.Set();
    ASSERT_TRUE(task.WaitDone(GuardMilliseconds));
    EXPECT_EQ(task.runs, 2);
}

// Set when the thread that created it ends.
struct SThreadExitNotifier {
    ~SThreadExitNotifier()
    {
        if (exited) {
            exited->Set();
        }
    }
    Os::CEvent* exited = nullptr;
};

TEST_F(TaskScheduler, CreateReplacesTheOldWorkersAfterJoiningThem)
{
    CTaskScheduler::Create(2);
    Os::CEvent exited[2] = {{true, false}, {true, false}};
    Os::CEvent& gate = NewGate();
    std::vector<CFunctionTask*> tasks;
    for (Os::CEvent& event : exited) {
        // Both wait at the gate, so each holds its own worker.
        tasks.push_back(&NewTask([&gate, &event] {
            thread_local SThreadExitNotifier notifier;
            notifier.exited = &event;
            gate.Wait(Os::CEvent::Infinite);
        }));
        Post(*tasks.back());
    }
    for (CFunctionTask* task : tasks) {
        ASSERT_TRUE(task->started.Wait(GuardMilliseconds));
    }
    gate.Set();

    CTaskScheduler::Create(4);

    EXPECT_TRUE(exited[0].Wait(0));
    EXPECT_TRUE(exited[1].Wait(0));
    ASSERT_NE(CTaskScheduler::GetInstance(), nullptr);
    EXPECT_EQ(CTaskScheduler::GetInstance()->GetWorkerCount(), 4);
}

TEST_F(TaskScheduler, CreateWithZeroStartsOneWorkerPerProcessor)
{
    CTaskScheduler::Create(0);
    EXPECT_EQ(CTaskScheduler::GetInstance()->GetWorkerCount(), Os::ActiveProcessorCount());
    CTaskScheduler::Destroy();
    EXPECT_EQ(CTaskScheduler::GetInstance(), nullptr);
}

TEST_F(TaskScheduler, DestroyWaitsForTheRunningTaskAndDropsPendingOnes)
{
    CTaskScheduler::Create(1);
    std::atomic<int> sequence{0};
    int blockerEnded = -1;
    Os::CEvent& gate = NewGate();
    CFunctionTask& running = NewTask([&] {
        gate.Wait(Os::CEvent::Infinite);
        blockerEnded = sequence++;
    });
    Post(running);
    ASSERT_TRUE(running.started.Wait(GuardMilliseconds));
    CFunctionTask& kept = NewTask();
    Post(kept);
    Os::CEvent deleted(true, false);
    bool doneWhenDeleted = true;
    int droppedRuns = 0;
    CTaskScheduler::GetInstance()->Post(new CNotifyingTask(deleted, doneWhenDeleted, droppedRuns), true);

    int destroyReturned = -1;
    std::thread destroyer([&] {
        CTaskScheduler::Destroy();
        destroyReturned = sequence++;
    });
    // The auto-delete task is dropped before the workers are stopped.
    const bool dropped = deleted.Wait(GuardMilliseconds);
    gate.Set();
    destroyer.join();

    ASSERT_TRUE(dropped);
    EXPECT_FALSE(doneWhenDeleted);
    EXPECT_EQ(droppedRuns, 0);
    EXPECT_EQ(kept.runs, 0);
    EXPECT_FALSE(kept.WaitDone(0));
    EXPECT_EQ(running.runs, 1);
    EXPECT_TRUE(running.WaitDone(0));
    EXPECT_LT(blockerEnded, destroyReturned);
    EXPECT_EQ(CTaskScheduler::GetInstance(), nullptr);
}

TEST_F(TaskScheduler, DependentRunsOnlyAfterItsDependency)
{
    CTaskScheduler::Create(2);
    Os::CEvent& gate = NewGate();
    std::atomic<int> sequence{0};
    int firstEnded = -1;
    int secondStarted = -1;
    CFunctionTask& first = NewTask([&] {
        gate.Wait(Os::CEvent::Infinite);
        firstEnded = sequence++;
    });
    CFunctionTask& second = NewTask([&] { secondStarted = sequence++; });
    first.AddDependent(&second);
    Post(first);
    ASSERT_TRUE(first.started.Wait(GuardMilliseconds));
    Post(second);

    // The free worker takes this one; had the dependent been queued, it
    // would have run before it.
    CFunctionTask& independent = NewTask();
    Post(independent);
    ASSERT_TRUE(independent.WaitDone(GuardMilliseconds));
    EXPECT_EQ(second.runs, 0);

    gate.Set();
    ASSERT_TRUE(second.WaitDone(GuardMilliseconds));
    EXPECT_EQ(second.runs, 1);
    EXPECT_LT(firstEnded, secondStarted);
}

TEST_F(TaskScheduler, DestroyRightAfterPostingNeverHangs)
{
    // The stop request races the hand-over of the task; a lost wake leaves a
    // worker waiting for ever and Destroy joining it. Run the rounds on a
    // thread of their own so that a hang fails the test instead of the run.
    auto finished = std::make_shared<Os::CEvent>(true, false);
    std::thread rounds([finished] {
        for (int round = 0; round < 2000; ++round) {
            CTaskScheduler::Create(1);
            CFunctionTask task;
            CTaskScheduler::GetInstance()->Post(&task, false);
            CTaskScheduler::Destroy();
        }
        finished->Set();
    });
    if (!finished->Wait(60000)) {
        rounds.detach();
        FAIL() << "a worker missed its stop request";
    }
    rounds.join();
}

TEST_F(TaskScheduler, TenThousandTasksEachRunExactlyOnce)
{
    CTaskScheduler::Create(3);
    constexpr int TaskCount = 10000;
    std::vector<int> counters(TaskCount, 0);
    std::vector<CFunctionTask*> tasks;
    tasks.reserve(TaskCount);
    for (int i = 0; i < TaskCount; ++i) {
        tasks.push_back(&NewTask([&counters, i] { ++counters[i]; }));
        Post(*tasks.back());
    }
    for (CFunctionTask* task : tasks) {
        ASSERT_TRUE(task->WaitDone(GuardMilliseconds));
    }
    CTaskScheduler::Destroy(); // no late second run may hide behind a done event

    for (int i = 0; i < TaskCount; ++i) {
        ASSERT_EQ(counters[i], 1) << "task " << i;
    }
}

} // namespace
