// The hexagonal map grid in offset rows: hexagons standing on a point, even
// rows shifted right by half a tile. Owns its tiles and answers the map's
// geometry in level-picture pixels (x right, y down with the row number).
#pragma once

#include <memory>
#include <span>
#include <vector>

namespace Korvath::Prototypes {
class CPrototypeTerrain;
}

namespace Korvath::Game {

class CGridTile;

class CGrid {
public:
    // Sizes below 0 count as 0. W: tile width, D: side height, E: cap
    // height, Y0: offset of the first row (the level reader checks them).
    CGrid(int columns, int rows, float tileWidth, float sideHeight, float capHeight, float yOffset);
    ~CGrid();
    CGrid(const CGrid&) = delete;
    CGrid& operator=(const CGrid&) = delete;

    // Also for positions outside the grid.
    void GetTileCenter(int column, int row, float* x, float* y) const;
    // The hexagon under a map point; may lie outside the grid (negative left
    // of x = 0 or above the first row).
    void PickTile(float x, float y, int* column, int* row) const;
    // Null outside the grid.
    CGridTile* GetTile(int column, int row) const;
    // The tiles of a row, left to right, side by side in memory; empty
    // outside the grid. For scans over many tiles.
    std::span<CGridTile> GetRowTiles(int row) const;
    CGridTile* GetTileAtPoint(float x, float y) const;
    // False for a tile with itself and for null.
    bool AreNeighbors(const CGridTile* a, const CGridTile* b) const;
    // Tiles at a hex distance from rMin to rMax inclusive of (column, row),
    // rows top to bottom, columns left to right; only tiles inside the grid.
    std::vector<CGridTile*> GetTilesInRing(int column, int row, int rMin, int rMax) const;

    // Tiles of this grid with the same terrain and road share a cost class
    // from 1 up to below this count (see CGridTile::GetCostClass), so that a
    // search can keep one cost per class. Classes are handed out while tiles
    // change, which no search overlaps.
    int GetCostClassCount() const { return static_cast<int>(m_costClasses.size()) + 1; }

    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    float GetTileWidth() const { return m_tileWidth; }
    float GetSideHeight() const { return m_sideHeight; }
    float GetCapHeight() const { return m_capHeight; }
    float GetTotalHeight() const { return m_totalHeight; } // D + 2E
    float GetCapSlope() const { return m_capSlope; }       // E / (W / 2)
    float GetHalfWidth() const { return m_halfWidth; }
    float GetYOffset() const { return m_yOffset; }

private:
    friend class CGridTile; // asks for its class whenever its terrain or road changes

    struct SCostClass {
        const Prototypes::CPrototypeTerrain* terrain;
        int roadId;
    };

    int CostClassOf(const Prototypes::CPrototypeTerrain* terrain, int roadId);

    std::unique_ptr<CGridTile[]> m_tiles;  // by row, then column
    std::vector<SCostClass> m_costClasses; // class - 1
    int m_columns;
    int m_rows;
    float m_tileWidth;
    float m_sideHeight;
    float m_capHeight;
    float m_totalHeight;
    float m_capSlope;
    float m_halfWidth;
    float m_yOffset;
};

} // namespace Korvath::Game
