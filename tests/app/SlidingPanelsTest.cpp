// The three sliding panels: out of the screen by their hide buttons and
// back by their show buttons, through the recording windows on a 1600 x 900
// main window; and the switch-units panel by its buttons in a real game.
#include "app/GuiWidgetNames.h"
#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/GuiWindowStack.h"
#include "tests/app/CRecordingWindows.h"
#include "tests/app/InGameAppFixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace Korvath::Game::Gui;

// Widget names, hashed when a test runs: the GWID constants are set at
// start-up, after this table.
struct SPanelCase {
    // Ends up in the test's name through the generator at the instantiation, so it has to be
    // unique and made of letters, digits and underscores.
    const char* name;
    const char* panel;
    const char* hideMenu;
    const char* showButton;
    const char* hideButton;
    SScreenRect panelHome;
    SScreenRect menuHome;
    // Where the panel ends up after sliding out. The unit panel stops at 900 - 30 - 4 = 866,
    // leaving its name strip in view; the fight log at 900 + 1 = 901; the switch-units panel, 360
    // wide, at -360 - 1 = -361.
    SScreenRect panelOut;
    // The menu stays on the screen so its show button can be pressed: at 866 - 40 = 826 for the
    // unit panel, 900 - 40 - 4 = 856 for the fight log, and at the left edge for the switch-units
    // panel.
    SScreenRect menuOut;
};

// gtest finds this by its name and parameter type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const SPanelCase& panel, std::ostream* out)
{
    *out << panel.name;
}

// Screen height 900; the unit panel's name strip is 30 high, its show
// button 40, every hide menu 40 (the switch-units menu 80).
const SPanelCase PanelCases[] = {
    {"unit_info",
     "GWID_MENU_TOOLTIPSUNITINFOSHORTENED",
     "GWID_MENU_HIDEUNITINFOSHORTENED",
     "GWID_SIMPLEBUTTON_SHOWUNITINFOSHORTENED",
     "GWID_SIMPLEBUTTON_HIDEUNITINFOSHORTENED",
     {100, 600, 500, 880},
     {100, 560, 140, 600},
     {100, 866, 500, 1146},
     {100, 826, 140, 866}},
    {"fight_log",
     "GWID_MENU_TOOLTIPSFIGHTLOG",
     "GWID_MENU_HIDEFIGHTLOG",
     "GWID_SIMPLEBUTTON_SHOWFIGHTLOG",
     "GWID_SIMPLEBUTTON_HIDEFIGHTLOG",
     {0, 596, 640, 900},
     {0, 556, 40, 596},
     {0, 901, 640, 1205},
     {0, 856, 40, 896}},
    {"switch_units",
     "GWID_MENU_SWITCHUNITS",
     "GWID_MENU_HIDESWITCHUNITS",
     "GWID_SIMPLEBUTTON_SHOWSWITCHUNITS",
     "GWID_SIMPLEBUTTON_HIDESWITCHUNITS",
     {0, 260, 360, 570},
     {360, 260, 400, 340},
     {-361, 260, -1, 570},
     {0, 260, 40, 340}},
};

// Compares side by side so a failure names the edge that is off, and the text tells the panel from
// its menu.
void ExpectRect(const SScreenRect& actual, const SScreenRect& expected, const char* what)
{
    EXPECT_EQ(actual.left, expected.left) << what;
    EXPECT_EQ(actual.top, expected.top) << what;
    EXPECT_EQ(actual.right, expected.right) << what;
    EXPECT_EQ(actual.bottom, expected.bottom) << what;
}

class SlidingPanelsTest : public testing::TestWithParam<SPanelCase> {
protected:
    SlidingPanelsTest()
    {
        for (const char* name : WidgetNames()) {
            m_windows.AddWidget(name);
        }
        // The strip's height of 30 and the button's 40 go into the unit panel's place when it is
        // out; the other two cases do not depend on them.
        m_windows.rects[GWID_LABELFIELD_TOOLTIPUNITINFOUNITNAMESHORTENED] = {0, 0, 400, 30};
        m_windows.rects[GWID_SIMPLEBUTTON_SHOWUNITINFOSHORTENED] = {0, 0, 40, 40};
        m_windows.rects[m_panel] = GetParam().panelHome;
        m_windows.rects[m_hideMenu] = GetParam().menuHome;
        m_windows.Open(m_panel, GetParam().panel);
        m_windows.Open(m_hideMenu, GetParam().hideMenu);
        // Puts the buttons in their state at home, where the hide button is the one to see.
        m_windows.Widget(m_showButton).visible = false;
    }

    // The result says that the button is one of the slide buttons, not that something moved; it is
    // also true while the panel is closed.
    void Press(GWID button) { ASSERT_TRUE(m_mediator.OnSlideButton(button)); }
    void ExpectAt(const SScreenRect& panel, const SScreenRect& menu, bool out)
    {
        ExpectRect(m_windows.rects[m_panel], panel, "panel");
        ExpectRect(m_windows.rects[m_hideMenu], menu, "hide menu");
        // Exactly one of the two buttons shows at a time: show while the panel is out, hide while
        // it is home.
        EXPECT_EQ(m_windows.Widget(m_showButton).visible, out);
        EXPECT_EQ(m_windows.Widget(m_hideButton).visible, !out);
    }
    void ExpectOut() { ExpectAt(GetParam().panelOut, GetParam().menuOut, true); }
    void ExpectHome() { ExpectAt(GetParam().panelHome, GetParam().menuHome, false); }

    // The ids are hashed from the case's names when the fixture is built, and the constructor's
    // body already uses them.
    const GWID m_panel = GwidHash(GetParam().panel);
    const GWID m_hideMenu = GwidHash(GetParam().hideMenu);
    const GWID m_showButton = GwidHash(GetParam().showButton);
    const GWID m_hideButton = GwidHash(GetParam().hideButton);
    Support::CRecordingWindows m_windows;
    CGuiMediator m_mediator{nullptr, m_windows, nullptr};
};

TEST_P(SlidingPanelsTest, HideSlidesOutAndShowBringsItBack)
{
    Press(m_hideButton);
    ExpectOut();
    Press(m_showButton);
    ExpectHome();
    // Again from home: the place is remembered on every slide out.
    Press(m_hideButton);
    ExpectOut();
    Press(m_showButton);
    ExpectHome();
}

TEST_P(SlidingPanelsTest, SecondHideKeepsTheHomeItLeft)
{
    Press(m_hideButton);
    // The panel is already out. If this press stored its place as home again, the show button
    // would bring it back to where it is now, out of the screen.
    Press(m_hideButton);
    ExpectOut();
    Press(m_showButton);
    ExpectHome();
}

TEST_P(SlidingPanelsTest, ShowWithoutHideLeavesThePanelWhereItIs)
{
    // No home has been remembered yet, so moving to a stored place here would send the panel to a
    // wrong rectangle.
    Press(m_showButton);
    ExpectHome();
}

TEST_P(SlidingPanelsTest, NothingMovesWhileThePanelIsClosed)
{
    // The recorded rectangles stay after closing, so an unwanted move would still show in them;
    // the buttons must not change over either.
    m_windows.Close(m_panel, true);
    Press(m_hideButton);
    ExpectHome();
}

// Runs each of the four tests above for each of the three panels and ends the test's name with the
// case's, as in "unit_info".
INSTANTIATE_TEST_SUITE_P(Panels, SlidingPanelsTest, testing::ValuesIn(PanelCases),
                         [](const testing::TestParamInfo<SPanelCase>& info) { return std::string(info.param.name); });

TEST(SlidingPanelButtonsTest, LongUnitInfoButtonsSlideTheShortenedPanelAndOthersAreNoSlide)
{
    Support::CRecordingWindows windows;
    for (const char* name : WidgetNames()) {
        windows.AddWidget(name);
    }
    // No size is set for the name label, so the strip counts as 0 high and the panel slides to 896
    // instead of the 866 of the table.
    windows.rects[GWID_MENU_TOOLTIPSUNITINFOSHORTENED] = {100, 600, 500, 880};
    windows.Open(GWID_MENU_TOOLTIPSUNITINFOSHORTENED, "panel");
    CGuiMediator mediator{nullptr, windows, nullptr};
    ASSERT_TRUE(mediator.OnSlideButton(GWID_SIMPLEBUTTON_HIDEUNITINFO));
    EXPECT_EQ(windows.rects[GWID_MENU_TOOLTIPSUNITINFOSHORTENED].top, 896) << "no name strip: 900 - 4";
    ASSERT_TRUE(mediator.OnSlideButton(GWID_SIMPLEBUTTON_SHOWUNITINFO));
    EXPECT_EQ(windows.rects[GWID_MENU_TOOLTIPSUNITINFOSHORTENED].top, 600);
    // A false result tells the caller that the button is not a slide button and still has to be
    // handled elsewhere; the button that opens the unit info is one of those.
    EXPECT_FALSE(mediator.OnSlideButton(GWID_SIMPLEBUTTON_FINISHROUND));
    EXPECT_FALSE(mediator.OnSlideButton(GWID_SIMPLEBUTTON_UNITINFO));
}

using SlidingPanelsInGameTest = Support::InGameAppFixture;

TEST_F(SlidingPanelsInGameTest, SwitchUnitsPanelSlidesByItsButtons)
{
    GetGuiMediator()->ShowSwitchUnits(true);
    const CGUIBasicWindow* panel = FindGuiWindow(GWID_MENU_SWITCHUNITS);
    ASSERT_NE(panel, nullptr);
    // Read before the slide, because the pointer refers to the live window and shows its new place
    // afterwards.
    const int left = panel->GetLeft();
    const int top = panel->GetTop();
    const int width = panel->GetRight() - left;
    ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_HIDESWITCHUNITS));
    // The panel's right edge lands at -1, just off the screen's left edge, while its height on the
    // screen stays the same.
    EXPECT_EQ(panel->GetLeft(), -width - 1);
    EXPECT_EQ(panel->GetTop(), top);
    // The menu moves to the screen's left edge, where the show button remains within reach.
    EXPECT_EQ(FindGuiWindow(GWID_MENU_HIDESWITCHUNITS)->GetLeft(), 0);
    EXPECT_TRUE(FindGuiWindow(GWID_SIMPLEBUTTON_SHOWSWITCHUNITS)->IsVisible());
    EXPECT_FALSE(FindGuiWindow(GWID_SIMPLEBUTTON_HIDESWITCHUNITS)->IsVisible());
    ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_SHOWSWITCHUNITS));
    EXPECT_EQ(panel->GetLeft(), left);
    // Back home, the menu sits against the panel's right edge again, which is left + width.
    EXPECT_EQ(FindGuiWindow(GWID_MENU_HIDESWITCHUNITS)->GetLeft(), left + width);
    EXPECT_FALSE(FindGuiWindow(GWID_SIMPLEBUTTON_SHOWSWITCHUNITS)->IsVisible());
    EXPECT_TRUE(FindGuiWindow(GWID_SIMPLEBUTTON_HIDESWITCHUNITS)->IsVisible());
}

} // namespace
