// Ending turns on the demo's first mission with an opponent that ends its
// turn inside the human's end of turn, as the tutorial's does.
#include "app/EndOfTurn.h"

#include "game/ai/CDummyPlayer.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "game/world/services/IPlayerFactory.h"
#include "game/world/services/ITurnCommand.h"
#include "tests/support/game/CHeadlessGame.h"
#include "tests/support/game/CMissionEndUi.h"

#include <gtest/gtest.h>

namespace {

using Korvath::App::EndTurnAndAutosave;
using namespace Korvath::Game;

class CDummyOpponentFactory final : public IPlayerFactory {
public:
    std::unique_ptr<CPlayer> CreatePlayer(int side, int) override
    {
        return side == 0 ? std::make_unique<CPlayer>(side) : std::make_unique<CDummyPlayer>(side);
    }
};

// The button's command, handled at once as the main window does.
class CEndTurnButton final : public ITurnCommand {
public:
    void SendEndTurn() override { Press(); }
    void Press()
    {
        static_cast<void>(EndTurnAndAutosave(*CGameWorld::GetInstance(), ui, [this] { ++autosaves; }));
    }

    Support::CMissionEndUi ui;
    int autosaves = 0;
};

class EndOfTurnTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_game.PrototypesLoaded());
        Support::SHeadlessGameSetup setup;
        setup.players = &m_players;
        setup.services.turnCommand = &m_button;
        setup.services.ui = &m_button.ui;
        ASSERT_TRUE(m_game.StartMission(1, setup)) << m_game.GetError();
        ASSERT_EQ(&m_game.Human(), m_game.World().GetCurrentPlayer());
    }

    Support::CHeadlessGame m_game;
    CDummyOpponentFactory m_players;
    CEndTurnButton m_button;
};

TEST_F(EndOfTurnTest, F1_NestedOpponentTurnAutosavesOncePerRound)
{
    for (int round = 1; round <= 3; ++round) {
        m_button.Press();
        EXPECT_EQ(&m_game.Human(), m_game.World().GetCurrentPlayer());
        EXPECT_EQ(round, m_button.autosaves);
    }
}

TEST_F(EndOfTurnTest, F1_EndOfTurnOnAWonMissionSavesNothing)
{
    // The mission's end is shown: the world passes the turn no more.
    m_button.ui.ShowMissionEndDialog(true, false);
    m_button.Press();
    EXPECT_EQ(0, m_button.autosaves);
}

} // namespace
