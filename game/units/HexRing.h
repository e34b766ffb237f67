// The tiles of a ring of hex distances in the grid's own order (rows from
// top to bottom, columns left to right), visited without building a list.
#pragma once

#include "game/world/CGrid.h"

#include <cstdlib>

namespace Korvath::Game {

// visit(CGridTile*) for every tile inside the grid at a hex distance from
// rMin to rMax of (column, row).
template <class TVisit>
void ForEachTileInRing(const CGrid& grid, int column, int row, int rMin, int rMax, TVisit&& visit)
{
    const int even = row % 2 == 0 ? 1 : 0;
    const int odd = 1 - even;
    for (int i = -rMax; i <= rMax; ++i) {
        const int r = row + i;
        if (r < 0 || r >= grid.GetRows()) {
            continue;
        }
        const int k = std::abs(i);
        const int first = column - rMax + (k + even) / 2;
        const int last = column + rMax - (k + odd) / 2;
        const int innerFirst = column - rMin + (k + even) / 2;
        const int innerLast = column + rMin - (k + odd) / 2;
        for (int c = first; c <= last; ++c) {
            if (k < rMin && c > innerFirst && c < innerLast) {
                continue;
            }
            if (CGridTile* tile = grid.GetTile(c, r)) {
                visit(tile);
            }
        }
    }
}

} // namespace Korvath::Game
