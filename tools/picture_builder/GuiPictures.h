// The GUI theme pictures the toolkit's windows show: panel backgrounds,
// button states as single pictures and as one atlas, and a soft-edged
// picture, under graphics/gui/<folder>/ with lower-case names.
#pragma once

#include "tools/picture_builder/CPictureFolders.h"

namespace PictureBuilder {

// The button pictures' size; the atlas stacks four such frames.
constexpr int GuiButtonWidth = 200;
constexpr int GuiButtonHeight = 48;

bool PaintGuiPictures(const CPictureFolders& folders, std::string& error);

} // namespace PictureBuilder
