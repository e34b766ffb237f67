// Side views of the unit prototypes for the unit-info dialog: one silhouette
// per unit type, with variants told apart by words of the prototype's name,
// in the owner's colours before a landscape, water or sky.
#pragma once

#include "tools/picture_builder/CCanvas.h"

#include <string>

namespace PictureBuilder {

struct SSideView {
    std::string type;    // the unit type of units.xml
    std::string variant; // the prototype's name, lower case
    int side = 2;        // 0, 1, else no owner
};

// False for a unit type without a side view.
bool HasSideView(const std::string& type);

// Fills the whole canvas (192 x 128 looks right; other sizes are not scaled).
void PaintSideView(CCanvas& canvas, const SSideView& view);

} // namespace PictureBuilder
