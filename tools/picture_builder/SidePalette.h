// The colours that tell the sides apart on every generated picture.
#pragma once

#include "tools/picture_builder/CCanvas.h"

#include <algorithm>
#include <cstdint>

namespace PictureBuilder {

// Side 0 the Americans, 1 the Germans, anything else no owner.
inline SColor SideColor(int side)
{
    switch (side) {
    case 0: return {62, 104, 190, 255};
    case 1: return {178, 58, 48, 255};
    default: return {128, 128, 120, 255};
    }
}

// The colour lighter (delta > 0) or darker, each channel held in 0..255.
inline SColor Shade(SColor color, int delta)
{
    const auto channel = [delta](uint8_t value) { return static_cast<uint8_t>(std::clamp(value + delta, 0, 255)); };
    return {channel(color.r), channel(color.g), channel(color.b), color.a};
}

} // namespace PictureBuilder
