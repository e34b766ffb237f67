/*
 * Matches posted tasks with idle workers under one lock. Post gives a task to an idle worker or
 * queues it; a worker comes back through OnWorkerReady, which finishes its last task and then
 * hands it the next one or lists it as idle. A task with open dependencies stays out of both paths
 * until Finish queues it.
 */
#include "engine/core/CTaskScheduler.h"

#include "engine/core/CTask.h"
#include "engine/core/CWorkerThread.h"
#include "engine/os/CNativeThread.h"

namespace Threads {

std::atomic<CTaskScheduler*> CTaskScheduler::s_instance{nullptr};

void CTaskScheduler::Create(int workerCount)
{
    Destroy();
    s_instance = new CTaskScheduler(workerCount);
}

void CTaskScheduler::Destroy()
{
    // The accessor is null before the workers are joined, so GetInstance does not hand out a
    // scheduler being destroyed.
    delete s_instance.exchange(nullptr);
}

CTaskScheduler* CTaskScheduler::GetInstance()
{
    return s_instance;
}

CTaskScheduler::CTaskScheduler(int workerCount)
{
    const int count = workerCount > 0 ? workerCount : Os::ActiveProcessorCount();
    for (int i = 0; i < count; ++i) {
        auto worker = std::make_unique<CWorkerThread>(*this);
        // A worker whose thread cannot start is discarded, so the pool may be smaller than asked.
        if (worker->Start(CThread::DefaultStackBytes, false)) {
            m_workers.push_back(std::move(worker));
        }
    }
}

CTaskScheduler::~CTaskScheduler()
{
    // Emptied first, so that a worker finishing its task does not take another from the old queue.
    DropPendingTasks();
    for (const auto& worker : m_workers) {
        worker->RequestStop();
    }
    m_workers.clear(); // each worker joins after its running task
}

void CTaskScheduler::Post(CTask* task, bool autoDelete)
{
    CCriticalSection::CGuard guard(m_lock);
    task->m_posted = true;
    task->m_autoDelete = autoDelete;
    // A re-posted task must not show the previous run as done.
    task->m_done.Reset();
    if (task->m_openDependencies > 0) {
        return;
    }
    if (m_idleWorkers.empty()) {
        m_pendingTasks.push_back(task);
        return;
    }
    CWorkerThread* const worker = m_idleWorkers.back();
    m_idleWorkers.pop_back();
    worker->AssignTask(task);
}

void CTaskScheduler::OnWorkerReady(CWorkerThread* worker, CTask* finished)
{
    CCriticalSection::CGuard guard(m_lock);
    if (finished) {
        Finish(finished);
    }
    if (m_pendingTasks.empty()) {
        m_idleWorkers.push_back(worker);
        return;
    }
    CTask* const next = m_pendingTasks.front();
    m_pendingTasks.pop_front();
    worker->AssignTask(next);
}

// Under the lock: releases the dependents, signals done, deletes an
// auto-delete task.
void CTaskScheduler::Finish(CTask* finished)
{
    for (CTask* const dependent : finished->m_dependents) {
        // Both conditions matter: a dependent not yet posted is left for its own Post, which then
        // finds no open dependencies.
        if (--dependent->m_openDependencies == 0 && dependent->m_posted) {
            m_pendingTasks.push_back(dependent);
        }
    }
    // Read before Set, because a poster waiting in WaitDone may delete the task as soon as it is
    // signalled.
    const bool autoDelete = finished->m_autoDelete;
    finished->m_done.Set();
    if (autoDelete) {
        delete finished;
    }
}

// Pending tasks never run; the scheduler owns the auto-delete ones, so they
// are deleted rather than leaked.
void CTaskScheduler::DropPendingTasks()
{
    std::deque<CTask*> dropped;
    {
        CCriticalSection::CGuard guard(m_lock);
        dropped.swap(m_pendingTasks);
    }
    for (CTask* const task : dropped) {
        if (task->m_autoDelete) {
            delete task;
        }
    }
}

} // namespace Threads
