// The windows outside a game as the player sees them at 1920 x 1080, drawn
// by the real toolkit from the installation's definitions and texts.
#include "app/CGuiMediator.h"
#include "app/CSettings.h"
#include "app/GuiWidgetNames.h"
#include "engine/os/Random.h"
#include "tests/app/AppScreenshotFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Korvath::Game::Gui;

// Each test brings the mediator into one state and ends by handing ExpectWindows a name of its
// own. The options and the quit question are opened after the main menu. Input that could change
// the picture, such as the settings or the random seed, is fixed beforehand.
class FrontEndScreenshotTest : public Support::AppScreenshotFixture {};

TEST_F(FrontEndScreenshotTest, MainMenu)
{
    Gui().ShowMainMenu(true);
    Gui().SetVersionLabel(4);
    ExpectWindows("main_menu");
}

TEST_F(FrontEndScreenshotTest, Credits)
{
    Gui().ShowCredits(true);
    ExpectWindows("credits");
}

TEST_F(FrontEndScreenshotTest, OptionsFilled)
{
    const std::vector<Os::SDisplayMode> modes{{1280, 1024, 32}, {1920, 1080, 32}};
    CSettings settings;
    // The defaults come first, since filling them in later could overwrite the values set below.
    settings.MakeDefaults();
    settings.width = 1920;
    settings.height = 1080;
    settings.showMissionTargets = false;
    Gui().ShowMainMenu(true);
    Gui().ShowOptionsDialog(true);
    Gui().UpdateOptionsDialog(modes, settings, 0);
    ExpectWindows("options");
}

TEST_F(FrontEndScreenshotTest, CampaignMenuWithMissionOneSelected)
{
    Gui().ShowCampaignMenu(true, false, 1);
    // Starts at -1 so that the 1 expected below can only come from the call.
    int missionId = -1;
    Gui().SelectCampaignMission(missionId, GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION01);
    EXPECT_EQ(missionId, 1);
    ExpectWindows("campaign_menu");
}

TEST_F(FrontEndScreenshotTest, QuitQuestion)
{
    Gui().ShowMainMenu(true);
    Gui().AskQuestion(GWID_DIALOG_MESSAGE_QUESTION, GWID_SIMPLEBUTTON_MAINMENUEQUIT);
    ExpectWindows("quit_question");
}

TEST_F(FrontEndScreenshotTest, LoadingTip)
{
    // Seeded before the menu opens, so that a random choice of tip repeats.
    Os::SRand(7);
    Gui().ShowLoadingMenu(true);
    ExpectWindows("loading_menu");
}

} // namespace
