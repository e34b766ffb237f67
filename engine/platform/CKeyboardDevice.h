// The keyboard as the game steps it: key events by set-1 scan code queue up
// as messages arrive, and each step takes one, giving the keys held and the
// keys released in that step.
#pragma once

#include "engine/platform/CInputQueue.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Input {

class CKeyboardDevice {
public:
    static constexpr size_t QueueCapacity = 50;
    static constexpr int KeyCount = 238; // scan codes 0..237; others are dropped

    // Drops the oldest event when the queue is full.
    void Push(int scanCode, bool down);
    // One step: true when the queue is empty afterwards.
    bool ProcessOne();
    bool HasEvents() const { return !m_queue.IsEmpty(); }

    // 1 while the key is down; 0 for any scan code out of range.
    uint8_t IsKeyDown(int scanCode) const;
    // Scan codes that went up in the last step.
    const std::vector<unsigned>& GetReleasedKeys() const { return m_released; }
    // Scan codes down after the last step, ascending.
    const std::vector<unsigned>& GetHeldKeys() const { return m_held; }

    // Characters are kept only while text capture is on.
    void AddCharacter(wchar_t character);
    void SetTextCapture(bool capture) { m_textCapture = capture; }
    const std::vector<wchar_t>& TypedText() const { return m_typed; }

private:
    struct SKeyEvent {
        int scanCode = 0;
        bool down = false;
    };

    std::array<uint8_t, KeyCount> m_keys{};
    std::vector<unsigned> m_released;
    std::vector<unsigned> m_held;
    std::vector<wchar_t> m_typed;
    CInputQueue<SKeyEvent, QueueCapacity> m_queue;
    bool m_textCapture = false;
};

} // namespace Input
