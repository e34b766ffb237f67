// The reachable-tile search written out step by step as the rules state it
// (linear scans for the next entry and for neighbours), the reference the
// game's fast search must match record for record.
#pragma once

#include "game/units/movement/SReachableTile.h"

#include <vector>

namespace Korvath::Game {
class CUnitCommander;
}

namespace UnitTests {

void LiteralReachableTiles(const Korvath::Game::CUnitCommander& stack, std::vector<Korvath::Game::SReachableTile>& out);

// Field by field, paths and flags included.
bool SameRecords(const std::vector<Korvath::Game::SReachableTile>& a,
                 const std::vector<Korvath::Game::SReachableTile>& b);

} // namespace UnitTests
