// A small running game for tests: a fixed seed, object and player ids from
// 0, the event manager, the game world with the given services, two
// players (the human first, viewing) and a level written to a temporary
// folder and loaded. A fixture starts it once the prototypes and whatever
// its services need are in place, and leaves it while they still are.
#pragma once

#include "game/world/services/SWorldServices.h"
#include "tests/support/CTempFolder.h"

#include <memory>

namespace Korvath::Game {
class CGrid;
class CGridTile;
class CLevel;
class CPlayer;
class CUnitCommander;
struct SLevelFile;
} // namespace Korvath::Game

namespace Support {

class CGameTestWorld {
public:
    CGameTestWorld();
    CGameTestWorld(const CGameTestWorld&) = delete;
    CGameTestWorld& operator=(const CGameTestWorld&) = delete;
    ~CGameTestWorld();

    void Start(const Korvath::Game::SWorldServices& services = {});
    // Fails the test when the level cannot be written or loaded.
    void LoadLevel(const Korvath::Game::SLevelFile& file);
    // The world and the event manager gone; again is harmless.
    void Leave();

    // A stack of that prototype on the tile, placed as a level would.
    Korvath::Game::CUnitCommander* Place(const char* prototype, Korvath::Game::CPlayer* owner, int column, int row,
                                         int members = 1);
    // The loaded level has one blocked row and column more than the map.
    Korvath::Game::CGrid& Grid() const;
    Korvath::Game::CLevel& Level() const;
    Korvath::Game::CGridTile* Tile(int column, int row) const;
    // Every tile of the grid seen by the player (one extra viewer each).
    void Reveal(Korvath::Game::CPlayer* player);

    Korvath::Game::CPlayer* human() const { return m_human.get(); }
    Korvath::Game::CPlayer* enemy() const { return m_enemy.get(); }
    const CTempFolder& Folder() const { return m_folder; }

private:
    CTempFolder m_folder;
    std::unique_ptr<Korvath::Game::CPlayer> m_human;
    std::unique_ptr<Korvath::Game::CPlayer> m_enemy;
};

} // namespace Support
