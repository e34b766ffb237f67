// The mouse as the game steps it: raw records queue up as messages arrive,
// and each step takes one, updating the held and released buttons, the
// accumulated motion and the cursor.
#pragma once

#include "engine/platform/CInputQueue.h"
#include "engine/platform/SMouseRecord.h"

#include <array>
#include <cstdint>

namespace Input {

class CCursorDevice;

class CMouseDevice {
public:
    static constexpr size_t QueueCapacity = 500;

    // Drops the oldest record when the queue is full.
    void Push(const SMouseRecord& record);
    // One step: true when the queue is empty afterwards.
    bool ProcessOne();
    bool HasRecords() const { return !m_queue.IsEmpty(); }

    // Moved by each record's motion; not owned.
    void SetCursorDevice(CCursorDevice* cursor) { m_cursor = cursor; }

    int AccumulatedX() const { return m_accumulatedX; }
    int AccumulatedY() const { return m_accumulatedY; }
    int AccumulatedWheel() const { return m_accumulatedWheel; }
    int CursorX() const { return m_cursorX; }
    int CursorY() const { return m_cursorY; }
    bool IsHeld(int button) const;
    // Whether the button went up in the last step.
    bool IsReleased(int button) const;

private:
    int m_accumulatedX = 0;
    int m_accumulatedY = 0;
    int m_cursorX = 0;
    int m_cursorY = 0;
    std::array<uint8_t, MouseButtonCount> m_held{};
    std::array<uint8_t, MouseButtonCount> m_released{};
    int m_accumulatedWheel = 0;
    CCursorDevice* m_cursor = nullptr;
    CInputQueue<SMouseRecord, QueueCapacity> m_queue;
};

} // namespace Input
