// A waitable event with manual or automatic reset, as the task scheduler and
// the worker threads use it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Os {

class CEvent {
public:
    static constexpr uint32_t Infinite = 0xFFFFFFFFu;

    // A manual-reset event stays set until Reset; an automatic one lets one
    // waiter through and clears itself.
    CEvent(bool manualReset, bool initiallySet);
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    void Set();
    void Reset();

    // True when the event was set within the time-out (0 polls, Infinite
    // waits without limit). Spurious wake-ups never count as set.
    bool Wait(uint32_t timeoutMilliseconds);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_set;
    const bool m_manualReset;
};

} // namespace Os
