#include "game/world/services/CWindowTurnCommand.h"

#include "engine/os/window/CWindow.h"
#include "engine/os/window/Video.h"
#include "game/world/CGameWorld.h"
#include "tests/game/world/CWorldFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Korvath::Game::CGameWorld;
using Korvath::Game::CWindowTurnCommand;

// Global because the window procedure is a plain function without access to the fixture. SetUp
// empties it for each test.
std::vector<Os::WPARAM> commands;

// The game window's procedure as the front end has it: the end-turn
// button's command ends the turn.
Os::LRESULT GameWindow(Os::HWND, Os::UINT message, Os::WPARAM word, Os::LPARAM)
{
    if (message == CWindowTurnCommand::CommandMessage) {
        commands.push_back(word);
        if (word == CWindowTurnCommand::FinishRoundButton()) {
            CGameWorld::GetInstance()->EndTurn();
        }
    }
    return 0;
}

class CWindowTurnCommandTest : public WorldTest::CWorldFixture {
protected:
    void SetUp() override
    {
        CWorldFixture::SetUp();
        AddPlayers();
        Stack("tank_usa_mediumtank01", human);
        World().StartFirstTurn();
        commands.clear();
    }
};

TEST_F(CWindowTurnCommandTest, TheButtonIdIsThatOfTheFinishRoundButton)
{
    EXPECT_EQ(CWindowTurnCommand::FinishRoundButton(), 1896677u);
    EXPECT_EQ(CWindowTurnCommand::CommandMessage, 32769u);
}

TEST_F(CWindowTurnCommandTest, TheGameWindowRunsTheCommandAtOnce)
{
    // The inner block destroys the window before video is stopped.
    ASSERT_TRUE(Os::StartVideo());
    {
        const auto window = Os::CWindow::Create({L"Dravmoor", 64, 64}, GameWindow);
        ASSERT_NE(window, nullptr);
        CWindowTurnCommand command;
        command.SendEndTurn();
        // No message loop runs in between, so the command must have been handled before
        // SendEndTurn returned.
        EXPECT_EQ(commands, (std::vector<Os::WPARAM>{1896677u}));
        EXPECT_EQ(World().GetCurrentPlayer(), opponent);
    }
    Os::StopVideo();
}

TEST_F(CWindowTurnCommandTest, WithoutAWindowTheTurnStillEnds)
{
    CWindowTurnCommand command;
    command.SendEndTurn();
    // Nothing was recorded, so the turn did not end through the window procedure.
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(World().GetCurrentPlayer(), opponent);
}

} // namespace
