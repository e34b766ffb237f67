/*
 * Turns raw motion into a bounded cursor position: the base class scales, inverts and clamps, and
 * the derived class decides how the scaled delta moves the position.
 */
#include "engine/platform/CCursorDevice.h"

#include <algorithm>

namespace Input {

void CCursorDevice::MoveBy(const float delta[2])
{
    float scaled[2];
    for (int axis = 0; axis < 2; ++axis) {
        scaled[axis] = delta[axis] * m_sensitivity[axis];
        if (m_inverted[axis]) {
            scaled[axis] = -scaled[axis];
        }
    }
    ApplyDelta(scaled, m_position);
    // Clamped after the move: from 3, a delta of 10 at sensitivity 0.5, inverted, gives -2 and
    // ends at 0.
    for (int axis = 0; axis < 2; ++axis) {
        m_position[axis] = std::clamp(m_position[axis], m_origin[axis], m_origin[axis] + m_range[axis]);
    }
}

// Not clamped here; the next MoveBy does that.
void CCursorDevice::SetPosition(float x, float y)
{
    m_position[0] = x;
    m_position[1] = y;
}

void CCursorDevice::SetSensitivity(float x, float y)
{
    m_sensitivity[0] = x;
    m_sensitivity[1] = y;
}

void CCursorDevice::SetInverted(bool x, bool y)
{
    m_inverted[0] = x;
    m_inverted[1] = y;
}

void CCursorDeviceLinear::ApplyDelta(const float delta[2], float position[2])
{
    position[0] += delta[0];
    position[1] += delta[1];
}

} // namespace Input
