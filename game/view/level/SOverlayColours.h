// The overlay's colours of ini/colors.xml:
//   <colors><fow_explored r="0" g="0" b="0" a="110"/>
//           <highlighted_tile r="255" g="255" b="255" a="70"/>
//           <reachable_tile r="40" g="140" b="255" a="90"/></colors>
// Channels are integers 0 to 255, each taken as one byte; a missing one is 0.
#pragma once

#include "engine/rendering/math/CColor.h"

#include <string>

class CXmlDocument;

namespace Korvath::Game {

struct SOverlayColours {
    CColor hover{0.0f, 0.0f, 0.0f, 0.0f};
    CColor explored{0.0f, 0.0f, 0.0f, 0.0f};
    CColor reachable{0.0f, 0.0f, 0.0f, 0.0f};

    // From a parsed document (cursor anywhere).
    static SOverlayColours Read(CXmlDocument& document);
    // Through the file system; all transparent when the file cannot be read.
    static SOverlayColours Load(const std::string& path);
};

// What one tile of the overlay shows: its colour and the left edge of the
// fog picture's half it uses (0 the mask, 0.5 the fog).
struct STileLook {
    CColor colour;
    float u0 = 0.0f;
};

// visibility: 0 unknown, 1 explored, 2 visible, for the viewing player.
STileLook ComputeTileLook(int visibility, bool hovered, bool reachable, const SOverlayColours& colours);

} // namespace Korvath::Game
