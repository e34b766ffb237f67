#include "game/ai/CDummyPlayer.h"

#include "game/ai/CPlayerFactory.h"
#include "game/world/CGameWorld.h"
#include "game/world/services/ITurnCommand.h"
#include "tests/support/game/CHeadlessGame.h"
#include "tests/support/game/CStandInStack.h"

#include <gtest/gtest.h>

namespace {

using Korvath::Game::CGameWorld;

// Counts the commands the opponent sends, then ends the turn as the game's
// window would.
class CCountingTurnCommand final : public Korvath::Game::ITurnCommand {
public:
    void SendEndTurn() override
    {
        ++sent;
        CGameWorld::GetInstance()->EndTurn();
    }
    int sent = 0;
};

TEST(CDummyPlayerTest, EndsItsTurnInsideTheHumansEndOfTurn)
{
    Support::CHeadlessGame game;
    ASSERT_TRUE(game.PrototypesLoaded());
    CCountingTurnCommand command;
    Support::SHeadlessGameSetup setup;
    Korvath::Game::CPlayerFactory players;
    setup.players = &players;
    setup.missionId = 1001;
    setup.services.turnCommand = &command;
    ASSERT_TRUE(game.StartLevelFile("data/levels/level_Tutorial01.lvl", setup)) << game.GetError();
    ASSERT_NE(dynamic_cast<Korvath::Game::CDummyPlayer*>(&game.Opponent()), nullptr);
    EXPECT_EQ(game.GetEventTrace(), (std::vector<std::string>{"43:0"}));

    game.EndTurn();
    EXPECT_EQ(command.sent, 1);
    EXPECT_EQ(game.GetEventTrace(), (std::vector<std::string>{"43:0", "48:0", "43:1", "48:1", "38", "43:0"}));
    EXPECT_EQ(game.World().GetCurrentPlayer(), &game.Human());
    EXPECT_TRUE(game.Human().IsActive());
    EXPECT_FALSE(game.Opponent().IsActive());
    // The nested end runs the objects' turn begin for the human, then the
    // outer one runs it again for what began as the dummy player's turn.
    ASSERT_FALSE(game.Objects().stacks.empty());
    const Support::CStandInStack& stack = *game.Objects().stacks.front();
    EXPECT_EQ(stack.turnBegins, 3);
    EXPECT_EQ(stack.turnEnds, 2);
    EXPECT_EQ(stack.roundBegins, 2);
}

} // namespace
