// The looks of the effect sheets, by the sheet's file name without folder
// and extension ("blast_small" for graphics/effects/blast_small.png): the
// size of one frame and how to paint frame i of n.
#pragma once

#include "tools/picture_builder/CCanvas.h"

#include <string>

namespace PictureBuilder {

struct SEffectFrame {
    int index = 0; // 0 to count - 1, row by row
    int count = 1; // cols x rows of the sheet
    int width = 0; // of one frame
    int height = 0;
};

struct SEffectLook {
    int frameWidth = 0;
    int frameHeight = 0;
    // Paints into the frame's cell (origin at its top-left corner).
    void (*paint)(CCanvas& canvas, const SEffectFrame& frame) = nullptr;
};

// Null for a sheet without a look.
const SEffectLook* FindEffectLook(const std::string& stem);

} // namespace PictureBuilder
