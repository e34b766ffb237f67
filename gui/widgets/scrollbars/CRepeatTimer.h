// The auto-repeat of a held step button: the first repeat after the start
// delay, three more at the base interval, then each interval 0.85 times
// the one before (no lower bound; at most one repeat per drawn frame).
#pragma once

namespace Widgets {

class CRepeatTimer {
public:
    // A new scrollbar repeats after 600 ms of holding, a reset one after 700.
    CRepeatTimer() = default;

    void Reset();
    // One drawn frame with a button held: true when it repeats now.
    bool Advance(float frameMilliseconds);
    int GetCount() const { return m_count; }

private:
    static constexpr float BaseDelay = 200.0f;

    float m_delay = BaseDelay; // ms between two repeats
    float m_elapsed = -400.0f; // ms since the last repeat
    int m_count = 0;           // repeats since the last reset
};

} // namespace Widgets
