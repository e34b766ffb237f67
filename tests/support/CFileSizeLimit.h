// Caps the size of files this process may write, as a full disk would, for
// the lifetime of the object. Writes past the cap fail with an error instead
// of raising the signal that would end the process.
#pragma once

#include <cstdint>

namespace Support {

class CFileSizeLimit {
public:
    explicit CFileSizeLimit(uint64_t maxBytes);
    ~CFileSizeLimit();
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

    // False when the cap could not be set; the test cannot run then.
    bool IsActive() const { return m_active; }

private:
    uint64_t m_oldSoftLimit = 0;
    void (*m_oldHandler)(int) = nullptr;
    bool m_handlerSet = false;
    bool m_active = false;
};

} // namespace Support
