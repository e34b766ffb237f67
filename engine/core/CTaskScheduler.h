// The pool of worker threads that runs posted tasks (the scheduler singleton).
#pragma once

#include "engine/core/CCriticalSection.h"

#include <atomic>
#include <deque>
#include <memory>
#include <vector>

namespace Threads {

class CTask;
class CWorkerThread;

class CTaskScheduler {
public:
    // Destroys an existing scheduler first (waiting for its running tasks),
    // then starts workerCount workers; 0 means one per active processor.
    static void Create(int workerCount);
    // Waits for the running tasks, drops the pending ones and clears the
    // accessor; nothing when there is no scheduler.
    static void Destroy();
    // Null before Create and after Destroy.
    static CTaskScheduler* GetInstance();

    ~CTaskScheduler();
    CTaskScheduler(const CTaskScheduler&) = delete;
    CTaskScheduler& operator=(const CTaskScheduler&) = delete;

    // Hands the task to the most recently idle worker or queues it; returns at
    // once. With autoDelete the scheduler deletes the task after its run (and
    // when it is dropped unrun); otherwise the poster waits for it with
    // CTask::WaitDone and deletes it. A task with open dependencies waits
    // until the last one has finished. Never post a task that is still queued
    // or running.
    void Post(CTask* task, bool autoDelete);

    // Called by a worker when it starts (finished null) and after each task.
    void OnWorkerReady(CWorkerThread* worker, CTask* finished);

    int GetWorkerCount() const { return static_cast<int>(m_workers.size()); }

private:
    explicit CTaskScheduler(int workerCount);
    void Finish(CTask* finished);
    void DropPendingTasks();

    static std::atomic<CTaskScheduler*> s_instance;

    std::vector<std::unique_ptr<CWorkerThread>> m_workers; // in creation order
    std::vector<CWorkerThread*> m_idleWorkers;             // a stack: last idle is taken first
    std::deque<CTask*> m_pendingTasks;                     // first in, first out
    CCriticalSection m_lock;
};

} // namespace Threads
