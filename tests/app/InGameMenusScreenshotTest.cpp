// The in-game menus as the player sees them at 1920 x 1080, drawn by the
// real toolkit from the installation: the buy menu and the container strip
// at the first mission's barracks, the fight log empty and scrolled, the
// save and load menus, the mission menu and the message boxes.
#include "app/CGuiMediator.h"
#include "app/GuiWidgetNames.h"
#include "engine/localization/CLocalizationManager.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/missions/CCampaignFactory.h"
#include "game/missions/CMapObjectFactory.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitObjectFactory.h"
#include "game/world/CPlayer.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGameWorld.h"
#include "game/world/SFightLogEntry.h"
#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/widgets/windows/CGUIDialog.h"
#include "tests/app/AppScreenshotFixture.h"
#include "tests/support/CSandboxFolder.h"
#include "tests/support/game/CHeadlessGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;

// Takes pictures of the menus in prepared situations. The save menus and message boxes need no
// game and are opened straight through the mediator, while the fight log, the mission menu and the
// buy menu need StartMission first. Whatever would vary between runs is pinned before
// ExpectWindows: the saves' names and ages, the label with the current time, the log's entries and
// the view offset. The mediator serves the game as its user interface, so TearDown leaves the game
// before the base class cleans up.
class InGameMenusScreenshotTest : public Support::AppScreenshotFixture {
protected:
    void TearDown() override
    {
        m_game.LeaveGame();
        Support::AppScreenshotFixture::TearDown();
    }

    // Two saves of fixed names in the sandbox's saves folder, oldest first.
    void PutSaves() const
    {
        const std::filesystem::path folder = m_sandbox.DocumentsPath() + "/Quillstone/Dravmoor DEMO/saves";
        // Creates the missing parent folders too; an existing folder is no error.
        std::filesystem::create_directories(folder);
        int age = 100;
        // The literal is split after \xFC because a hex escape takes in all hex digits that
        // follow, and the "c" of the next part is one.
        for (const char* name : {"Br\xFC"
                                 "ckenkopf-07-03-2009-09-05-03.sav",
                                 "autosave-08-03-2009-10-00-00.sav"}) {
            std::ofstream(folder / name) << "save";
            // The times are set by hand, 100 seconds ago for the first file and 90 for the second.
            // Files written right after one another could otherwise carry the same time, and their
            // order in the list would be open.
            std::filesystem::last_write_time(folder / name,
                                             std::filesystem::file_time_type::clock::now() - std::chrono::seconds(age));
            age -= 10;
        }
    }

    // The new save's name carries the wall clock's time; the picture shows a fixed one.
    static void FixTheNewSavesTime()
    {
        // Does nothing if no such label is open. It has to run after the calls that fill the label
        // and before the picture is taken.
        if (CGUIBasicWindow* label = FindGuiWindow(GWID_LABELFIELD_SAVELOADMENUCURRENTSAVEGAME)) {
            label->SetText("Br\xFC"
                           "ckenkopf - 09.03.2009 12:00:00");
        }
    }

    // The demo's first mission with the mediator as its GUI.
    bool StartMission()
    {
        Support::SHeadlessGameSetup setup;
        setup.services.ui = &Gui();
        setup.services.campaigns = &m_campaigns;
        setup.services.levelObjects = &m_objects;
        // Reports failure by its result, not by an assertion, so that the calling test can stop
        // itself and print the game's error.
        if (!m_game.PrototypesLoaded() || !m_game.StartMission(1, setup)) {
            return false;
        }
        Gui().OnLevelStart(false);
        return true;
    }

    // Attacks of the first unit types on each other, with details of every kind.
    static void FillFightLog(int entries)
    {
        const auto& database = *Korvath::Prototypes::CPrototypeDatabase::GetInstance();
        CGameWorld& world = *CGameWorld::GetInstance();
        CPlayer* viewer = world.GetViewingPlayer();
        for (int e = 0; e < entries; ++e) {
            SFightLogEntry entry;
            // Attackers get the ids 1, 2, 3 and so on, so that no two entries share one.
            entry.attackerId = e + 1;
            entry.attacker = database.GetUnitPrototype(0);
            entry.target = database.GetUnitPrototype(1);
            entry.attackerMembers = 3;
            entry.targetMembers = 2;
            // One detail for each of three outcomes: a miss and a destroyed member, both with -1
            // as their number, and a hit with 25. The last one has no player and names the
            // target's type instead of the attacker's.
            entry.details = {{"", viewer, entry.attacker, -1, SFightLogDetail::Missed},
                             {"heavy", viewer, entry.attacker, 25, SFightLogDetail::Hit},
                             {"", nullptr, entry.target, -1, SFightLogDetail::MemberDestroyed}};
            // Goes straight into the world's log without a fight; an open panel is told through
            // RefreshFightLog.
            world.GetFightLog().push_back(std::move(entry));
        }
    }

    // Declared before the game, so they outlive it: its setup keeps pointers to the campaigns and
    // objects, and m_objects points to m_units.
    Korvath::Game::CCampaignFactory m_campaigns;
    Korvath::Game::CUnitObjectFactory m_units;
    Korvath::Game::CMapObjectFactory m_objects{&m_units};
    Support::CHeadlessGame m_game;
    Support::CSandboxFolder m_sandbox;
    CCamera m_guiCamera;
};

TEST_F(InGameMenusScreenshotTest, SaveMenuWithTwoSaves)
{
    PutSaves();
    Gui().ShowSaveLoadMenu(true, false);
    FixTheNewSavesTime();
    ExpectWindows("GWID_MENU_SAVELOADMENU_save");
}

TEST_F(InGameMenusScreenshotTest, LoadMenuWithTheFirstSaveChosen)
{
    PutSaves();
    // The second argument is what turns the save menu into the load menu. The label needs no fixed
    // time here, since the chosen save's name already carries one.
    Gui().ShowSaveLoadMenu(true, true);
    const float camera[3] = {0.0f, 0.0f, 0.0f};
    static_cast<void>(Gui().OnSaveLoadButton(GWID_COMMONBUTTON_SAVELOADMENU, 0, camera));
    ExpectWindows("GWID_MENU_SAVELOADMENU_load");
}

TEST_F(InGameMenusScreenshotTest, OverwriteQuestion)
{
    PutSaves();
    Gui().ShowSaveLoadMenu(true, false);
    const float camera[3] = {0.0f, 0.0f, 0.0f};
    static_cast<void>(Gui().OnSaveLoadButton(GWID_COMMONBUTTON_SAVELOADMENU, 0, camera));
    // Saving with an existing save chosen raises the question; with none chosen, a new file would
    // be written.
    static_cast<void>(Gui().OnSaveLoadButton(GWID_SIMPLEBUTTON_SAVELOADMENUSAVE, 0, camera));
    FixTheNewSavesTime();
    ExpectWindows("GWID_DIALOG_MESSAGE_QUESTION_overwrite");
}

TEST_F(InGameMenusScreenshotTest, SaveFailedWarning)
{
    // Shows the warning directly, without making a save fail; the text comes from the
    // localization, so the picture depends on the installed language.
    Gui().ShowWarning(Localization::CLocalizationManager::GetInstance().GetText(L"ID_GUI_SAVE_FAILED"));
    ExpectWindows("GWID_DIALOG_MESSAGE_WARNING_save_failed");
}

TEST_F(InGameMenusScreenshotTest, LastMissionLostThroughItsGoals)
{
    const Localization::CLocalizationManager& texts = Localization::CLocalizationManager::GetInstance();
    // The dialog is raised by hand with the texts for lost goals, so no mission has to be played
    // to its end.
    static_cast<void>(ShowGuiMessageDialog(GWID_DIALOG_MESSAGE_LASTMISSION,
                                           texts.GetText(L"ID_GUI_LASTMISSIONLOST_GOALS_TEXT").c_str(),
                                           texts.GetText(L"ID_GUI_MISSIONLOST").c_str(), 5));
    ExpectWindows("GWID_DIALOG_MESSAGE_LASTMISSION_goals");
}

TEST_F(InGameMenusScreenshotTest, FightLogEmptyAndScrolled)
{
    ASSERT_TRUE(StartMission()) << m_game.GetError();
    Gui().ShowFightLog(true);
    const CGUIBasicWindow* panel = FindGuiWindow(GWID_MENU_TOOLTIPSFIGHTLOG);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsVisible());
    ASSERT_NE(FindGuiWindow(GWID_MENU_HIDEFIGHTLOG), nullptr);
    EXPECT_TRUE(FindGuiWindow(GWID_MENU_HIDEFIGHTLOG)->IsVisible());
    // The panel stands on the screen's lower edge: one 200 high would start at 880.
    EXPECT_EQ(panel->GetTop(), 1080 - static_cast<int>(panel->GetHeight()));
    ExpectWindows("GWID_MENU_TOOLTIPSFIGHTLOG_empty");
    // Filled after the first picture, which has to show the empty log. Five entries leave some to
    // scroll past when the refresh is given 3.
    FillFightLog(5);
    Gui().RefreshFightLog(3);
    ExpectWindows("GWID_MENU_TOOLTIPSFIGHTLOG_scrolled");
}

TEST_F(InGameMenusScreenshotTest, MissionMenuOfTheFirstMission)
{
    ASSERT_TRUE(StartMission()) << m_game.GetError();
    // Worked out before the menu opens, so that it can show the new unit types.
    Gui().ComputeNewUnitTypes();
    Gui().ShowMissionMenu(true);
    ExpectWindows("GWID_MENU_MISSIONMENU");
}

TEST_F(InGameMenusScreenshotTest, BuyMenuAndContainerStripAtTheBarracks)
{
    ASSERT_TRUE(StartMission()) << m_game.GetError();
    CGameWorld& world = *CGameWorld::GetInstance();
    std::vector<CUnitCommander*> stacks;
    world.GetUnits(world.GetCurrentPlayer(), stacks);
    CContainer* container = nullptr;
    for (CUnitCommander* stack : stacks) {
        // The members are tested first, since front() on an empty list is undefined; the first
        // stack that fits ends the search.
        if (!stack->GetMembers().empty() && stack->GetMembers().front()->GetContainer() &&
            world.IsBuyingPlace(stack->GetPrototype()->GetName())) {
            container = stack->GetMembers().front()->GetContainer();
            break;
        }
    }
    ASSERT_NE(container, nullptr);
    Gui().BuildBuyList(nullptr);
    Gui().ShowBuyMenu(container, false);
    Gui().ShowContainerMenu(container);
    // The strip's place depends on the view, so a fixed offset is set before it is placed.
    Gui().SetViewOffset(0, 0);
    Gui().PlaceContainerMenu();
    ExpectWindows("GWID_MENU_BUYMENU");
}

} // namespace
