/*
 * Adds up frame time until it reaches the delay between repeats; starting below zero makes the
 * first wait longer.
 */
#include "gui/widgets/scrollbars/CRepeatTimer.h"

namespace Widgets {

void CRepeatTimer::Reset()
{
    m_delay = BaseDelay;
    m_count = 0;
    m_elapsed = -500.0f;
}

bool CRepeatTimer::Advance(float frameMilliseconds)
{
    if (m_delay - m_elapsed > 0.0f) {
        m_elapsed += frameMilliseconds;
        return false;
    }
    m_elapsed = 1e-10f;
    ++m_count;
    // The fourth repeat is the first to shorten the delay, from 200 to 170 ms.
    if (m_count > 3) {
        m_delay *= 0.85f;
    }
    return true;
}

} // namespace Widgets
