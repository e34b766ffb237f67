/*
 * Pure functions that derive file names, sprite frames and a view position from their arguments
 * alone. They keep no state and can be called in any order.
 */
#include "game/view/level/LevelGeometry.h"

#include <cmath>
#include <cstdlib>

namespace Korvath::Game {

namespace {

// The folder up to and including the last "/", and the file name after it.
void SplitPath(const std::string& path, std::string& folder, std::string& file)
{
    const std::size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    file = slash == std::string::npos ? path : path.substr(slash + 1);
}

// Exact halves go down: 2.5 gives 2, 2.6 gives 3 and -2.5 gives -3.
int Round(float value)
{
    return static_cast<int>(std::ceil(value - 0.5f));
}

} // namespace

std::string MinimapPicturePath(const std::string& picturePath)
{
    std::string folder;
    std::string file;
    SplitPath(picturePath, folder, file);
    return folder + "MM_" + file;
}

std::string FogPicturePath(const std::string& picturePath)
{
    std::string folder;
    std::string file;
    SplitPath(picturePath, folder, file);
    // Only the last dot counts, and a name without one is kept whole: "abc" gives "Fow_abc.png".
    const std::size_t dot = file.rfind('.');
    return folder + "Fow_" + (dot == std::string::npos ? file : file.substr(0, dot)) + ".png";
}

int ArrowFrame(int x1, int y1, int x2, int y2)
{
    // Equal x falls through to the leftward cases, so a step from (10, 0) to (10, 50) gives 4.
    // Height differences below 3 pixels count as level.
    if (x1 < x2) {
        if (std::abs(y2 - y1) < 3) {
            return 0;
        }
        return y2 > y1 ? 5 : 1;
    }
    if (std::abs(y1 - y2) < 3) {
        return 3;
    }
    return y2 < y1 ? 2 : 4;
}

int MinimapFrame(EMinimapSymbol symbol, int side)
{
    // Each symbol has three frames in a row: side 0, side 1, then no owner. A unit of side 1 gives
    // 7, one of side -1 gives 8.
    const bool owned = side == 0 || side == 1;
    switch (symbol) {
    case EMinimapSymbol::City: return owned ? 3 + side : 5;
    case EMinimapSymbol::Unit: return owned ? 6 + side : 8;
    case EMinimapSymbol::Building: return owned ? 9 + side : 11;
    case EMinimapSymbol::Target: return owned ? 12 + side : 14;
    }
    return 5;
}

// With x 50, a frame 20 wide and a scale of 0.5 the origin is (50 - 10) / 0.5 = 80. The result is
// not clamped to the map: x 0 gives -20.
void ViewOriginAt(int x, int y, float frameWidth, float frameHeight, float scaleX, float scaleY, int* originX,
                  int* originY)
{
    *originX = scaleX != 0.0f ? Round((static_cast<float>(x) - frameWidth / 2.0f) / scaleX) : 0;
    *originY = scaleY != 0.0f ? Round((static_cast<float>(y) - frameHeight / 2.0f) / scaleY) : 0;
}

} // namespace Korvath::Game
