// A tick source that only moves when the test says so. Installed for the
// lifetime of the object.
#pragma once

#include "engine/os/Ticks.h"

#include <atomic>

namespace Support {

class CFixedClock final : public Os::ITickSource {
public:
    explicit CFixedClock(uint32_t start = 0)
        : m_now(start)
    {
        Os::SetTickSource(this);
    }
    ~CFixedClock() override { Os::SetTickSource(nullptr); }
    CFixedClock(const CFixedClock&) = delete;
    CFixedClock& operator=(const CFixedClock&) = delete;

    uint32_t Now() const override { return m_now.load(); }
    void Set(uint32_t now) { m_now.store(now); }
    void Advance(uint32_t milliseconds) { m_now.fetch_add(milliseconds); }

private:
    std::atomic<uint32_t> m_now;
};

} // namespace Support
