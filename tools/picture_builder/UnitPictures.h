// The six-facing sheets (6 x 1 frames: 0 east, 1 north-east, 2 north-west,
// 3 west, 4 south-west, 5 south-east) of every "texture" and
// "texture_destroyed" that units.xml and bridges.xml name.
#pragma once

#include "tools/picture_builder/CPictureFolders.h"

namespace PictureBuilder {

bool PaintUnitPictures(const CPictureFolders& folders, std::string& error);

} // namespace PictureBuilder
