// The mediator's in-game panels through the recording windows: the
// controller's flags, the tutorial chapters and the switch-units panel on
// the demo's first mission.
#include "tests/app/MissionPanelsFixture.h"

#include "app/CGuiMediator.h"
#include "app/GuiWidgetNames.h"
#include "game/world/CGameWorld.h"

namespace {

using namespace Korvath::Game::Gui;

// The tests call the mediator as the game would and compare the recorded visibility, state and
// text of single widgets. Most start a mission first, because the turn and the human's stacks come
// from the world; the chapter test needs only the localized texts. Several tests depend on the
// order of their steps, since the mediator keeps its lists and the tutorial flag between calls.
class InGamePanelsTest : public Support::MissionPanelsFixture {
protected:
    bool Visible(GWID id) { return m_windows.Widget(id).visible; }
    int State(GWID id) { return m_windows.Widget(id).state; }
};

TEST_F(InGamePanelsTest, ControllerShowsTheSideThatPlaysNext)
{
    StartMission();
    struct SCase {
        const char* name;
        bool endHumanTurnFirst;
        bool force;
        bool german;
    };
    // The rows share one mission and run in order. The human is on turn for the first two, where
    // force alone switches the flag from German to American; the third ends that turn first, so
    // the American side plays next without force.
    const SCase cases[] = {{"human ends", false, false, true},
                           {"set-up during the human's turn", false, true, false},
                           {"opponent ends", true, false, false}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.endHumanTurnFirst) {
            m_game.EndTurn();
        }
        m_mediator.UpdateControllerMenu(c.force);
        EXPECT_EQ(c.german, Visible(GWID_LABELFIELD_CONTROLLERMENUFLAGGERMANY));
        EXPECT_EQ(!c.german, Visible(GWID_LABELFIELD_CONTROLLERMENUFLAGUSA));
        // State 3 switches the controls off while the opponent is next, and 0 gives them back.
        EXPECT_EQ(c.german ? 3 : 0, State(GWID_SIMPLEBUTTON_FINISHROUND));
        EXPECT_EQ(c.german ? 3 : 0, State(GWID_MENU_CONTROLLMENU));
    }
}

TEST_F(InGamePanelsTest, ChapterButtonsFillTheInfoMenuAndOtherButtonsDoNothing)
{
    m_mediator.ShowTutorialMenus(true);
    EXPECT_EQ(3, State(GWID_MENU_CONTROLLMENU));
    EXPECT_EQ(Localized("ID_TOOLTIPTEXT_TUTORIAL_CHAPTER_INTRODUCTION_TITLE"),
              Text(GWID_LABELFIELD_TUTORIALMENUINFOTITLE));

    m_mediator.ShowTutorialChapter(GWID_SIMPLEBUTTON_TUTORIALTERRAIN2);
    EXPECT_EQ(Localized("ID_TOOLTIPTEXT_TUTORIAL_CHAPTER_TERRAIN2_TITLE"), Text(GWID_LABELFIELD_TUTORIALMENUINFOTITLE));
    EXPECT_EQ(Localized("ID_TOOLTIPTEXT_TUTORIAL_CHAPTER_TERRAIN2_TEXT"), Text(GWID_LABELFIELD_TUTORIALMENUINFOTEXT));

    // A button without a chapter must leave the previous chapter's text standing rather than clear
    // it.
    m_mediator.ShowTutorialChapter(GWID_SIMPLEBUTTON_FINISHROUND);
    EXPECT_EQ(Localized("ID_TOOLTIPTEXT_TUTORIAL_CHAPTER_TERRAIN2_TEXT"), Text(GWID_LABELFIELD_TUTORIALMENUINFOTEXT));

    m_mediator.ShowTutorialMenus(false);
    EXPECT_EQ(0, State(GWID_MENU_CONTROLLMENU));
    EXPECT_FALSE(m_windows.IsOpen(GWID_MENU_TUTORIALINFOMENU));
}

TEST_F(InGamePanelsTest, SwitchPanelListsTheHumansStacksThatCanAct)
{
    StartMission();
    m_mediator.ShowSwitchUnits(true);
    size_t listed = 0;
    // Units are listed in five classes; class 0 holds the tanks, whose count appears in the title
    // below.
    for (int cls = 0; cls < 5; ++cls) {
        listed += m_mediator.GetSwitchListSize(cls);
    }
    // Guards against passing with empty lists, where the title would simply show 0.
    ASSERT_GT(listed, 0u);
    const std::string tanks = std::to_string(m_mediator.GetSwitchListSize(0));
    EXPECT_EQ(Localized("ID_UNIT_TYPE_tank") + " (" + tanks + ")", Text(GWID_LABELFIELD_SWITCHUNITSTANKTITLE));
    EXPECT_FALSE(Visible(GWID_SIMPLEBUTTON_SHOWSWITCHUNITS));
}

TEST_F(InGamePanelsTest, F15_TutorialRebuildRenewsTheListsWithoutOpeningThePanel)
{
    StartMission(true);
    // In a tutorial the rebuild must not open the panel by itself.
    m_mediator.RebuildSwitchUnits();
    EXPECT_FALSE(m_windows.IsOpen(GWID_MENU_SWITCHUNITS));

    // With the tutorial flag off, the same call opens the panel, so the flag alone makes the
    // difference.
    m_mediator.OnLevelStart(false);
    m_mediator.RebuildSwitchUnits();
    EXPECT_TRUE(m_windows.IsOpen(GWID_MENU_SWITCHUNITS));
}

TEST_F(InGamePanelsTest, F6_LeftGameKeepsNoWindowsOrStacks)
{
    StartMission();
    m_mediator.ShowSwitchUnits(true);
    m_mediator.ShowTutorialMenus(true);
    // These two windows are opened directly in the recorder, so the cleanup must close windows the
    // mediator did not open itself.
    m_windows.Open(GWID_MENU_TOOLTIPS, "GWID_MENU_TOOLTIPS");
    m_windows.Open(GWID_DIALOG_UNITINFO, "GWID_DIALOG_UNITINFO");
    // The game ends before the cleanup, so the two calls below must work without a running
    // mission.
    m_game.LeaveGame();

    m_mediator.HideInGameMenus();
    m_mediator.CloseGameWindows();

    for (const GWID window : {GWID_MENU_SWITCHUNITS, GWID_MENU_TUTORIALINFOMENU, GWID_MENU_TUTORIALBUTTONMENU,
                              GWID_MENU_TOOLTIPS, GWID_DIALOG_UNITINFO}) {
        EXPECT_FALSE(m_windows.IsOpen(window)) << m_windows.GetName(window);
    }
    // A null result shows that the lists were emptied; otherwise they could still hand out stacks
    // of the ended game.
    for (const GWID button : {GWID_SIMPLEBUTTON_SWITCHUNITSTANKFORWARD, GWID_SIMPLEBUTTON_SWITCHUNITSINFANTRYBACK,
                              GWID_SIMPLEBUTTON_SWITCHUNITSSPECIALFORWARD}) {
        EXPECT_EQ(nullptr, m_mediator.SwitchToNextUnit(button));
    }
}

} // namespace
