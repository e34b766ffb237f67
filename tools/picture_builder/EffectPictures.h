// Every effect sheet that content/data/prototypes/effects.xml names, in the
// frame grid (cols x rows) its texture element gives.
#pragma once

#include "tools/picture_builder/CPictureFolders.h"

namespace PictureBuilder {

bool PaintEffectPictures(const CPictureFolders& folders, std::string& error);

} // namespace PictureBuilder
