// Silhouettes of the unit and bridge pictures: one look per unit type (with
// variants named by the prototype), painted for one facing in the side's
// colours, or dark and broken as a wreck.
#pragma once

#include "tools/picture_builder/CCanvas.h"

#include <string>

namespace PictureBuilder {

struct SUnitLook {
    std::string type;    // the unit type of units.xml, or "bridge"
    std::string variant; // the prototype's or picture's name, lower case
    int side = 2;        // 0, 1, else no owner
    bool wreck = false;
};

// False for a unit type without a look.
bool HasUnitLook(const std::string& type);

// anchor: the ground point the view object places on the tile centre.
void PaintUnitLook(CCanvas& canvas, const SUnitLook& look, SPoint anchor, int facing);

} // namespace PictureBuilder
