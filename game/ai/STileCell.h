// What the opponent's evaluation knows about one tile for the current turn:
// who can fire at it and reach it, how valuable and how covered it is.
// Lists are keyed by unit prototype id; an empty list means no entry.
#pragma once

#include <map>
#include <vector>

namespace Korvath::Game {
class CUnitCommander;
}

namespace Korvath::AI {

struct STileCell {
    float attraction = 1.0f;                                         // enemy soft targets nearby draw own stacks here
    float cityValue = 0.0f;                                          // the city's income over the largest income, 0..1
    std::map<int, float> cover;                                      // by unit type; higher is better protected
    std::map<int, std::vector<float>> enemyOnTile;                   // attacks U needs to destroy the enemy stack here
    std::map<int, std::vector<float>> enemyFire;                     // attacks each enemy shooter needs to kill one U
    std::map<int, std::vector<Game::CUnitCommander*>> enemyShooters; // parallel to enemyFire
    std::map<int, std::vector<Game::CUnitCommander*>> ownShooters;
    std::map<int, std::vector<float>> ownOnTile;
    std::map<int, std::vector<float>> ownFire;
    std::vector<Game::CUnitCommander*> enemyReach; // enemy stacks that can get here next turn

    // Per-turn lists emptied, their storage kept for the next evaluation.
    void Reset();
};

} // namespace Korvath::AI
