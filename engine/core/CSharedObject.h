// Intrusive reference counting for objects shared through CSmartPointer.
#pragma once

#include <atomic>

namespace Service {

class CSharedObject {
public:
    virtual ~CSharedObject() = default;
    CSharedObject(const CSharedObject&) = delete;
    CSharedObject& operator=(const CSharedObject&) = delete;

    void AddReference() { m_referenceCount.fetch_add(1, std::memory_order_relaxed); }

    // Drops one reference; the last one deletes the object when it is
    // auto-deleted. The object may be gone when this returns.
    void ReleaseReference()
    {
        const bool wasLast = m_referenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1;
        if (wasLast && m_autoDelete) {
            delete this;
        }
    }

    int GetReferenceCount() const { return m_referenceCount.load(std::memory_order_acquire); }
    bool IsAutoDelete() const { return m_autoDelete; }

protected:
    explicit CSharedObject(bool autoDelete = true)
        : m_autoDelete(autoDelete)
    {}

private:
    const bool m_autoDelete;
    // Atomic because the game-building worker and the main thread share
    // cached resources; a lost update could let a sweep free one in use.
    std::atomic<int> m_referenceCount{0};
};

// Lives on at a count of zero until its owner deletes it (render resources:
// the renderer's cache sweep).
class CSharedObjectNoAutoDelete : public CSharedObject {
protected:
    CSharedObjectNoAutoDelete()
        : CSharedObject(false)
    {}
};

} // namespace Service
