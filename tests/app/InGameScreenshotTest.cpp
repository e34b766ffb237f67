// The in-game windows of the controller, the in-game main menu, the
// switch-units panel and the tutorial's chapter menus as the player sees
// them at 1920 x 1080, drawn by the real toolkit from the installation.
#include "app/CGuiMediator.h"
#include "app/GuiWidgetNames.h"
#include "game/missions/CCampaignFactory.h"
#include "game/missions/CMapObjectFactory.h"
#include "game/units/CUnitObjectFactory.h"
#include "gui/core/GuiWindowStack.h"
#include "tests/app/AppScreenshotFixture.h"
#include "tests/support/game/CHeadlessGame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Korvath::Game::Gui;

class InGameScreenshotTest : public Support::AppScreenshotFixture {};

// Without a world nobody is on turn: the forced and the opponent's state.
TEST_F(InGameScreenshotTest, ControllerWithTheAmericanFlag)
{
    static_cast<void>(OpenGuiWindow(GWID_MENU_CONTROLLMENU, "GWID_MENU_CONTROLLMENU"));
    Gui().UpdateControllerMenu(true);
    ExpectWindows("GWID_MENU_CONTROLLMENU");
}

// The human ends the turn: the flag shows the opponent, who plays next,
// and the controls stay off until the turn comes back.
TEST_F(InGameScreenshotTest, ControllerWithTheGermanFlagWhileTheOpponentPlays)
{
    Korvath::Game::CCampaignFactory campaigns;
    Korvath::Game::CUnitObjectFactory units;
    Korvath::Game::CMapObjectFactory objects{&units};
    Support::CHeadlessGame game;
    Support::SHeadlessGameSetup setup;
    setup.services.ui = &Gui();
    setup.services.campaigns = &campaigns;
    setup.services.levelObjects = &objects;
    ASSERT_TRUE(game.PrototypesLoaded());
    ASSERT_TRUE(game.StartMission(1, setup)) << game.GetError();
    static_cast<void>(OpenGuiWindow(GWID_MENU_CONTROLLMENU, "GWID_MENU_CONTROLLMENU"));
    Gui().UpdateControllerMenu(false);
    ExpectWindows("GWID_MENU_CONTROLLMENU_opponent");
    game.LeaveGame();
}

TEST_F(InGameScreenshotTest, InGameMainMenu)
{
    Gui().ShowInGameMainMenu(true);
    ExpectWindows("GWID_MENU_INGAMEMAINMENU");
}

TEST_F(InGameScreenshotTest, SwitchUnitsWithEmptyLists)
{
    Gui().ShowSwitchUnits(true);
    ExpectWindows("GWID_MENU_SWITCHUNITS");
}

TEST_F(InGameScreenshotTest, TutorialMenusOnTheTerrainChapter)
{
    Gui().ShowTutorialMenus(true);
    Gui().ShowTutorialChapter(GWID_SIMPLEBUTTON_TUTORIALTERRAIN);
    ExpectWindows("GWID_MENU_TUTORIALINFOMENU");
}

} // namespace
