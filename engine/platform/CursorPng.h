// PNG pictures inside cursor files, decoded by the renderer's picture code.
#pragma once

#include "engine/os/window/CursorFile.h"

#include <cstdint>
#include <span>

namespace Application {

// A PNG of at most 256 x 256 pixels into the cursor image; larger ones are
// refused before anything is decoded.
bool DecodeCursorPng(std::span<const uint8_t> png, Os::SCursorImage& image);

} // namespace Application
