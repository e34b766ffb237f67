// A linear volume ramp over absolute tick times, so that a late tick never
// stretches a fade.
#pragma once

#include <cstdint>

namespace Audio {

class CAudioFade {
public:
    // From now on the value is volume: ends any fade.
    void Hold(float volume, uint32_t now);
    // A ramp from one volume to another that reaches it after milliseconds.
    void Start(float from, float to, uint32_t milliseconds, uint32_t now);
    // The ramp's value at now; false while no fade or hold was ever started.
    bool ValueAt(uint32_t now, float& value) const;

private:
    float m_target = 0.0f;
    float m_rate = 0.0f; // volume per millisecond
    uint32_t m_endTime = 0;
    bool m_started = false;
};

} // namespace Audio
