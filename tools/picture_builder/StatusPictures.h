// The small pictures of a unit's status strip: the stack-size strip (digits
// 1 to 10 as segment shapes), the three owner flags and the two cargo marks.
#pragma once

#include "tools/picture_builder/CPictureFolders.h"

namespace PictureBuilder {

// Sizes the view objects lay out with; the health bar fills the strip's
// height below the flag (strip - flag - 2 inside its border).
constexpr int FlagWidth = 24;
constexpr int FlagHeight = 14;
constexpr int StripFrameWidth = 20;
constexpr int StripHeight = 20;
constexpr int CargoMarkSize = 8;

bool PaintStatusPictures(const CPictureFolders& folders, std::string& error);

} // namespace PictureBuilder
