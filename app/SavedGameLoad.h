// Building a saved game into a new world: the save's own mission decides
// the opponent's kind, whatever mission was played last.
#pragma once

#include "game/world/CPlayer.h"

#include <memory>
#include <string>

namespace Korvath::Game {
class CGameWorld;
class IPlayerFactory;
struct SWorldServices;
} // namespace Korvath::Game

namespace Korvath::App {

struct SSavedGame {
    // Added to the world, human first; they must outlive it.
    std::unique_ptr<Game::CPlayer> human;
    std::unique_ptr<Game::CPlayer> opponent;
    int missionNumber = -1;
    float camera[3] = {0.0f, 0.0f, 0.0f};
};

// Makes the game world (the instance) with services, which must place no
// level objects, and builds the save into it; no world may exist before.
// Null with error when the save cannot be used: then no world exists and
// game holds no players.
Game::CGameWorld* LoadSavedGame(const Game::SWorldServices& services, Game::IPlayerFactory& players,
                                const std::string& path, SSavedGame& game, std::string& error);

} // namespace Korvath::App
