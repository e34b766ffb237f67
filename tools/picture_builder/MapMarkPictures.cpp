#include "tools/picture_builder/MapMarkPictures.h"

#include "tools/picture_builder/CCanvas.h"
#include "tools/picture_builder/Shapes.h"
#include "tools/picture_builder/SidePalette.h"

#include <vector>

namespace PictureBuilder {

namespace {

// An arrow frame is placed with its point 70 % down at the tile's centre.
constexpr int ArrowFrameWidth = 64;
constexpr int ArrowFrameHeight = 80;
constexpr int ArrowAnchorY = ArrowFrameHeight * 7 / 10;
constexpr int SymbolSize = 12;

const SColor ArrowFill = {250, 206, 60, 255};
const SColor ArrowEdge = {60, 40, 10, 255};

// Towards the next tile's centre: 0 right, then the hex directions.
constexpr int ArrowDegrees[6] = {0, -60, -120, 180, 120, 60};

void PaintArrow(CCanvas& canvas, int degrees)
{
    const SPoint anchor = {ArrowFrameWidth / 2, ArrowAnchorY};
    const double radians = degrees * Pi / 180.0;
    const std::vector<SPoint> arrow = {Turned(anchor, radians, -6, -3), Turned(anchor, radians, 12, -3),
                                       Turned(anchor, radians, 12, -8), Turned(anchor, radians, 24, 0),
                                       Turned(anchor, radians, 12, 8),  Turned(anchor, radians, 12, 3),
                                       Turned(anchor, radians, -6, 3)};
    canvas.StrokePolyline(arrow, 3, ArrowEdge, true);
    canvas.FillPolygon(arrow, ArrowFill);
}

void PaintDestination(CCanvas& canvas)
{
    const int cx = ArrowFrameWidth / 2;
    canvas.StrokeCircle(cx, ArrowAnchorY, 11, 5, ArrowEdge);
    canvas.StrokeCircle(cx, ArrowAnchorY, 11, 3, ArrowFill);
    canvas.FillCircle(cx, ArrowAnchorY, 4, ArrowEdge);
    canvas.FillCircle(cx, ArrowAnchorY, 3, ArrowFill);
}

bool PaintArrows(const CPictureFolders& folders, std::string& error)
{
    CCanvas canvas(7 * ArrowFrameWidth, ArrowFrameHeight);
    for (int frame = 0; frame < 6; ++frame) {
        canvas.EnterCell(frame * ArrowFrameWidth, 0, ArrowFrameWidth, ArrowFrameHeight);
        PaintArrow(canvas, ArrowDegrees[frame]);
        canvas.LeaveCell();
    }
    canvas.EnterCell(6 * ArrowFrameWidth, 0, ArrowFrameWidth, ArrowFrameHeight);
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
    canvas.StrokeCircle(6, 6, 5, 2, {255, 236, 80, 255});
    canvas.FillCircle(6, 6, 3, color);
}

bool PaintMinimapSymbols(const CPictureFolders& folders, std::string& error)
{
    using SymbolPainter = void (*)(CCanvas&, SColor);
    // Frames 3 + 3k + side: city, unit stack, building, mission target.
    const SymbolPainter rows[] = {PaintCitySymbol, PaintUnitSymbol, PaintBuildingSymbol, PaintTargetSymbol};
    CCanvas canvas(3 * SymbolSize, 5 * SymbolSize);
    for (int kind = 0; kind < 4; ++kind) {
        for (int side = 0; side < 3; ++side) {
            const int frame = 3 + 3 * kind + side;
            canvas.EnterCell(frame % 3 * SymbolSize, frame / 3 * SymbolSize, SymbolSize, SymbolSize);
            rows[kind](canvas, SideColor(side));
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
