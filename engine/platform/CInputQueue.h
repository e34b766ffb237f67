// A fixed ring of input events that drops the oldest when full, so a burst
// of input between frames can never grow memory.
#pragma once

#include <array>
#include <cstddef>

namespace Input {

template <typename T, size_t Capacity>
class CInputQueue {
public:
    void Push(const T& item)
    {
        if (m_count == Capacity) {
            m_read = (m_read + 1) % Capacity;
            --m_count;
        }
        m_items[m_write] = item;
        m_write = (m_write + 1) % Capacity;
        ++m_count;
    }

    // The oldest item; the queue must not be empty.
    T Pop()
    {
        const T item = m_items[m_read];
        m_read = (m_read + 1) % Capacity;
        --m_count;
        return item;
    }

    bool IsEmpty() const { return m_count == 0; }
    size_t Count() const { return m_count; }

private:
    std::array<T, Capacity> m_items{};
    size_t m_read = 0;
    size_t m_write = 0;
    size_t m_count = 0;
};

} // namespace Input
