// A pointer that holds one reference to a CSharedObject while it points at it.
#pragma once

#include "engine/core/CSharedObject.h"

namespace Service {

// T derives from CSharedObject. One smart pointer must not be used on two
// threads at once; distinct pointers to one object may be.
template <class T>
class CSmartPointer {
public:
    CSmartPointer() = default;
    CSmartPointer(T* object) // implicit: callers hand over raw pointers freely
        : m_object(object)
    {
        if (m_object) {
            m_object->AddReference();
        }
    }
    CSmartPointer(const CSmartPointer& other)
        : CSmartPointer(other.m_object)
    {}
    ~CSmartPointer() { Release(m_object); }

    // The new reference is added before the old one is released, so
    // self-assignment and `p = p->child` (the old target holding the child)
    // keep the new target alive.
    CSmartPointer& operator=(T* object)
    {
        if (object) {
            object->AddReference();
        }
        T* const old = m_object;
        m_object = object;
        Release(old);
        return *this;
    }
    CSmartPointer& operator=(const CSmartPointer& other) { return *this = other.m_object; }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    static void Release(T* object)
    {
        if (object) {
            object->ReleaseReference();
        }
    }

    T* m_object = nullptr;
};

} // namespace Service
