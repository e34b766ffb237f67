// The map's own marks: the path arrows "data/Wegpfeile.png" (7 x 1 frames:
// 0 east, 1 north-east, 2 north-west, 3 west, 4 south-west, 5 south-east,
// 6 the destination) and the minimap symbols
// "graphics/gui/Minimap_symbole.png" (3 x 5 frames, 0 to 2 empty).
#pragma once

#include "tools/picture_builder/CPictureFolders.h"

namespace PictureBuilder {

bool PaintMapMarkPictures(const CPictureFolders& folders, std::string& error);

} // namespace PictureBuilder
