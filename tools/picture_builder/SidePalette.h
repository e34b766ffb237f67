// The colours that tell the sides apart on every generated picture.
#pragma once

#include "tools/picture_builder/CCanvas.h"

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

} // namespace PictureBuilder
