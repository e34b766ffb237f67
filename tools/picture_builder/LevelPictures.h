// For every level source of content/levels: its map picture (named by the
// source's "picture" line), the minimap "MM_" picture at an eighth of the
// size, and the "Fow_" sheet of the fog overlay.
#pragma once

#include "tools/picture_builder/CPictureFolders.h"

namespace PictureBuilder {

bool PaintLevelPictures(const CPictureFolders& folders, std::string& error);

} // namespace PictureBuilder
