// Leaving a mission through the in-game main menu's question: OK returns to
// the main menu with the world gone, so that a new game starts cleanly;
// cancel reopens the in-game main menu with the game untouched.
#include "app/GuiWidgetNames.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/GuiWindowStack.h"
#include "tests/app/InGameAppFixture.h"

namespace {

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;

class LeaveGameTest : public Support::InGameAppFixture {
protected:
    // The question asked from the in-game main menu, as a player reaches it.
    void AskToLeave()
    {
        ASSERT_NE(CGameWorld::GetInstance(), nullptr);
        ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_CONTROLLERMENUMENU));
        ASSERT_NE(FindGuiWindow(GWID_MENU_INGAMEMAINMENU), nullptr);
        ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_INGAMEMAINMENUQUITGAME));
        EXPECT_EQ(FindGuiWindow(GWID_MENU_INGAMEMAINMENU), nullptr) << "closed before asking";
        ASSERT_NE(FindGuiWindow(GWID_DIALOG_MESSAGE_QUESTION), nullptr);
    }
};

TEST_F(LeaveGameTest, QuestionAsksToGoBackToTheMainMenu)
{
    AskToLeave();
    const CGUIBasicWindow* text = FindGuiWindow(GWID_LABELFIELD_MESSAGEDIALOG_QUESTION_TEXT);
    ASSERT_NE(text, nullptr);
    const std::string shown = text->GetTextVariant(0);
    EXPECT_NE(shown.find("Hauptmen"), std::string::npos) << shown;
}

TEST_F(LeaveGameTest, ConfirmedLeavesToTheMainMenuAndANewGameStartsAgain)
{
    AskToLeave();
    ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_MESSAGEQUESTION_OK));
    EXPECT_EQ(m_application.GetState(), CKorvath::StateMainMenu);
    EXPECT_NE(FindGuiWindow(GWID_MENU_MAINMENU), nullptr);
    EXPECT_EQ(FindGuiWindow(GWID_DIALOG_MESSAGE_QUESTION), nullptr);
    EXPECT_EQ(FindGuiWindow(GWID_MENU_CONTROLLMENU), nullptr);
    EXPECT_EQ(FindGuiWindow(GWID_MENU_MINIMAP), nullptr);
    EXPECT_EQ(CGameWorld::GetInstance(), nullptr);
    EXPECT_EQ(CEventManager::GetInstance(), nullptr);
    EXPECT_EQ(CKorvathTestAccess::Human(m_application), nullptr);

    GetGuiMediator()->ShowMainMenu(false);
    CKorvathTestAccess::BuildGame(m_application);
    ASSERT_NE(CGameWorld::GetInstance(), nullptr);
    EXPECT_EQ(m_application.GetState(), CKorvath::StateGame);
    ASSERT_NE(CKorvathTestAccess::Human(m_application), nullptr);
    EXPECT_EQ(CKorvathTestAccess::Human(m_application)->GetId(), 0) << "player ids start again";
    EXPECT_NE(FindGuiWindow(GWID_MENU_CONTROLLMENU), nullptr);
    // The second game can be left the same way.
    AskToLeave();
    ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_MESSAGEQUESTION_OK));
    EXPECT_EQ(CGameWorld::GetInstance(), nullptr);
    EXPECT_NE(FindGuiWindow(GWID_MENU_MAINMENU), nullptr);
}

TEST_F(LeaveGameTest, CancelledReopensTheInGameMainMenuAndKeepsTheGame)
{
    AskToLeave();
    ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_MESSAGEQUESTION_CANCEL));
    EXPECT_NE(CGameWorld::GetInstance(), nullptr);
    EXPECT_EQ(m_application.GetState(), CKorvath::StateGameMenu);
    EXPECT_NE(FindGuiWindow(GWID_MENU_INGAMEMAINMENU), nullptr);
    EXPECT_EQ(FindGuiWindow(GWID_DIALOG_MESSAGE_QUESTION), nullptr);
    EXPECT_EQ(FindGuiWindow(GWID_MENU_MAINMENU), nullptr);
}

} // namespace
