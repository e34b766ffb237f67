// The in-game GUI once a game is built and whenever play resumes after a
// menu: the buy menu filled once and dropped, the switch-units panel outside
// the tutorial only, the fight log and the controller; and in the real game,
// where the switch-units panel stands.
#include "app/CGuiMediator.h"
#include "app/GuiWidgetNames.h"
#include "game/units/CUnitCommander.h"
#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/GuiWindowStack.h"
#include "tests/app/InGameAppFixture.h"
#include "tests/app/MissionPanelsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Korvath::Game::Gui;
using Korvath::Game::CUnitCommander;

// Checks the in-game panels at two levels. The parameterized tests drive the mediator over a
// recording window double, once as campaign and once as tutorial, where SModeCase carries the mode
// and the suffix of the test's name. The tests on the real application then measure where the
// switch-units panel stands and whether it returns after a menu. In both, a game has to be started
// before the panels can be judged.
struct SModeCase {
    const char* name;
    bool tutorial;
};

// GoogleTest finds this overload by the argument's namespace and prints the mode's name in place
// of the struct's raw bytes.
void PrintTo(const SModeCase& mode, std::ostream* out)
{
    *out << mode.name;
}

class InGameGuiSetupTest : public Support::MissionPanelsFixture, public testing::WithParamInterface<SModeCase> {
protected:
    // Searches the recorded calls for an exact text such as "open GWID_MENU_BUYMENU". It still
    // proves that a window was opened after that window has gone again, which Opened cannot.
    bool Called(const std::string& call) const
    {
        return std::find(m_windows.calls.begin(), m_windows.calls.end(), call) != m_windows.calls.end();
    }
    // The mediator keeps one switch list per class; the sum over classes 0 to 4 is the number of
    // stacks listed.
    size_t Listed() const
    {
        size_t listed = 0;
        for (int cls = 0; cls < 5; ++cls) {
            listed += m_mediator.GetSwitchListSize(cls);
        }
        return listed;
    }
    // Takes the first listed stack out of the lists, as an event would.
    CUnitCommander* RemoveOneListed()
    {
        std::vector<CUnitCommander*> stacks;
        m_game.World().GetUnits(&m_game.Human(), stacks);
        for (CUnitCommander* stack : stacks) {
            // Removing a stack that is not listed leaves the total as it was, so a drop in the
            // total tells that this one was listed. Null means none was.
            const size_t before = Listed();
            m_mediator.RemoveFromSwitchList(stack);
            if (Listed() < before) {
                return stack;
            }
        }
        return nullptr;
    }
    bool SwitchPanelExpected() const { return !GetParam().tutorial; }
};

TEST_P(InGameGuiSetupTest, SetupFillsAndDropsTheBuyMenuAndOpensThePanelsOfTheGame)
{
    StartMission(GetParam().tutorial);
    // These three lines set up the opposite of what is expected after the setup: an open round
    // counter, a controller in state 3 and the wrong flag. Otherwise the checks could pass without
    // the setup doing anything.
    m_windows.Open(GWID_MENU_ROUNDCOUNTER, "GWID_MENU_ROUNDCOUNTER");
    m_windows.SetState(GWID_MENU_CONTROLLMENU, 3);
    m_windows.SetVisible(GWID_LABELFIELD_CONTROLLERMENUFLAGGERMANY, true);

    m_mediator.SetupInGameGui();

    EXPECT_TRUE(Called("open GWID_MENU_BUYMENU"));
    EXPECT_TRUE(Called("discard GWID_MENU_BUYMENU"));
    EXPECT_FALSE(Opened(GWID_MENU_BUYMENU));
    EXPECT_EQ(m_mediator.GetBuyPlace(), nullptr);
    // The list has to outlive the discarded menu, with nothing ordered in it yet.
    EXPECT_FALSE(m_mediator.GetBuyList().GetRows().empty()) << "the mission's buy list is built";
    for (const auto& row : m_mediator.GetBuyList().GetRows()) {
        EXPECT_EQ(row.count, 0) << row.name;
    }
    EXPECT_FALSE(Opened(GWID_MENU_ROUNDCOUNTER));
    EXPECT_EQ(Opened(GWID_MENU_SWITCHUNITS), SwitchPanelExpected());
    EXPECT_EQ(Opened(GWID_MENU_HIDESWITCHUNITS), SwitchPanelExpected());
    EXPECT_EQ(Listed() > 0, SwitchPanelExpected()) << "the lists are rebuilt with the panel only";
    EXPECT_TRUE(Opened(GWID_MENU_TOOLTIPSFIGHTLOG));
    EXPECT_TRUE(Opened(GWID_MENU_HIDEFIGHTLOG));
    EXPECT_EQ(m_windows.GetState(GWID_MENU_CONTROLLMENU), 0);
    EXPECT_EQ(m_windows.GetState(GWID_SIMPLEBUTTON_FINISHROUND), 0);
    EXPECT_TRUE(m_windows.Widget(GWID_LABELFIELD_CONTROLLERMENUFLAGUSA).visible);
    EXPECT_FALSE(m_windows.Widget(GWID_LABELFIELD_CONTROLLERMENUFLAGGERMANY).visible);
}

TEST_P(InGameGuiSetupTest, ReturnReopensThePanelsAndKeepsTheListsAsTheEventsLeftThem)
{
    StartMission(GetParam().tutorial);
    m_mediator.SetupInGameGui();
    // The tutorial has no lists to take a stack from; there the total is 0 before and after.
    if (SwitchPanelExpected()) {
        ASSERT_NE(RemoveOneListed(), nullptr);
    }
    // Counted after the removal: with 8 stacks listed this is 7, and a rebuild on return would
    // bring back 8 and fail the last check.
    const size_t listed = Listed();
    m_mediator.HideInGameMenus();
    ASSERT_FALSE(Opened(GWID_MENU_SWITCHUNITS));

    m_mediator.ReturnToGame();

    EXPECT_EQ(Opened(GWID_MENU_SWITCHUNITS), SwitchPanelExpected());
    EXPECT_EQ(Opened(GWID_MENU_HIDESWITCHUNITS), SwitchPanelExpected());
    EXPECT_TRUE(Opened(GWID_MENU_TOOLTIPSFIGHTLOG));
    EXPECT_TRUE(Opened(GWID_MENU_HIDEFIGHTLOG));
    EXPECT_EQ(Listed(), listed) << "no rebuild on return";
}

const SModeCase ModeCases[] = {{"campaign", false}, {"tutorial", true}};

// The lambda's result becomes the suffix of the test's name, so it may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, InGameGuiSetupTest, testing::ValuesIn(ModeCases),
                         [](const testing::TestParamInfo<SModeCase>& info) { return std::string(info.param.name); });

using InGameGuiSetupAppTest = Support::InGameAppFixture;

struct SBox {
    int left;
    int top;
    int right;
    int bottom;
};

// A window that does not exist gives a box of zeros, so callers that need a real one check for the
// window first.
SBox BoxOf(GWID id)
{
    const CGUIBasicWindow* window = FindGuiWindow(id);
    return window ? SBox{window->GetLeft(), window->GetTop(), window->GetRight(), window->GetBottom()} : SBox{};
}

bool Overlap(const SBox& a, const SBox& b)
{
    // Right and bottom edges are exclusive: a panel from 0 to 100 and a menu from 100 to 120 touch
    // but do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The panel slides off the left edge, so it stands there, with its hide
// menu at its right edge, clear of the HUD at the bottom.
TEST_F(InGameGuiSetupAppTest, NewGameOpensTheSwitchPanelAtTheLeftEdgeClearOfTheHud)
{
    ASSERT_NE(FindGuiWindow(GWID_MENU_SWITCHUNITS), nullptr);
    const SBox panel = BoxOf(GWID_MENU_SWITCHUNITS);
    const SBox menu = BoxOf(GWID_MENU_HIDESWITCHUNITS);
    EXPECT_EQ(panel.left, 0);
    EXPECT_EQ(menu.left, panel.right);
    EXPECT_EQ(menu.top, panel.top);
    for (const GWID hud :
         {GWID_MENU_CONTROLLMENU, GWID_MENU_MINIMAP, GWID_MENU_HIDEMINIMAP, GWID_MENU_TOOLTIPSFIGHTLOG,
          GWID_MENU_HIDEFIGHTLOG, GWID_MENU_TOOLTIPSUNITINFOSHORTENED, GWID_MENU_HIDEUNITINFOSHORTENED}) {
        // HUD windows that are not open at the start are skipped, as their zero box would prove
        // nothing.
        if (FindGuiWindow(hud) != nullptr) {
            EXPECT_FALSE(Overlap(panel, BoxOf(hud))) << GetGuiMediator()->GetWindows().GetName(hud);
            EXPECT_FALSE(Overlap(menu, BoxOf(hud))) << GetGuiMediator()->GetWindows().GetName(hud);
        }
    }
}

TEST_F(InGameGuiSetupAppTest, SwitchPanelComesBackWhenTheInGameMenuContinues)
{
    // The panel must really be gone while the menu is up, or finding it after the continue button
    // would show nothing.
    ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_CONTROLLERMENUMENU));
    EXPECT_EQ(FindGuiWindow(GWID_MENU_SWITCHUNITS), nullptr);
    ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_INGAMEMAINMENUCONTINUE));
    EXPECT_NE(FindGuiWindow(GWID_MENU_SWITCHUNITS), nullptr);
    EXPECT_NE(FindGuiWindow(GWID_MENU_HIDESWITCHUNITS), nullptr);
}

} // namespace
