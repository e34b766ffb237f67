/*
 * Advances the input devices by one event per step and expresses the result as axes with a value
 * and a pressed state. Update first saves the old state of the axes, then steps the keyboard, and
 * steps the mouse only once the keyboard has run empty. Comparing an axis with its saved state
 * shows what changed in that step.
 */
#include "engine/platform/CInputMapper.h"

#include "engine/platform/CKeyboardDevice.h"
#include "engine/platform/CMouseDevice.h"

#include <algorithm>

namespace Input {
namespace {

// Must run before the devices are stepped, or the previous state would equal the new one.
void Remember(SInputAxis& axis)
{
    axis.previousValue = axis.value;
    axis.previouslyPressed = axis.pressed;
}

// Hysteresis: pressed from the press threshold up, released below the
// release threshold, unchanged in between.
void SetAnalog(SInputAxis& axis, float value)
{
    axis.value = value;
    if (value >= axis.pressThreshold) {
        axis.pressed = true;
    } else if (value < axis.releaseThreshold) {
        axis.pressed = false;
    }
}

void SetDigital(SInputAxis& axis, bool on)
{
    axis.value = on ? 1.0f : 0.0f;
    axis.pressed = on;
}

} // namespace

CInputMapper::CInputMapper(CKeyboardDevice* keyboard, CMouseDevice* mouse)
    : m_keyboard(keyboard)
    , m_mouse(mouse)
{}

bool CInputMapper::HasPendingInput() const
{
    return (m_keyboard && m_keyboard->HasEvents()) || (m_mouse && m_mouse->HasRecords());
}

bool CInputMapper::Update()
{
    for (SInputAxis& axis : m_keyAxes) {
        Remember(axis);
    }
    for (SInputAxis& axis : m_mouseAxes) {
        Remember(axis);
    }
    const bool keyboardEmpty = StepKeyboard();
    if (!m_mouse) {
        return keyboardEmpty;
    }
    // The mouse axes keep their values while keys are waiting, and show no change because their
    // state was just remembered.
    if (!keyboardEmpty) {
        return false;
    }
    return StepMouse();
}

// A key axis fires during the one step in which its key is released.
bool CInputMapper::StepKeyboard()
{
    const bool empty = m_keyboard ? m_keyboard->ProcessOne() : true;
    for (SInputAxis& axis : m_keyAxes) {
        // Clearing all axes first is what limits a release to one step.
        SetDigital(axis, false);
    }
    if (m_keyboard) {
        for (unsigned key : m_keyboard->GetReleasedKeys()) {
            // Key numbers from 238 up have no axis and are skipped.
            if (key < m_keyAxes.size()) {
                SetDigital(m_keyAxes[key], true);
            }
        }
    }
    return empty;
}

bool CInputMapper::StepMouse()
{
    // The device only keeps running totals, so the difference across ProcessOne is the motion of
    // that one record.
    const int oldX = m_mouse->AccumulatedX();
    const int oldY = m_mouse->AccumulatedY();
    const int oldWheel = m_mouse->AccumulatedWheel();
    const bool empty = m_mouse->ProcessOne();
    const float x = Normalised(m_mouse->AccumulatedX() - oldX, m_movementScale, m_virtualWidth);
    const float y = Normalised(m_mouse->AccumulatedY() - oldY, m_movementScale, m_virtualHeight);
    const float wheel = Normalised(m_mouse->AccumulatedWheel() - oldWheel, m_wheelScale, m_wheelRange);
    // Each signed motion is split into two axes that are never negative: x = -0.25 gives right 0
    // and left 0.25.
    const float values[6] = {std::max(x, 0.0f),  std::max(-x, 0.0f),    std::max(y, 0.0f),
                             std::max(-y, 0.0f), std::max(wheel, 0.0f), std::max(-wheel, 0.0f)};
    for (int axis = 0; axis < 6; ++axis) {
        SetAnalog(m_mouseAxes[static_cast<size_t>(axis)], values[axis]);
    }
    for (int button = 0; button < 8; ++button) {
        // Buttons follow the six motion axes, so button 0 is axis 6 and button 7 is axis 13.
        SetDigital(m_mouseAxes[static_cast<size_t>(6 + button)], m_mouse->IsHeld(button));
    }
    return empty;
}

float CInputMapper::Normalised(int change, float scale, unsigned range) const
{
    // The cast avoids integer division: at scale 1, a wheel change of 120 over a range of 200
    // gives 0.6.
    const float value = scale * static_cast<float>(change) / static_cast<float>(range);
    return m_clamp ? std::clamp(value, -1.0f, 1.0f) : value;
}

} // namespace Input
