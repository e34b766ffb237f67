// PC set-1 scan codes and Windows virtual keys of SDL's physical keys.
#pragma once

#include <cstdint>
#include <optional>

namespace Os {

inline constexpr unsigned VK_LWIN = 0x5B;
inline constexpr unsigned VK_RWIN = 0x5C;

struct SKeyCode {
    uint8_t scanCode = 0;  // set 1
    bool extended = false; // the E0 prefix
    uint8_t virtualKey = 0;
};

// The key of an SDL_Scancode, or nothing for keys the game cannot name.
std::optional<SKeyCode> KeyCodeOf(int sdlScancode);

} // namespace Os
