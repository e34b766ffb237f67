// The shortened unit panel on the demo's first mission: what it shows for a
// selected tank, that it closes outside the human's turn, and that only its
// first fill in a run moves it to the bottom edge.
#include "tests/app/MissionPanelsFixture.h"

#include <algorithm>

namespace {

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;

// These tests hand a tank to the mediator and inspect what it recorded for the shortened panel:
// its rows, the windows opened, the calls made and the rectangles moved. Each test starts the
// mission first, since the tank and the turn come from it. The panel can be filled in two ways, by
// passing the stack directly or from the current selection, and both depend on whose turn it is.
// The rectangles are set by hand before a fill, so that a move shows as a changed coordinate.
class UnitPanelTest : public Support::MissionPanelsFixture {
protected:
    // The text only has to begin the row, so a row with more text after it is found too. The
    // result points into the recorded rows and holds only until they change; it is null when no
    // row matches.
    const STooltipRow* RowShowing(const std::string& text)
    {
        const std::vector<STooltipRow>& rows = m_windows.tooltips[GWID_MENU_TOOLTIPSUNITINFOSHORTENED].rows;
        const auto found = std::find_if(rows.begin(), rows.end(),
                                        [&text](const STooltipRow& row) { return row.text.rfind(text, 0) == 0; });
        return found == rows.end() ? nullptr : &*found;
    }
};

TEST_F(UnitPanelTest, SelectedTankShowsWeaponsLeftAndValuesRightWithItsControls)
{
    StartMission();
    CUnitCommander* tank = FirstStackOf(m_game.Human(), "tank");
    ASSERT_NE(nullptr, tank);
    m_mediator.OnUnitSelected(tank);

    ASSERT_TRUE(Opened(GWID_MENU_TOOLTIPSUNITINFOSHORTENED));
    EXPECT_TRUE(Opened(GWID_MENU_HIDEUNITINFOSHORTENED));
    EXPECT_EQ(m_mediator.GetTooltipLines().BuildUnitNameLine(), Text(GWID_LABELFIELD_TOOLTIPUNITINFOUNITNAMESHORTENED));
    const std::vector<STooltipRow>& rows = m_windows.tooltips[GWID_MENU_TOOLTIPSUNITINFOSHORTENED].rows;
    // The checks below index the first row and the third from the end, so a short list must stop
    // the test here.
    ASSERT_GE(rows.size(), 5u);
    // The weapons' column starts at (3, 32), the values' at (312, 32).
    EXPECT_EQ(FamilyId("GWID_LABELFIELD_TOOLTIPUNITINFOGENERIC", 1, 1), rows[0].element);
    EXPECT_EQ(TooltipLayoutAt, rows[0].layout);
    EXPECT_EQ(3.0f, rows[0].x);
    EXPECT_EQ(32.0f, rows[0].y);
    // The row is looked up by its text because its index shifts with the number of weapon lines
    // before it.
    const STooltipRow* hitPoints = RowShowing(m_mediator.GetTooltipLines().BuildHitPointsLine());
    ASSERT_NE(nullptr, hitPoints);
    EXPECT_EQ(TooltipLayoutAt, hitPoints->layout);
    EXPECT_EQ(312.0f, hitPoints->x);
    // Counted from the end the place is fixed: of eight rows it would be rows[5], whatever the
    // weapons take up.
    EXPECT_EQ(rows[rows.size() - 3].element, hitPoints->element);
    // The rows must use the label fields in order and without gaps: rows[0] has number 1, rows[1]
    // number 2.
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(FamilyId("GWID_LABELFIELD_TOOLTIPUNITINFOGENERIC", static_cast<int>(i) + 1, 1), rows[i].element);
    }
    // The fixed children stay drawn beside the rows.
    for (const char* child : {"GWID_SIMPLEBUTTON_UNITINFOSHORTENED", "GWID_SIMPLEBUTTON_UNITSPECIALACTIONSHORTENED",
                              "GWID_CHECKBUTTON_UNITALERTSHORTENED", "GWID_LABELFIELD_TOOLTIPUNITINFOLEDSHORTENED"}) {
        // The windows log each call as one line of text, so the line is rebuilt here and searched
        // for. The order of the calls doesn't matter.
        const std::string call = std::string("activate GWID_MENU_TOOLTIPSUNITINFOSHORTENED ") + child;
        EXPECT_NE(m_windows.calls.end(), std::find(m_windows.calls.begin(), m_windows.calls.end(), call)) << child;
    }
}

TEST_F(UnitPanelTest, ClosesWhenTheHumanIsNotOnTurn)
{
    StartMission();
    CUnitCommander* tank = FirstStackOf(m_game.Human(), "tank");
    ASSERT_NE(nullptr, tank);
    m_mediator.OnUnitSelected(tank);
    ASSERT_TRUE(Opened(GWID_MENU_TOOLTIPSUNITINFOSHORTENED));

    m_game.EndTurn();
    // Without this check the test could not tell a panel closed by the turn from one closed for
    // another reason.
    ASSERT_NE(&m_game.Human(), m_game.World().GetCurrentPlayer());
    // The same tank opened the panel a moment ago, so this call must close an open panel and not
    // merely refuse to open one.
    m_mediator.OnUnitSelected(tank);
    EXPECT_FALSE(Opened(GWID_MENU_TOOLTIPSUNITINFOSHORTENED));
    EXPECT_FALSE(Opened(GWID_MENU_HIDEUNITINFOSHORTENED));

    // Nor does the selection open it then.
    Select(tank);
    // This call takes no stack and works from the selection, which is why the tank is selected
    // first.
    m_mediator.ShowUnitPanelForSelection(true);
    EXPECT_FALSE(Opened(GWID_MENU_TOOLTIPSUNITINFOSHORTENED));
}

TEST_F(UnitPanelTest, OnlyTheFirstFillMovesThePanelToTheBottomEdge)
{
    StartMission();
    CUnitCommander* tank = FirstStackOf(m_game.Human(), "tank");
    ASSERT_NE(nullptr, tank);
    int width = 0;
    int height = 0;
    m_windows.GetMainWindowSize(width, height);
    // The panel is 176 high and the window with the hide button 40 high, ending where the panel
    // begins. With a main window 1080 high they must move to 1080 - 176 = 904 and 904 - 40 = 864,
    // still touching; the left edge stays at 936.
    m_windows.rects[GWID_MENU_TOOLTIPSUNITINFOSHORTENED] = {936, 700, 1556, 876};
    m_windows.rects[GWID_MENU_HIDEUNITINFOSHORTENED] = {936, 660, 976, 700};

    m_mediator.OnUnitSelected(tank);
    const SScreenRect panel = m_windows.rects[GWID_MENU_TOOLTIPSUNITINFOSHORTENED];
    EXPECT_EQ(936, panel.left);
    EXPECT_EQ(height - 176, panel.top);
    EXPECT_EQ(height - 176 - 40, m_windows.rects[GWID_MENU_HIDEUNITINFOSHORTENED].top);
    EXPECT_FALSE(m_windows.Widget(GWID_SIMPLEBUTTON_SHOWUNITINFOSHORTENED).visible);
    EXPECT_TRUE(m_windows.Widget(GWID_SIMPLEBUTTON_HIDEUNITINFOSHORTENED).visible);

    // Discarded and rebuilt, the panel keeps the place of its definition.
    m_mediator.HideInGameMenus();
    // The first fill changed this rectangle, so it is put back to its starting place, as a newly
    // built panel would have it. The next fill must leave the top at 700.
    m_windows.rects[GWID_MENU_TOOLTIPSUNITINFOSHORTENED] = {936, 700, 1556, 876};
    m_mediator.OnUnitSelected(tank);
    EXPECT_EQ(700, m_windows.rects[GWID_MENU_TOOLTIPSUNITINFOSHORTENED].top);
}

} // namespace
