#include "engine/core/CThread.h"

#include "engine/os/CEvent.h"

#include <memory>

namespace Threads {

// Owned by the new thread. The started event is shared so that neither side
// can destroy it while the other still touches it.
struct CThread::SStartup {
    CThread* thread;
    std::shared_ptr<Os::CEvent> started; // null when the starter does not wait
};

CThread::~CThread()
{
    Join();
}

bool CThread::Start(size_t stackBytes, bool waitUntilRunning)
{
    if (m_thread.IsStarted()) {
        return true;
    }
    auto started = waitUntilRunning ? std::make_shared<Os::CEvent>(true, false) : nullptr;
    auto startup = std::make_unique<SStartup>(SStartup{this, started});
    if (!m_thread.Start(&CThread::ThreadProcedure, startup.get(), stackBytes)) {
        return false;
    }
    startup.release(); // the thread owns it now
    if (started) {
        started->Wait(Os::CEvent::Infinite);
    }
    return true;
}

void CThread::ThreadProcedure(void* raw)
{
    const std::unique_ptr<SStartup> startup(static_cast<SStartup*>(raw));
    CThread* const self = startup->thread;
    self->m_running = true;
    if (startup->started) {
        startup->started->Set();
    }
    self->m_exitCode = self->Run();
    self->m_running = false;
}

void CThread::RequestStop()
{
    m_stopRequested = true;
    Wake();
}

void CThread::Join()
{
    m_thread.Join();
}

} // namespace Threads
