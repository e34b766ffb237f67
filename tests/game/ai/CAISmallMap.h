// A small grass map for tests of the opponent's assignment phases: real
// cities, stacks and skills, the computer opponent on the German side, no
// workers. Stacks are placed during the human's first turn; the opponent's
// turn then begins with the map rated and the turn prepared, so a test
// calls one phase or helper at a time.
#pragma once

#include "game/ai/CPlayerFactory.h"
#include "game/missions/CCampaignFactory.h"
#include "game/missions/CMapObjectFactory.h"
#include "game/units/CUnitObjectFactory.h"
#include "tests/game/ai/CQSAIPlayerTestAccess.h"
#include "tests/support/CTempFolder.h"
#include "tests/support/game/CFlatLevel.h"
#include "tests/support/game/CHeadlessGame.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvath::AI {
struct STileCell;
}

namespace Korvath::Game {
class CCity;
class CGridTile;
class CUnitCommander;
} // namespace Korvath::Game

namespace AITests {

class CAISmallMap : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the level and starts the human's first turn; a human aircraft
    // stands in the last tile.
    void Start(const Support::CFlatLevel& level);
    // A stack of that prototype on the tile, placed as a level would (a
    // stack on an own container's tile is loaded into it).
    Korvath::Game::CUnitCommander* Place(const char* prototype, bool opponent, int column, int row, int members = 1);
    // Ends the human's turn: the opponent's map is rated and PrepareTurn run.
    void BeginOpponentTurn();

    Korvath::Game::CQSAIPlayer& Opponent() const;
    Korvath::Game::CQSAIPlayerTestAccess AI() const { return Korvath::Game::CQSAIPlayerTestAccess(Opponent()); }
    Korvath::Game::CGridTile* Tile(int column, int row) const;
    Korvath::AI::STileCell& Cell(int column, int row) const;
    // The city of that mappings name, or null.
    Korvath::Game::CCity* City(const std::string& name) const;

    Support::CTempFolder m_folder;
    Korvath::Game::CCampaignFactory m_campaigns;
    Korvath::Game::CUnitObjectFactory m_units;
    Korvath::Game::CMapObjectFactory m_objects{&m_units};
    Korvath::Game::CPlayerFactory m_players;
    Support::CHeadlessGame m_game;
};

} // namespace AITests
