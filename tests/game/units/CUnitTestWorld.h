// A small running game for the unit tests: the test prototypes, a game
// world with its event manager, two players, a level over a grid drawn from
// text rows, recording unit services, a fixed clock and a fixed seed.
#pragma once

#include "tests/game/units/CRecordingUnitServices.h"
#include "tests/support/CFixedClock.h"
#include "tests/support/CTempFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvath::Game {
class CGrid;
class CGridTile;
class CLevel;
class CPlayer;
class CUnitCommander;
} // namespace Korvath::Game

namespace UnitTests {

class CUnitTestWorld {
public:
    // One string per row: '.' plain, '=' plain with road, 'h' hill (range
    // 1.5), '~' sea, 'f' plain inside the fort city.
    explicit CUnitTestWorld(const std::vector<std::string>& rows = DefaultMap());
    ~CUnitTestWorld();

    static std::vector<std::string> DefaultMap();

    // A stack of that prototype on the tile, placed as a level would.
    Korvath::Game::CUnitCommander* Place(const char* prototype, Korvath::Game::CPlayer* owner, int column, int row,
                                         int members = 1);
    Korvath::Game::CGridTile* Tile(int column, int row) const;
    // Every tile seen by the player (one extra viewer each).
    void Reveal(Korvath::Game::CPlayer* player);
    // The map centre of a tile.
    void Center(int column, int row, float* x, float* y) const;

    // The loaded level has one blocked row and column more than the map.
    Korvath::Game::CGrid& Grid() const;
    Korvath::Game::CLevel& Level() const;
    Korvath::Game::CPlayer* human() const { return m_human.get(); }
    Korvath::Game::CPlayer* enemy() const { return m_enemy.get(); }

    Support::CFixedClock clock{1000};
    CRecordingUnitServices services;

private:
    Support::CTempFolder m_folder;
    std::unique_ptr<Korvath::Game::CPlayer> m_human;
    std::unique_ptr<Korvath::Game::CPlayer> m_enemy;
};

} // namespace UnitTests
