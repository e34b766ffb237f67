/*
 * Paints three pictures for each level source: the map, a minimap scaled down from it, and a fog
 * sheet shaped by the level's tile size. The source files are collected and sorted first, then
 * each is parsed and painted before the next is opened. The minimap needs the finished map, and
 * all three canvases are complete before the first is written, so a map that fails to paint writes
 * nothing for its level. The first failure ends the run.
 */
#include "tools/picture_builder/LevelPictures.h"

#include "tools/level_compiler/CLevelSourceParser.h"
#include "tools/picture_builder/CCanvas.h"
#include "tools/picture_builder/CMapPainter.h"

#include "game/view/level/LevelGeometry.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace PictureBuilder {

namespace {

constexpr int MinimapDivisor = 8;
// The fog sheet is painted at twice the tile's size for smooth edges.
constexpr int FogDetail = 2;

// Left half: the hexagon as an alpha mask of white (the overlay tints it);
// right half: opaque fog under the same mask. The mask reaches a texel past
// the hexagon so that neighbouring tiles meet without a seam, and reads the
// same from the top or the bottom (its lower half mirrors the upper one).
void PaintFogSheet(CCanvas& sheet, const SHexGeometry& tile)
{
    const SHexGeometry hex = {tile.width * FogDetail, tile.sideHeight * FogDetail, tile.capHeight * FogDetail};
    const int width = hex.width;
    const int height = hex.sideHeight + 2 * hex.capHeight;
    // The corners touch the canvas edges. A tile with W 64, D 36 and E 18 gives a mask of 128 x
    // 144, centred at (64, 72), whose top corner is at y = 72 - 36 - 36 = 0.
    const std::array<SPoint, 6> corners = HexCorners(width / 2, height / 2, hex);
    CCanvas mask(width, height);
    mask.FillPolygon(corners, {255, 255, 255, 255});
    mask.StrokePolyline(corners, 2, {255, 255, 255, 255}, true);
    mask.MirrorTopToBottom();

    CCanvas white(width, height);
    white.FillRect(0, 0, width, height, {255, 255, 255, 255});
    CCanvas fog(width, height);
    const SColor base = {58, 62, 70, 255};
    fog.FillRect(0, 0, width, height, base);
    // Each patch fades to alpha 0 in its own colour, so the outer colour adds no tint of its own.
    fog.FillRadial(width / 3, height / 3, width / 3, {96, 100, 108, 255}, {96, 100, 108, 0});
    fog.FillRadial(width * 2 / 3, height * 2 / 3, width / 3, {84, 88, 96, 255}, {84, 88, 96, 0});

    sheet.DrawThroughMask(white, mask, 0, 0);
    sheet.DrawThroughMask(fog, mask, width, 0);
}

bool PaintLevel(const CPictureFolders& folders, const LevelCompiler::SLevelSource& source, std::string& error)
{
    const CMapPainter painter(source);
    CCanvas map(painter.GetPictureWidth(), painter.GetPictureHeight());
    if (!painter.Paint(map, error)) {
        return false;
    }
    // Rounded up, so a partial block at the edge still gets a pixel: a width of 1001 gives 126,
    // and 1000 gives 125.
    const int minimapWidth = (map.GetWidth() + MinimapDivisor - 1) / MinimapDivisor;
    const int minimapHeight = (map.GetHeight() + MinimapDivisor - 1) / MinimapDivisor;
    CCanvas minimap(minimapWidth, minimapHeight);
    minimap.DrawScaled(map, 0, 0, minimapWidth, minimapHeight);

    const SHexGeometry tile = {static_cast<int>(source.tileWidth), static_cast<int>(source.sideHeight),
                               static_cast<int>(source.capHeight)};
    // Must agree with PaintFogSheet, which places the second half at x = tile width * FogDetail:
    // two halves side by side, one tile high.
    CCanvas fog(2 * tile.width * FogDetail, (tile.sideHeight + 2 * tile.capHeight) * FogDetail);
    PaintFogSheet(fog, tile);

    return folders.Write(map, source.picture, error) &&
           folders.Write(minimap, Korvath::Game::MinimapPicturePath(source.picture), error) &&
           folders.Write(fog, Korvath::Game::FogPicturePath(source.picture), error);
}

bool ReadSource(const std::filesystem::path& file, LevelCompiler::SLevelSource& source, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the file stream, not the text: a file that did not open is caught here, while an empty
    // one goes on to the parser.
    if (!in) {
        error = file.string() + ": cannot read the level source";
        return false;
    }
    std::vector<std::string> faults;
    if (!LevelCompiler::CLevelSourceParser::Parse(file.string(), text.str(), source, faults)) {
        // Only the first fault is reported; the general message covers a parser that fails without
        // giving one.
        error = faults.empty() ? file.string() + ": not a level source" : faults.front();
        return false;
    }
    if (source.picture.empty()) {
        error = file.string() + ": the level names no picture";
        return false;
    }
    return true;
}

} // namespace

bool PaintLevelPictures(const CPictureFolders& folders, std::string& error)
{
    std::vector<std::filesystem::path> files;
    std::error_code failure;
    // With an error code the iterator does not throw when the folder cannot be opened. The loop is
    // then skipped and the check below reports it.
    for (const auto& entry : std::filesystem::directory_iterator(folders.GetContentFile("levels"), failure)) {
        if (entry.is_regular_file() && entry.path().extension() == ".level") {
            files.push_back(entry.path());
        }
    }
    if (failure || files.empty()) {
        error = folders.GetContentFile("levels").string() + ": no level sources";
        return false;
    }
    // Directory order is unspecified. Sorting makes the painting order, and with it the first
    // error reported, the same for the same files.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        // A fresh source for each file, so nothing parsed from one level carries over into the
        // next.
        LevelCompiler::SLevelSource source;
        if (!ReadSource(file, source, error) || !PaintLevel(folders, source, error)) {
            return false;
        }
    }
    return true;
}

} // namespace PictureBuilder
