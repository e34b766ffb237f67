// The outline of one map hexagon standing on a point, in whole pixels, from
// the level's tile geometry (W wide, sides D high, caps E high).
#pragma once

#include "tools/picture_builder/CCanvas.h"

#include <array>

namespace PictureBuilder {

struct SHexGeometry {
    int width = 0;      // W
    int sideHeight = 0; // D
    int capHeight = 0;  // E
};

// Top, upper right, lower right, bottom, lower left, upper left.
inline std::array<SPoint, 6> HexCorners(int cx, int cy, const SHexGeometry& hex)
{
    const int halfWidth = hex.width / 2;
    const int halfSide = hex.sideHeight / 2;
    return {{{cx, cy - halfSide - hex.capHeight},
             {cx + halfWidth, cy - halfSide},
             {cx + halfWidth, cy + halfSide},
             {cx, cy + halfSide + hex.capHeight},
             {cx - halfWidth, cy + halfSide},
             {cx - halfWidth, cy - halfSide}}};
}

} // namespace PictureBuilder
