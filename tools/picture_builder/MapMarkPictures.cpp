/*
 * Paints two sheets of marks for the map: the arrows of a path with its destination ring, and the
 * minimap symbols in the colours of three sides. The frame order is not fixed here but asked of
 * the game's own level geometry functions, so sheet and game agree on which cell holds what. Each
 * mark is painted in cell coordinates between EnterCell and LeaveCell, and that pair must stay
 * together for every frame. If the arrow sheet cannot be written, the symbols are not painted.
 */
#include "tools/picture_builder/MapMarkPictures.h"

#include "tools/picture_builder/CCanvas.h"
#include "tools/picture_builder/Shapes.h"
#include "tools/picture_builder/SidePalette.h"

#include "game/view/level/LevelGeometry.h"

#include <cmath>

#include <vector>

namespace PictureBuilder {

namespace {

// An arrow frame is placed with its point 70 % down at the tile's centre.
constexpr int ArrowFrameWidth = 64;
constexpr int ArrowFrameHeight = 80;
// Gives 56. The multiplication has to come first, as 7 / 10 alone would be 0 in whole numbers.
constexpr int ArrowAnchorY = ArrowFrameHeight * 7 / 10;
constexpr int SymbolSize = 12;

const SColor ArrowFill = {250, 206, 60, 255};
const SColor ArrowEdge = {60, 40, 10, 255};

// From a tile's centre to its six neighbours' centres on the levels' grid
// (tiles 64 wide, rows 54 apart); the game picks the frame of each step.
constexpr SPoint NeighbourSteps[6] = {{64, 0}, {32, -54}, {-32, -54}, {-64, 0}, {-32, 54}, {32, 54}};

void PaintArrow(CCanvas& canvas, SPoint step)
{
    const SPoint anchor = {ArrowFrameWidth / 2, ArrowAnchorY};
    // Picture y grows downwards, so the step {32, -54} gives about -59 degrees and points to the
    // upper right.
    const double radians = std::atan2(step.y, step.x);
    // The offsets describe an arrow pointing right, the angle 0 of step {64, 0}: a shaft from -6
    // to 12 and a head with its tip at 24. The tip stops short of the border to the next tile,
    // about 32 pixels from the centre.
    const std::vector<SPoint> arrow = {Turned(anchor, radians, -6, -3), Turned(anchor, radians, 12, -3),
                                       Turned(anchor, radians, 12, -8), Turned(anchor, radians, 24, 0),
                                       Turned(anchor, radians, 12, 8),  Turned(anchor, radians, 12, 3),
                                       Turned(anchor, radians, -6, 3)};
    // The edge is stroked before the fill, which then covers its inner part and leaves the outline
    // outside the arrow.
    canvas.StrokePolyline(arrow, 3, ArrowEdge, true);
    canvas.FillPolygon(arrow, ArrowFill);
}

void PaintDestination(CCanvas& canvas)
{
    const int cx = ArrowFrameWidth / 2;
    // A stroke of 5 under one of 3 on the same radius leaves a dark line a pixel wide on both
    // sides of the ring. The dot gets its edge the same way, from radius 4 under 3.
    canvas.StrokeCircle(cx, ArrowAnchorY, 11, 5, ArrowEdge);
    canvas.StrokeCircle(cx, ArrowAnchorY, 11, 3, ArrowFill);
    canvas.FillCircle(cx, ArrowAnchorY, 4, ArrowEdge);
    canvas.FillCircle(cx, ArrowAnchorY, 3, ArrowFill);
}

bool PaintArrows(const CPictureFolders& folders, std::string& error)
{
    CCanvas canvas(7 * ArrowFrameWidth, ArrowFrameHeight);
    for (const SPoint& step : NeighbourSteps) {
        // Only the difference between the two points matters here, so the step is passed as seen
        // from a tile at (0, 0).
        const int frame = Korvath::Game::ArrowFrame(0, 0, step.x, step.y);
        canvas.EnterCell(frame * ArrowFrameWidth, 0, ArrowFrameWidth, ArrowFrameHeight);
        PaintArrow(canvas, step);
        canvas.LeaveCell();
    }
    canvas.EnterCell(Korvath::Game::ArrowDestination * ArrowFrameWidth, 0, ArrowFrameWidth, ArrowFrameHeight);
    PaintDestination(canvas);
    canvas.LeaveCell();
    return folders.Write(canvas, "data/Wegpfeile.png", error);
}

const SColor SymbolEdge = {16, 16, 16, 255};

// A house: square body under a roof.
void PaintCitySymbol(CCanvas& canvas, SColor color)
{
    const SPoint house[] = {{1, 5}, {6, 0}, {11, 5}, {11, 11}, {1, 11}};
    canvas.FillPolygon(house, color);
    // Stroked after the fill so that the outline lies on top. The points stay within 0 to 11,
    // inside the cell of 12.
    canvas.StrokePolyline(house, 1, SymbolEdge, true);
}

void PaintUnitSymbol(CCanvas& canvas, SColor color)
{
    canvas.FillCircle(6, 6, 4, SymbolEdge);
    canvas.FillCircle(6, 6, 3, color);
}

void PaintBuildingSymbol(CCanvas& canvas, SColor color)
{
    canvas.FillRect(2, 2, 8, 8, SymbolEdge);
    canvas.FillRect(3, 3, 6, 6, color);
}

// A ring in the side's colour around a bright core: visible over any symbol.
void PaintTargetSymbol(CCanvas& canvas, SColor color)
{
    // The ring is the same yellow for every side; the core of radius 3 carries the side's colour.
    canvas.StrokeCircle(6, 6, 5, 2, {255, 236, 80, 255});
    canvas.FillCircle(6, 6, 3, color);
}

bool PaintMinimapSymbols(const CPictureFolders& folders, std::string& error)
{
    using Korvath::Game::EMinimapSymbol;
    struct SSymbol {
        EMinimapSymbol symbol;
        void (*paint)(CCanvas&, SColor);
    };
    const SSymbol symbols[] = {{EMinimapSymbol::City, PaintCitySymbol},
                               {EMinimapSymbol::Unit, PaintUnitSymbol},
                               {EMinimapSymbol::Building, PaintBuildingSymbol},
                               {EMinimapSymbol::Target, PaintTargetSymbol}};
    // Three columns by five rows give 15 cells, of which four symbols for three sides fill at most
    // twelve.
    CCanvas canvas(3 * SymbolSize, 5 * SymbolSize);
    for (const SSymbol& symbol : symbols) {
        for (int side = 0; side < 3; ++side) {
            // Each symbol goes where the game looks for it.
            const int frame = Korvath::Game::MinimapFrame(symbol.symbol, side);
            // Frames count row by row across three columns: frame 7 is column 1, row 2, so its
            // cell starts at (12, 24).
            canvas.EnterCell(frame % 3 * SymbolSize, frame / 3 * SymbolSize, SymbolSize, SymbolSize);
            symbol.paint(canvas, SideColor(side));
            canvas.LeaveCell();
        }
    }
    return folders.Write(canvas, "graphics/gui/Minimap_symbole.png", error);
}

} // namespace

bool PaintMapMarkPictures(const CPictureFolders& folders, std::string& error)
{
    return PaintArrows(folders, error) && PaintMinimapSymbols(folders, error);
}

} // namespace PictureBuilder
