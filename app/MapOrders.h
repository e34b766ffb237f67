// The order a right click on the map gives the acting stack: its armed
// special skill on the tile, else a move there, else an attack on the stack
// standing there.
#pragma once

#include <cstdint>

namespace Korvath::Game {
class CGridTile;
class CPlayer;
class CUnitCommander;
} // namespace Korvath::Game

namespace Korvath::App {

enum class EMapOrder {
    None,
    Skill,
    Move,
    Attack
};

// The stack on the tile as the viewer may know it: an enemy that is hidden
// or on a tile the viewer does not see counts as absent.
Game::CUnitCommander* StackSeenBy(const Game::CGridTile& tile, const Game::CPlayer* viewer);

// The skill and the attack use up the stack's move points; tick is the
// attack's start.
EMapOrder GiveMapOrder(Game::CUnitCommander& acting, Game::CGridTile& target, uint32_t tick);

} // namespace Korvath::App
