// A task that calls a member function without arguments on an object.
#pragma once

#include "engine/core/CTask.h"

namespace Threads {

template <class T>
class CMethodNoReturnValueParameterTask0 : public CTask {
public:
    using Method = void (T::*)();

    CMethodNoReturnValueParameterTask0(T* object, Method method)
        : m_object(object)
        , m_method(method)
    {}

    void Execute() override { (m_object->*m_method)(); }

private:
    T* m_object; // not owned
    Method m_method;
};

} // namespace Threads
