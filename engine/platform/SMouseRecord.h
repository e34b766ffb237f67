// One raw mouse event as the mouse device queues it.
#pragma once

#include <array>
#include <cstdint>

namespace Input {

// Button states of a record.
inline constexpr int32_t ButtonReleased = 0;
inline constexpr int32_t ButtonPressed = 1;
inline constexpr int32_t ButtonUnchanged = 2;

inline constexpr int MouseButtonCount = 8; // left, right, middle, left, right, middle, 4, 5

struct SMouseRecord {
    int32_t dx = 0; // raw relative motion
    int32_t dy = 0;
    int32_t cursorX = 0; // application coordinates at the event
    int32_t cursorY = 0;
    std::array<int32_t, MouseButtonCount> buttons{ButtonUnchanged, ButtonUnchanged, ButtonUnchanged, ButtonUnchanged,
                                                  ButtonUnchanged, ButtonUnchanged, ButtonUnchanged, ButtonUnchanged};
    int32_t wheel = 0;
};

} // namespace Input
