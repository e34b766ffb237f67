// A re-entrant lock: the thread that holds it may enter it again.
#pragma once

#include <mutex>

namespace Threads {

class CCriticalSection {
public:
    CCriticalSection() = default;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    // Every Enter is paired with one Leave on the same thread.
    void Enter();
    void Leave();

    // Holds the section for the lifetime of the guard.
    class CGuard {
    public:
        explicit CGuard(CCriticalSection& section)
            : m_section(section)
        {
            m_section.Enter();
        }
        ~CGuard() { m_section.Leave(); }
        CGuard(const CGuard&) = delete;
        CGuard& operator=(const CGuard&) = delete;

    private:
        CCriticalSection& m_section;
    };

private:
    std::recursive_mutex m_mutex;
};

} // namespace Threads
