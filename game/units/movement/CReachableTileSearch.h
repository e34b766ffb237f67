// Where a stack can go this turn: a Dijkstra search over the ring of
// candidate tiles around it, bounded by its move points, or the landing
// search for a stack in a ship at sea. The candidate order, ties included,
// is that of a plain scan over the ring with tiles swapped out of the list;
// a heap keyed by (cost, candidate place), places worked out from counts and
// a ring looked at only as far as those places need make it fast.
// Thread-safe: it reads the map and keeps its scratch per thread.
#pragma once

#include "game/units/movement/SReachableTile.h"

#include <vector>

namespace Korvath::Game {

class CUnitCommander;

class CReachableTileSearch {
public:
    // Clears out, then fills it with every destination of this turn.
    static void Run(const CUnitCommander& stack, std::vector<SReachableTile>& out);
};

} // namespace Korvath::Game
