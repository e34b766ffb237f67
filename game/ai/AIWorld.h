// The game world's stacks and cities as the opponent reads them: only
// those with the real classes behind them (levels for tests may place
// stand-ins).
#pragma once

#include <vector>

namespace Korvath::Game {
class CCity;
class CPlayer;
class CUnitCommander;
} // namespace Korvath::Game

namespace Korvath::AI {

// Every stack of the owner, or of all players with null; in id order.
void GetStacks(const Game::CPlayer* owner, std::vector<Game::CUnitCommander*>& stacks);
std::vector<Game::CCity*> GetCities();

} // namespace Korvath::AI
