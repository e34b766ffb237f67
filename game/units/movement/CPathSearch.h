// The path towards one target tile (the computer opponent's orders): an A*
// search whose open list is ordered by f with equal f first in, first out,
// then the walk that cuts the path to what this turn's move points and fuel
// allow. Scratch per thread; it only reads the map.
#pragma once

namespace Korvath::Game {

class CGridTile;
class CUnitCommander;
struct SReachableTile;

class CPathSearch {
public:
    // False, with out untouched, when no part of the way can be travelled
    // this turn (own tile, unreachable target, first step refused).
    static bool Run(const CUnitCommander& stack, CGridTile* target, SReachableTile& out);
};

} // namespace Korvath::Game
