// A unit of work that the task scheduler runs on a worker thread.
#pragma once

#include "engine/os/CEvent.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Threads {

class CTaskScheduler;

class CTask {
public:
    CTask() = default;
    virtual ~CTask() = default;
    CTask(const CTask&) = delete;
    CTask& operator=(const CTask&) = delete;

    // The work; runs once per posting, on a worker thread.
    virtual void Execute() = 0;

    // The poster of a task that is not auto-deleted waits for it here (0
    // polls, Os::CEvent::Infinite waits without limit) and deletes it after.
    // True once the run that the last Post asked for has finished.
    bool WaitDone(uint32_t timeoutMilliseconds) { return m_done.Wait(timeoutMilliseconds); }

    // Makes dependent wait until this task has finished. Call before either
    // task is posted.
    void AddDependent(CTask* dependent);

private:
    friend class CTaskScheduler;

    // All of these are changed under the scheduler's lock.
    int m_openDependencies = 0;
    Os::CEvent m_done{true, false};
    std::vector<CTask*> m_dependents; // not owned
    bool m_autoDelete = false;        // the scheduler deletes the task after it ran
    std::atomic<bool> m_posted{false};
};

} // namespace Threads
