// The tiles of a ring of hex distances in the grid's own order (rows from
// top to bottom, columns left to right), visited without building a list,
// and the geometry behind it: row spans and neighbour cells.
#pragma once

#include "game/world/CGrid.h"

#include <cstdlib>

namespace Korvath::Game {

// Columns first..last of row (row + offset) in the hexagon of that radius
// around (column, row), before the grid clips them.
struct SRingSpan {
    int first;
    int last;
};

inline SRingSpan RingRowSpan(int column, int row, int radius, int offset)
{
    const int even = row % 2 == 0 ? 1 : 0;
    const int k = std::abs(offset);
    return {column - radius + (k + even) / 2, column + radius - (k + 1 - even) / 2};
}

// visit(column, row) for the six cells next to (column, row), in the grid
// or not. Even rows are shifted right, so their rows above and below reach
// one column further right.
template <class TVisit>
void ForEachNeighbourCell(int column, int row, TVisit&& visit)
{
    const int left = row % 2 == 0 ? column : column - 1;
    visit(column - 1, row);
    visit(column + 1, row);
    visit(left, row - 1);
    visit(left + 1, row - 1);
    visit(left, row + 1);
    visit(left + 1, row + 1);
}

// visit(CGridTile*) for every tile inside the grid at a hex distance from
// rMin to rMax of (column, row).
template <class TVisit>
void ForEachTileInRing(const CGrid& grid, int column, int row, int rMin, int rMax, TVisit&& visit)
{
    for (int i = -rMax; i <= rMax; ++i) {
        const int r = row + i;
        if (r < 0 || r >= grid.GetRows()) {
            continue;
        }
        const SRingSpan outer = RingRowSpan(column, row, rMax, i);
        const SRingSpan inner = RingRowSpan(column, row, rMin, i);
        const bool hollow = std::abs(i) < rMin;
        for (int c = outer.first; c <= outer.last; ++c) {
            if (hollow && c > inner.first && c < inner.last) {
                continue;
            }
            if (CGridTile* tile = grid.GetTile(c, r)) {
                visit(tile);
            }
        }
    }
}

} // namespace Korvath::Game
