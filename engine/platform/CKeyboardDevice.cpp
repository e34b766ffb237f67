/*
 * Turns queued key events into per-step state. A step applies one event to the key table, then
 * derives the released and held lists from it, so table and lists agree after each step.
 */
#include "engine/platform/CKeyboardDevice.h"

namespace Input {

void CKeyboardDevice::Push(int scanCode, bool down)
{
    m_queue.Push({scanCode, down});
}

bool CKeyboardDevice::ProcessOne()
{
    m_released.clear();
    if (m_queue.IsEmpty()) {
        return true;
    }
    const SKeyEvent event = m_queue.Pop();
    if (event.scanCode < 0 || event.scanCode >= KeyCount) {
        return m_queue.IsEmpty();
    }
    m_keys[static_cast<size_t>(event.scanCode)] = event.down ? 1 : 0;
    // The held list still describes the step before, so a key in it whose entry is now 0 has just
    // gone up. This must run before the list is rebuilt.
    for (unsigned key : m_held) {
        if (m_keys[key] == 0) {
            m_released.push_back(key);
        }
    }
    m_held.clear();
    for (unsigned key = 0; key < static_cast<unsigned>(KeyCount); ++key) {
        if (m_keys[key] != 0) {
            m_held.push_back(key);
        }
    }
    return m_queue.IsEmpty();
}

uint8_t CKeyboardDevice::IsKeyDown(int scanCode) const
{
    if (scanCode < 0 || scanCode >= KeyCount) {
        return 0;
    }
    return m_keys[static_cast<size_t>(scanCode)];
}

void CKeyboardDevice::AddCharacter(wchar_t character)
{
    if (m_textCapture) {
        m_typed.push_back(character);
    }
}

} // namespace Input
