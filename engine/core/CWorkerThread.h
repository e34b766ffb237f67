// One thread of the task scheduler's pool: runs the tasks handed to it.
#pragma once

#include "engine/core/CThread.h"
#include "engine/os/CEvent.h"

#include <atomic>

namespace Threads {

class CTask;
class CTaskScheduler;

class CWorkerThread : public CThread {
public:
    explicit CWorkerThread(CTaskScheduler& scheduler);
    ~CWorkerThread() override; // stops and joins

    // Hands the worker its next task; called only under the scheduler's lock
    // while the worker is idle.
    void AssignTask(CTask* task);

protected:
    int Run() override;
    void Wake() override;

private:
    // The next assigned task, or null once a stop was requested with none.
    CTask* WaitForTask();

    CTaskScheduler& m_scheduler;
    Os::CEvent m_wake{true, false};
    // Handed over but not yet taken: the worker empties it when it starts the
    // task, so a spurious or stop wake can never run a task twice.
    std::atomic<CTask*> m_assigned{nullptr};
};

} // namespace Threads
