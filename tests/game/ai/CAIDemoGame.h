// The first demo mission with its real stacks, cities and skills, the
// computer opponent on the German side and no workers: for tests of the
// opponent's decisions on real data.
#pragma once

#include "game/ai/CPlayerFactory.h"
#include "game/missions/CCampaignFactory.h"
#include "game/missions/CMapObjectFactory.h"
#include "tests/game/ai/CQSAIPlayerTestAccess.h"
#include "game/units/CUnitObjectFactory.h"
#include "tests/support/game/CHeadlessGame.h"

#include <gtest/gtest.h>

namespace Korvath::Game {
class CGridTile;
class CUnitCommander;
} // namespace Korvath::Game

namespace AITests {

class CAIDemoGame : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Korvath::Game::CQSAIPlayer& Opponent() const;
    // The opponent's private helpers and lists.
    Korvath::Game::CQSAIPlayerTestAccess AI() const { return Korvath::Game::CQSAIPlayerTestAccess(Opponent()); }
    // The first stack of the prototype, or null.
    Korvath::Game::CUnitCommander* Stack(const char* prototype) const;
    Korvath::Game::CGridTile* Tile(int column, int row) const;

    Korvath::Game::CCampaignFactory m_campaigns;
    Korvath::Game::CUnitObjectFactory m_units;
    Korvath::Game::CMapObjectFactory m_objects{&m_units};
    Korvath::Game::CPlayerFactory m_players;
    Support::CHeadlessGame m_game;
};

} // namespace AITests
