// The base of the engine's threads (workers, the audio update thread): start,
// stop request and join around a virtual Run.
#pragma once

#include "engine/os/CNativeThread.h"

#include <atomic>
#include <cstddef>

namespace Threads {

class CThread {
public:
    // The stack every engine thread is started with.
    static constexpr size_t DefaultStackBytes = Os::CNativeThread::MinimumStackBytes;

    CThread() = default;
    // Joins. A derived class must RequestStop and Join in its own destructor:
    // by the time this one runs, Run's object is already gone.
    virtual ~CThread();
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // Starts Run on a new thread; nothing (and true) when already started.
    // With waitUntilRunning, returns once Run is about to be called. False
    // when the thread could not be created. Stacks are at least 1 MiB.
    bool Start(size_t stackBytes, bool waitUntilRunning);

    // Asks Run to end and calls Wake; does not wait.
    void RequestStop();
    bool IsStopRequested() const { return m_stopRequested.load(); }

    // Waits without limit for the thread to end; nothing when not started.
    void Join();

    bool IsRunning() const { return m_running.load(); }
    // Run's result, valid after Join.
    int GetExitCode() const { return m_exitCode; }

protected:
    // The thread body; polls IsStopRequested.
    virtual int Run() = 0;
    // Interrupts a wait inside Run so that it sees the stop request.
    virtual void Wake() {}

private:
    struct SStartup;
    static void ThreadProcedure(void* startup);

    Os::CNativeThread m_thread;
    int m_exitCode = 0;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stopRequested{false};
};

} // namespace Threads
