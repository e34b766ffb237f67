// The pictures of the tutorial's step dialog, graphics/Tutorial/Level0M/
// tutorial_PhaseP_StepN_pic.png, painted from content/tutorial/pages.txt:
// shapes only (hexes, unit silhouettes, arrows, a fuel gauge), no text.
#pragma once

#include "tools/picture_builder/CPictureFolders.h"

namespace PictureBuilder {

// The size of the dialog's picture label.
constexpr int TutorialPictureWidth = 360;
constexpr int TutorialPictureHeight = 240;

bool PaintTutorialPictures(const CPictureFolders& folders, std::string& error);

} // namespace PictureBuilder
