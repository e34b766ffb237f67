// The game's binary font description (version 3 blocks 1 to 5) of a baked font.
#pragma once

#include "tools/fontbaker/BakedFont.h"

#include <string>

// faceName goes into the info block; pageName is the single page's file name.
std::string WriteFontFile(const SBakedFont& font, const std::string& faceName, const std::string& pageName);
