#include "engine/core/CWorkerThread.h"

#include "engine/core/CTask.h"
#include "engine/core/CTaskScheduler.h"

namespace Threads {

CWorkerThread::CWorkerThread(CTaskScheduler& scheduler)
    : m_scheduler(scheduler)
{}

CWorkerThread::~CWorkerThread()
{
    RequestStop();
    Join();
}

void CWorkerThread::AssignTask(CTask* task)
{
    m_assigned = task;
    m_wake.Set();
}

void CWorkerThread::Wake()
{
    m_wake.Set();
}

// A task handed over is always run, even when a stop arrives meanwhile, and
// every finished task is reported, so its done event is set and an
// auto-delete task is deleted.
int CWorkerThread::Run()
{
    CTask* finished = nullptr;
    for (;;) {
        m_scheduler.OnWorkerReady(this, finished);
        finished = WaitForTask();
        if (!finished) {
            return 0;
        }
        finished->Execute();
    }
}

// Look before waiting: the reset after a wake may swallow the wake of a stop
// request that came while the task was being taken, and a worker that then
// waited again would never see the stop.
CTask* CWorkerThread::WaitForTask()
{
    for (;;) {
        if (CTask* const task = m_assigned.exchange(nullptr)) {
            return task;
        }
        if (IsStopRequested()) {
            return nullptr;
        }
        m_wake.Wait(Os::CEvent::Infinite);
        m_wake.Reset();
    }
}

} // namespace Threads
