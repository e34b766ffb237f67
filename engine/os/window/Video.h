// Starting and stopping SDL's video, and whether this run has a screen.
#pragma once

#include "engine/os/window/SDisplayConfig.h"

namespace Os {

// The variables that make a run headless and size its pretend display.
inline constexpr const char* HeadlessVariable = "KV_HEADLESS";
inline constexpr const char* HeadlessSizeVariable = "KV_HEADLESS_SIZE";

// Starts SDL's video once per process (again after StopVideo). SDL is also
// shut down at exit, so an exit in the middle never leaves the desktop in
// the game's display mode. False with SDL's error on stderr.
[[nodiscard]] bool StartVideo();

// Shuts SDL down; nothing when video was not started.
void StopVideo();

bool IsVideoStarted();

// True for the offscreen and dummy drivers and when KV_HEADLESS is 1.
bool IsHeadless();

// The display a headless run pretends to have: KV_HEADLESS_SIZE ("WxH"),
// else 1920x1080, at 32 bits per pixel.
SDisplayMode HeadlessDisplay();

} // namespace Os
