// The pictures of the in-game panels: the controller menu's two flags, the
// unit panel's status light in its states 0 (off), 1 (armed) and 3 (waiting)
// and one side view per unit prototype of units.xml for the unit-info dialog
// (graphics/gui/labelfields/<prototype>.png).
#pragma once

#include "tools/picture_builder/CPictureFolders.h"

namespace PictureBuilder {

constexpr int ControllerFlagWidth = 64;
constexpr int ControllerFlagHeight = 48;
constexpr int StatusLightSize = 24;
constexpr int UnitViewWidth = 192;
constexpr int UnitViewHeight = 128;

bool PaintHudPictures(const CPictureFolders& folders, std::string& error);

} // namespace PictureBuilder
