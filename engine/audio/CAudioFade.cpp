#include "engine/audio/CAudioFade.h"

namespace Audio {

void CAudioFade::Hold(float volume, uint32_t now)
{
    Start(volume, volume, 0, now);
}

void CAudioFade::Start(float from, float to, uint32_t milliseconds, uint32_t now)
{
    m_target = to;
    m_rate = milliseconds == 0 ? 0.0f : (to - from) / static_cast<float>(milliseconds);
    m_endTime = now + milliseconds;
    m_started = true;
}

bool CAudioFade::ValueAt(uint32_t now, float& value) const
{
    if (!m_started) {
        return false;
    }
    // Signed distance, so that the tick counter may wrap during a fade.
    const int32_t remaining = static_cast<int32_t>(m_endTime - now);
    value = remaining <= 0 ? m_target : m_target - static_cast<float>(remaining) * m_rate;
    return true;
}

} // namespace Audio
