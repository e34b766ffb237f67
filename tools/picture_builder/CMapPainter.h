// Paints one level's map picture from its source: every hexagon in the
// colours and marks of its terrain, the roads and tracks between road tiles,
// and the houses of city tiles. The tiles around the grid's edge take the
// terrain of the nearest tile, so the picture has no empty border.
#pragma once

#include "tools/level_compiler/SLevelSource.h"
#include "tools/picture_builder/CCanvas.h"
#include "tools/picture_builder/HexShape.h"

#include "game/world/CGrid.h"

#include <string>

namespace PictureBuilder {

class CMapPainter {
public:
    explicit CMapPainter(const LevelCompiler::SLevelSource& source);

    // The picture's size: room for every tile (W (C + 1) by
    // Y0 + 2E + (E + D) R + D / 2), never below the 1920 x 1080 screen.
    int GetPictureWidth() const;
    int GetPictureHeight() const;

    // False with a message for a terrain the painter has no look for.
    [[nodiscard]] bool Paint(CCanvas& canvas, std::string& error) const;

private:
    bool CheckSource(std::string& error) const;
    SPoint CenterOf(int column, int row) const;
    char TerrainAt(int column, int row) const; // clamped into the grid
    void PaintTerrain(CCanvas& canvas, int column, int row, const std::string& terrain) const;
    void PaintGridLines(CCanvas& canvas) const;
    void PaintRoads(CCanvas& canvas) const;
    void PaintCities(CCanvas& canvas) const;

    const LevelCompiler::SLevelSource& m_source;
    Korvath::Game::CGrid m_grid;
    SHexGeometry m_hex;
};

} // namespace PictureBuilder
