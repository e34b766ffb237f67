// One input step over the keyboard, the mouse and the cursor: all key
// events are taken one per step before any mouse record, and the devices'
// state becomes normalised axes.
#pragma once

#include "engine/platform/SInputAxis.h"

#include <array>
#include <cstddef>

namespace Input {

class CCursorDevice;
class CKeyboardDevice;
class CMouseDevice;

class CInputMapper {
public:
    static constexpr int KeyAxisCount = 238;
    // Mouse axes: 0 right, 1 left, 2 down, 3 up, 4 wheel forward, 5 wheel
    // back, 6..13 the buttons 0..7.
    static constexpr int MouseAxisCount = 14;

    // Neither device is owned; either may be null.
    CInputMapper(CKeyboardDevice* keyboard, CMouseDevice* mouse);

    void SetCursorDevice(CCursorDevice* cursor) { m_cursor = cursor; }
    CCursorDevice* GetCursorDevice() const { return m_cursor; }
    CKeyboardDevice* GetKeyboard() const { return m_keyboard; }
    CMouseDevice* GetMouse() const { return m_mouse; }

    bool HasPendingInput() const;
    // One step; true when both queues are empty afterwards (false whenever
    // key events were left, since the mouse then waits).
    bool Update();

    // Limits each normalised mouse delta to -1..1.
    void SetClamp(bool clamp) { m_clamp = clamp; }

    const SInputAxis& KeyAxis(int scanCode) const { return m_keyAxes[static_cast<std::size_t>(scanCode)]; }
    const SInputAxis& MouseAxis(int index) const { return m_mouseAxes[static_cast<std::size_t>(index)]; }

private:
    bool StepKeyboard();
    bool StepMouse();
    float Normalised(int change, float scale, unsigned range) const;

    CKeyboardDevice* m_keyboard;
    CMouseDevice* m_mouse;
    CCursorDevice* m_cursor = nullptr;
    float m_movementScale = 1.0f;
    float m_wheelScale = 1.0f;
    unsigned m_virtualWidth = 1024;
    unsigned m_virtualHeight = 768;
    unsigned m_wheelRange = 200;
    bool m_clamp = false;
    std::array<SInputAxis, KeyAxisCount> m_keyAxes{};
    std::array<SInputAxis, MouseAxisCount> m_mouseAxes{};
};

} // namespace Input
