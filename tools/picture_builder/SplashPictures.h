// The start-up pictures: the studio's and the game's splash marks under
// graphics/splash/, and the credits picture that also lies under the
// loading screen, graphics/gui/menus/Menu_Credits.jpg, at 1920 x 1080.
#pragma once

#include "tools/picture_builder/CPictureFolders.h"

namespace PictureBuilder {

constexpr int SplashWidth = 1920;
constexpr int SplashHeight = 1080;

bool PaintSplashPictures(const CPictureFolders& folders, std::string& error);

} // namespace PictureBuilder
