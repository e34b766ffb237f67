/*
 * Asks the game world for stacks or cities and strips null entries, so callers can dereference
 * what they get; without a world the lists are empty.
 */
#include "game/ai/AIWorld.h"

#include "game/world/CGameWorld.h"

#include <algorithm>

namespace Korvath::AI {

void GetStacks(const Game::CPlayer* owner, std::vector<Game::CUnitCommander*>& stacks)
{
    // Cleared first, so a reused vector keeps no old stacks when there is no world.
    stacks.clear();
    if (const Game::CGameWorld* world = Game::CGameWorld::GetInstance()) {
        world->GetUnits(const_cast<Game::CPlayer*>(owner), stacks);
    }
    stacks.erase(std::remove(stacks.begin(), stacks.end(), nullptr), stacks.end());
}

std::vector<Game::CCity*> GetCities()
{
    std::vector<Game::CCity*> cities;
    if (const Game::CGameWorld* world = Game::CGameWorld::GetInstance()) {
        world->GetCities(cities);
    }
    cities.erase(std::remove(cities.begin(), cities.end(), nullptr), cities.end());
    return cities;
}

} // namespace Korvath::AI
