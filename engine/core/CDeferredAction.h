// A call bound now and executed later by whoever queues it (unit stacks start
// sounds and effects after a delay this way).
#pragma once

#include <type_traits>
#include <utility>

namespace Service {

// Created with new; the queue's owner executes it once and deletes it, or
// deletes it unexecuted when the queue goes away.
class CDeferredAction {
public:
    virtual ~CDeferredAction() = default;
    virtual void Execute() = 0;
};

// object->*method(first, second) with both arguments stored by value.
template <class T, class P1, class P2>
class CDeferredMethodParameter2 : public CDeferredAction {
public:
    using Method = void (T::*)(P1, P2);

    CDeferredMethodParameter2(T* object, Method method, P1 first, P2 second)
        : m_object(object)
        , m_method(method)
        , m_first(std::move(first))
        , m_second(std::move(second))
    {}

    void Execute() override { (m_object->*m_method)(m_first, m_second); }

private:
    T* m_object; // not owned
    Method m_method;
    std::remove_cvref_t<P1> m_first;
    std::remove_cvref_t<P2> m_second;
};

} // namespace Service
