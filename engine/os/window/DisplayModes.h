// The primary display's modes and the switch into and out of full screen.
#pragma once

#include "engine/os/window/SDisplayConfig.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Os {

// Bits per pixel as the game counts them: 32 for every 4-byte format (SDL
// calls the common X11 format 24-bit), else SDL's bit count.
int BitsPerPixelOf(uint32_t sdlPixelFormat);

// The driver's modes of display 0 in its order, repeats kept; a headless run
// reports its one pretend mode. Empty when video is not started.
std::vector<SDisplayMode> EnumerateDisplayModes();

// The desktop's size (what Windows' desktop window rectangle gives).
SDisplayMode DesktopMode();

// The full-screen mode a window takes, set by ChangeDisplayMode.
std::optional<SDisplayMode> RequestedFullScreenMode();

// Switches to full screen at the mode's size when the display reports that
// size; before a window exists the wish is kept and the window is created
// full screen. Headless runs always succeed with a plain window. Repeating
// a switch is harmless.
[[nodiscard]] bool ChangeDisplayMode(const SDisplayMode& mode);

// Leaves full screen (Windows' change with no mode).
void RestoreDesktopMode();

} // namespace Os
