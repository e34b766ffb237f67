#include "engine/os/CEvent.h"

#include <chrono>

namespace Os {

CEvent::CEvent(bool manualReset, bool initiallySet)
    : m_set(initiallySet)
    , m_manualReset(manualReset)
{}

void CEvent::Set()
{
    // Notify under the lock: a waiter may destroy the event as soon as it
    // sees the flag (a poster deletes its finished task at once).
    std::lock_guard lock(m_mutex);
    m_set = true;
    if (m_manualReset) {
        m_changed.notify_all();
    } else {
        m_changed.notify_one();
    }
}

void CEvent::Reset()
{
    std::lock_guard lock(m_mutex);
    m_set = false;
}

bool CEvent::Wait(uint32_t timeoutMilliseconds)
{
    std::unique_lock lock(m_mutex);
    const auto isSet = [this] { return m_set; };
    if (timeoutMilliseconds == Infinite) {
        m_changed.wait(lock, isSet);
    } else if (!m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMilliseconds), isSet)) {
        return false;
    }
    if (!m_manualReset) {
        m_set = false;
    }
    return true;
}

} // namespace Os
