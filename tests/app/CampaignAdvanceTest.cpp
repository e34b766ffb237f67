// Winning the first mission and going on to the second from the campaign
// menu, once for a mission played from its start and once for one loaded
// from a save: in the second mission the controller menu must take clicks
// again, so that the turn ends and the game saves. The winning end of turn
// disables the controller for the opponent's turn that never comes.
#include "app/CGuiMediator.h"
#include "app/GuiWidgetNames.h"
#include "engine/filesystem/UserDocumentsPath.h"
#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/GuiWindowStack.h"
#include "game/missions/CCity.h"
#include "game/missions/save/CSaveGame.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "tests/app/InGameAppFixture.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;

constexpr const char* GoalCity = "ID_CITY_Brennsdorf";

struct SFirstGame {
    const char* name;
    bool loaded; // the won game came from a save through the load menu
};

void PrintTo(const SFirstGame& game, std::ostream* out)
{
    *out << game.name;
}

class CampaignAdvanceTest : public Support::InGameAppFixture, public testing::WithParamInterface<SFirstGame> {
protected:
    static std::string SavesFolder()
    {
        return FileSystem::UserDocumentsPath("", "saves", FileSystem::UserBaseFolder, true);
    }
    static std::vector<std::filesystem::path> Saves()
    {
        std::vector<std::filesystem::path> saves;
        for (const auto& entry : std::filesystem::directory_iterator(SavesFolder())) {
            saves.push_back(entry.path());
        }
        return saves;
    }
    // What the toolkit's hit test asks before a click reaches a button:
    // the button and its menu shown and neither disabled.
    static bool TakesClicks(GWID menu, GWID button)
    {
        for (const GWID id : {menu, button}) {
            const CGUIBasicWindow* window = FindGuiWindow(id);
            if (window == nullptr || !window->IsVisible() || window->GetState() == 3) {
                return false;
            }
        }
        return true;
    }
    // A click on a controller menu button, refused as the toolkit refuses it.
    bool ControllerButton(GWID button) { return TakesClicks(GWID_MENU_CONTROLLMENU, button) && Button(button); }
    bool RowReleased(GWID element, int row)
    {
        return m_application.HandleMessage({2313, static_cast<Os::LPARAM>(514) * 65536 + row, element});
    }
    // The goal city taken, so that ending the turn wins; as a save loaded
    // through the main menu's load menu where the case asks for it.
    void PrepareWinningGame(bool loaded)
    {
        CGameWorld* world = CGameWorld::GetInstance();
        ASSERT_NE(world, nullptr);
        CCity* city = world->FindCity(GoalCity);
        ASSERT_NE(city, nullptr);
        city->SetOwner(CKorvathTestAccess::Human(m_application));
        if (!loaded) {
            return;
        }
        const float camera[3] = {0.0f, 0.0f, 0.0f};
        ASSERT_TRUE(CSaveGame::Save(*world, (SavesFolder() + "/Sieg.sav").c_str(), camera));
        CKorvathTestAccess::LeaveGame(m_application);
        GetGuiMediator()->ShowMainMenu(true);
        ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_MAINMENUELOADGAME));
        ASSERT_TRUE(RowReleased(GWID_COMMONBUTTON_SAVELOADMENU, 0));
        ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_SAVELOADMENULOAD));
        ASSERT_TRUE(CKorvathTestAccess::FinishPostedGame(m_application));
        ASSERT_EQ(m_application.GetState(), CKorvath::StateGame);
        std::filesystem::remove(SavesFolder() + "/Sieg.sav");
    }
    void WinAndStartMissionTwo()
    {
        ASSERT_TRUE(ControllerButton(GWID_SIMPLEBUTTON_FINISHROUND));
        ASSERT_TRUE(GetGuiMediator()->IsMissionEndShown()) << "the taken goal city wins";
        ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_MESSAGEQUESTION_OK));
        ASSERT_NE(FindGuiWindow(GWID_MENU_CAMPAIGNMENU), nullptr);
        ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION02));
        ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_CAMPAIGNMENUSTART));
        ASSERT_TRUE(CKorvathTestAccess::FinishPostedGame(m_application));
        ASSERT_EQ(m_application.GetState(), CKorvath::StateGame);
        ASSERT_NE(CGameWorld::GetInstance(), nullptr);
        ASSERT_EQ(CGameWorld::GetInstance()->GetCurrentPlayer(), CKorvathTestAccess::Human(m_application));
        EXPECT_FALSE(GetGuiMediator()->IsMissionEndShown());
    }
};

TEST_P(CampaignAdvanceTest, ControllerLeftDisabledByTheWin_NextMissionEndsItsTurn)
{
    PrepareWinningGame(GetParam().loaded);
    WinAndStartMissionTwo();
    CPlayer* human = CKorvathTestAccess::Human(m_application);
    EXPECT_TRUE(FindGuiWindow(GWID_LABELFIELD_CONTROLLERMENUFLAGUSA)->IsVisible()) << "the human is on turn";
    ASSERT_TRUE(ControllerButton(GWID_SIMPLEBUTTON_FINISHROUND));
    EXPECT_FALSE(GetGuiMediator()->IsMissionEndShown()) << "nothing is won or lost in the second mission's first turn";
    EXPECT_NE(CGameWorld::GetInstance()->GetCurrentPlayer(), human) << "the opponent is on turn";
}

TEST_P(CampaignAdvanceTest, ControllerLeftDisabledByTheWin_NextMissionSavesThroughTheMenu)
{
    PrepareWinningGame(GetParam().loaded);
    WinAndStartMissionTwo();
    ASSERT_TRUE(ControllerButton(GWID_SIMPLEBUTTON_CONTROLLERMENUMENU));
    ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_INGAMEMAINMENUSAVEGAME));
    ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_SAVELOADMENUSAVE));
    const std::vector<std::filesystem::path> saves = Saves();
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].extension(), ".sav");
}

INSTANTIATE_TEST_SUITE_P(FirstMission, CampaignAdvanceTest,
                         testing::Values(SFirstGame{"PlayedFromItsStart", false}, SFirstGame{"LoadedFromASave", true}),
                         [](const testing::TestParamInfo<SFirstGame>& info) { return std::string(info.param.name); });

} // namespace
