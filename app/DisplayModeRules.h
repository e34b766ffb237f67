// Which display modes the game accepts and which resolution it picks among
// them, for settings read from the file and for new defaults.
#pragma once

#include "engine/os/window/SDisplayConfig.h"

#include <vector>

namespace DisplayModeRules {

inline constexpr int MinimumWidth = 1280;
inline constexpr int MinimumHeight = 900;
inline constexpr int PreferredWidth = 1920;
inline constexpr int PreferredHeight = 1080;

// The driver's modes of 32 bits per pixel at least 1280 x 900, in the
// driver's order, each (width, height, bits) once.
std::vector<Os::SDisplayMode> AcceptModes(const std::vector<Os::SDisplayMode>& modes);

// A stored size stays when an accepted mode has it; otherwise (or with no
// accepted mode) the desktop's size replaces it, even when that is no mode.
Os::SDisplayMode SettleStored(const Os::SDisplayMode& stored, const std::vector<Os::SDisplayMode>& accepted,
                              const Os::SDisplayMode& desktop);

// 1920 x 1080 when accepted, else the first accepted mode of the largest
// width; the desktop's size without accepted modes.
Os::SDisplayMode ChooseDefault(const std::vector<Os::SDisplayMode>& accepted, const Os::SDisplayMode& desktop);

} // namespace DisplayModeRules
