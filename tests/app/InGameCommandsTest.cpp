// The in-game buttons reaching the application after its game was left:
// none of them may touch the world that is gone.
#include "app/CGuiMediator.h"
#include "app/CKorvath.h"
#include "app/GuiWidgetNames.h"
#include "game/world/CGameWorld.h"
#include "tests/support/CFixedClock.h"
#include "tests/support/CSandboxFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

namespace {

using namespace Korvath::Game::Gui;

// Feeds button messages straight into HandleMessage of a configured application that has no world,
// and checks the state it ends in. A message is 32769 with the widget's id as its word, so no
// window has to be clicked. The tests set the state themselves before a press, since handling one
// may change it.
const std::vector<Application::SDisplayMode> FullHd{{1920, 1080, 32}};

class InGameCommandsTest : public testing::Test {
protected:
    // The working directory is set before Configure, so relative paths start at the game's folder.
    // The mediator comes after Configure and is destroyed before Shutdown, the reverse order.
    InGameCommandsTest()
    {
        std::filesystem::current_path(KV_GAME_DIR);
        m_application.Configure(1, m_argv, FullHd);
        CreateGuiMediator(nullptr);
    }
    ~InGameCommandsTest() override
    {
        DestroyGuiMediator();
        m_application.Shutdown();
    }

    Support::CFixedClock m_clock{1000};
    Support::CSandboxFolder m_sandbox;
    // A writable array, since argv needs char pointers that are not const: seven letters and the
    // terminator fill the eight places.
    char m_program[8] = "korvath";
    char* m_argv[2] = {m_program, nullptr};
    CKorvath m_application;
};

TEST_F(InGameCommandsTest, F6_EveryInGameButtonIsHarmlessWithoutAGame)
{
    ASSERT_EQ(nullptr, Korvath::Game::CGameWorld::GetInstance());
    m_application.SetState(CKorvath::StateGame);
    for (const char* name : WidgetNames()) {
        const std::string_view widget(name);
        // Buttons that leave, quit or start games are the other menus' concern.
        if (widget.find("BUTTON") == std::string_view::npos || widget.find("MAINMENUE") != std::string_view::npos ||
            widget.find("CAMPAIGNMENU") != std::string_view::npos ||
            widget.find("OPTIONSMENU") != std::string_view::npos || widget.find("MESSAGE") != std::string_view::npos) {
            continue;
        }
        SCOPED_TRACE(name);
        Application::SWindowMessage command;
        command.message = 32769;
        command.word = GwidHash(name);
        EXPECT_TRUE(m_application.HandleMessage(command));
        // The press may have led to another state; the next button must again meet the game state.
        m_application.SetState(CKorvath::StateGame);
    }
    EXPECT_EQ(nullptr, Korvath::Game::CGameWorld::GetInstance());
}

Application::SWindowMessage Command(GWID button)
{
    Application::SWindowMessage command;
    command.message = 32769;
    command.word = button;
    return command;
}

TEST_F(InGameCommandsTest, F17_ClosedInGameOptionsLeaveNoFlagForLaterAnswers)
{
    // Both ways out of the options are tried. A flag left behind would show below, where declining
    // to quit has to stay in the main menu instead of going back to the game.
    for (const GWID close : {GWID_SIMPLEBUTTON_OPTIONSMENUCANCEL, GWID_SIMPLEBUTTON_OPTIONSMENUOK}) {
        SCOPED_TRACE(close == GWID_SIMPLEBUTTON_OPTIONSMENUOK ? "OK" : "cancel");
        m_application.SetState(CKorvath::StateGame);
        EXPECT_TRUE(m_application.HandleMessage(Command(GWID_SIMPLEBUTTON_INGAMEMAINMENUGAMEOPTIONS)));
        EXPECT_EQ(CKorvath::StateGameMenu, m_application.GetState());
        EXPECT_TRUE(m_application.HandleMessage(Command(close)));
        EXPECT_EQ(CKorvath::StateGame, m_application.GetState());

        // Later, in the main menu, the quit question is declined.
        m_application.SetState(CKorvath::StateMainMenu);
        EXPECT_TRUE(m_application.HandleMessage(Command(GWID_SIMPLEBUTTON_MAINMENUEQUIT)));
        EXPECT_TRUE(m_application.HandleMessage(Command(GWID_SIMPLEBUTTON_MESSAGEQUESTION_CANCEL)));
        EXPECT_EQ(CKorvath::StateMainMenu, m_application.GetState());
    }
}

} // namespace
