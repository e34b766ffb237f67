// The level presentation's small rules, free of GL: the files beside the
// level picture, the path arrow frames, the minimap symbol frames and the
// minimap's view origin.
#pragma once

#include <string>

namespace Korvath::Game {

// "a/b.c.png" gives "a/MM_b.c.png".
std::string MinimapPicturePath(const std::string& picturePath);
// "a/b.c.png" gives "a/Fow_b.c.png"; the extension becomes ".png".
std::string FogPicturePath(const std::string& picturePath);

// The frame of "data/Wegpfeile.png" for a step between tile centres in
// whole pixels: 0 right, 1 up right, 2 up left, 3 left, 4 down left, 5 down
// right (y grows downwards). The path's last arrow takes ArrowDestination.
int ArrowFrame(int x1, int y1, int x2, int y2);
inline constexpr int ArrowDestination = 6;

enum class EMinimapSymbol {
    City,
    Unit,
    Building, // a stack of the unit type "building"
    Target    // a shown mission target, city or stack
};
// The frame of "graphics/gui/Minimap_symbole.png" (3 x 5); side 0 or 1 of
// the owner, anything else for none.
int MinimapFrame(EMinimapSymbol symbol, int side);

// The map position of the view origin that centres the view frame (w x h
// minimap pixels) on the minimap point, with ceil(v - 0.5) rounding.
void ViewOriginAt(int x, int y, float frameWidth, float frameHeight, float scaleX, float scaleY, int* originX,
                  int* originY);

} // namespace Korvath::Game
