// An operating-system thread with a stack of a chosen size. The engine's
// thread classes build on it; nothing else starts threads by hand.
#pragma once

#include <cstddef>
#include <memory>

namespace Os {

class CNativeThread {
public:
    using Entry = void (*)(void* argument);

    // Stacks are never smaller than this, whatever a caller asks for, and the
    // thread-local storage the C library keeps on the stack comes on top.
    static constexpr size_t MinimumStackBytes = 1024 * 1024;

    CNativeThread();
    ~CNativeThread(); // joins a thread that is still running
    CNativeThread(const CNativeThread&) = delete;
    CNativeThread& operator=(const CNativeThread&) = delete;

    // Starts entry(argument) on a new thread. False when the thread could not
    // be created or one is already started.
    [[nodiscard]] bool Start(Entry entry, void* argument, size_t stackBytes);

    // Waits without limit for the thread to end; nothing when not started.
    void Join();

    bool IsStarted() const;

private:
    struct SHandle;
    std::unique_ptr<SHandle> m_handle;
};

// The number of processors this process may run on, at least 1.
int ActiveProcessorCount();

} // namespace Os
