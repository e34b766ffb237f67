/*
 * Replays queued mouse records one per step. Motion and wheel add up over the steps, the cursor
 * position is overwritten by the newest record, and released flags last for a single step.
 */
#include "engine/platform/CMouseDevice.h"

#include "engine/platform/CCursorDevice.h"

namespace Input {

void CMouseDevice::Push(const SMouseRecord& record)
{
    m_queue.Push(record);
}

bool CMouseDevice::ProcessOne()
{
    m_released.fill(0);
    if (m_queue.IsEmpty()) {
        return true;
    }
    const SMouseRecord record = m_queue.Pop();
    for (int button = 0; button < MouseButtonCount; ++button) {
        const int32_t state = record.buttons[static_cast<size_t>(button)];
        uint8_t& held = m_held[static_cast<size_t>(button)];
        if (state == ButtonReleased) {
            // Copying the held flag instead of writing 1 means a release counts only after a
            // press: held 1 gives released 1, while a stray release with held 0 gives 0. The copy
            // has to come before held is cleared.
            m_released[static_cast<size_t>(button)] = held;
            held = 0;
        } else if (state == ButtonPressed) {
            held = 1;
        }
    }
    m_accumulatedX += record.dx;
    m_accumulatedY += record.dy;
    m_accumulatedWheel += record.wheel;
    m_cursorX = record.cursorX;
    m_cursorY = record.cursorY;
    if (m_cursor) {
        const float delta[2] = {static_cast<float>(record.dx), static_cast<float>(record.dy)};
        m_cursor->MoveBy(delta);
    }
    return m_queue.IsEmpty();
}

bool CMouseDevice::IsHeld(int button) const
{
    return button >= 0 && button < MouseButtonCount && m_held[static_cast<size_t>(button)] != 0;
}

bool CMouseDevice::IsReleased(int button) const
{
    return button >= 0 && button < MouseButtonCount && m_released[static_cast<size_t>(button)] != 0;
}

} // namespace Input
