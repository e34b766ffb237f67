// The map tooltip of the hovered tile against recording windows: when it
// opens again, which tooltip a tile gets, the forecast rows, the terrain's
// red and white rows, and where an open tooltip is moved.
#include "app/CGuiMediator.h"
#include "app/GuiWidgetNames.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"
#include "tests/app/CRecordingWindows.h"
#include "tests/app/CTooltipWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;

// Each test sets up a small world, hovers a tile through the mediator and inspects the rows handed
// to the recording windows. Hover passes the level and tile on, Row searches the latest content by
// widget id, and Opened counts how often the map tooltip was opened, even if it has been closed
// since. The mediator remembers the last tile between hovers, so the order of hovers matters.
// Tiles stay hidden from the human until Reveal is called, and units must be placed before their
// reachable tiles or attack targets are refreshed.
class MapTooltipTest : public testing::Test {
protected:
    void Hover(int column, int row, bool force = false)
    {
        m_mediator.ShowMapTooltip(&m_world.Level(), m_world.Tile(column, row), force);
    }

    const STooltipContent& Content() { return m_windows.tooltips[GWID_MENU_TOOLTIPS]; }

    const STooltipRow* Row(GWID element)
    {
        const auto& rows = Content().rows;
        const auto found =
            std::find_if(rows.begin(), rows.end(), [element](const auto& r) { return r.element == element; });
        // The pointer leads into the recorded rows, so fetch it again after another hover replaces
        // them.
        return found == rows.end() ? nullptr : &*found;
    }

    int Opened() const
    {
        return static_cast<int>(
            std::count(m_windows.calls.begin(), m_windows.calls.end(), "tooltip GWID_MENU_TOOLTIPS"));
    }

    // A tank of the human selected at (1, 1) with its destinations.
    CUnitCommander* SelectTank()
    {
        CUnitCommander* tank = m_world.Place("tank", m_world.human(), 1, 1);
        // The movement and fuel rows depend on the selected stack's destinations, so these are
        // computed before the tile is selected.
        tank->RefreshReachableTiles();
        m_world.Level().SetSelectedTile(m_world.Tile(1, 1));
        return tank;
    }

    Support::CTooltipWorld m_world;
    Support::CRecordingWindows m_windows;
    // Declared last because it is given m_windows; it is therefore built after the windows and
    // destroyed before them.
    CGuiMediator m_mediator{nullptr, m_windows, nullptr};
};

TEST_F(MapTooltipTest, SameTileChangesNothingUnlessForced)
{
    m_world.Reveal(m_world.human());
    Hover(1, 1);
    ASSERT_EQ(1, Opened());
    EXPECT_FLOAT_EQ(2000.0f, Content().delay);
    // The countdown starts at the full delay.
    EXPECT_FLOAT_EQ(2000.0f, Content().countdown);

    // Pretends the delay has run out, so the next hover meets a tooltip that is already visible.
    m_windows.tooltipShown = true;
    Hover(1, 1);
    EXPECT_EQ(1, Opened());
    EXPECT_EQ(GWID_MENU_TOOLTIPS, m_windows.openTooltip);

    Hover(1, 1, true);
    EXPECT_EQ(2, Opened());
    // The entry before the last one shows that a forced hover closes the old tooltip before
    // opening the new one.
    EXPECT_EQ("close tooltip GWID_MENU_TOOLTIPS", m_windows.calls[m_windows.calls.size() - 2]);
}

TEST_F(MapTooltipTest, InputTakenByTheGuiClosesIt)
{
    m_world.Reveal(m_world.human());
    Hover(1, 1);
    m_windows.inputTaken = true;
    // A different tile, so the rule for an unchanged tile cannot be why nothing opens.
    Hover(2, 2);
    EXPECT_EQ(0u, m_windows.openTooltip);
    EXPECT_EQ(1, Opened());
}

TEST_F(MapTooltipTest, HiddenTileShowsOnlyItsCity)
{
    Hover(1, 1);
    // Nothing has been revealed, and a hidden tile without a city gets no tooltip at all.
    EXPECT_EQ(0, Opened());
    Hover(4, 4);
    ASSERT_EQ(1, Opened());
    EXPECT_NE(nullptr, Row(GWID_LABELFIELD_TOOLTIPCITYNAME));
    const STooltipRow* flag = Row(GWID_LABELFIELD_TOOLTIPCITYFLAG);
    ASSERT_NE(nullptr, flag);
    // The flag's row is of kind 1 and carries an image path in its text field.
    EXPECT_EQ(1, flag->kind);
    EXPECT_EQ("graphics/gui/labelfields/OwnerFlag_NEUT.png", flag->text);
    EXPECT_EQ(nullptr, Row(GWID_LABELFIELD_TOOLTIPTERRAINNAME));
}

TEST_F(MapTooltipTest, ForecastOnlyAgainstAnotherOwner)
{
    m_world.Reveal(m_world.human());
    CUnitCommander* tank = SelectTank();
    m_world.Place("truck", m_world.human(), 2, 2);
    m_world.Place("tank", m_world.enemy(), 2, 1);
    // Refreshed after both stacks are placed, so that the enemy at (2, 1) can be among the
    // targets.
    tank->RefreshAttackTargets(false, nullptr);

    Hover(2, 2);
    ASSERT_NE(nullptr, Row(GWID_LABELFIELD_TOOLTIPUNITSUNITNAME));
    // The human's own truck gets its unit rows but neither the separator nor a forecast.
    EXPECT_EQ(nullptr, Row(GWID_LABELFIELD_TOOLTIPSEPARATOR5));
    EXPECT_EQ(nullptr, Row(GWID_LABELFIELD_TOOLTIPUNITDAMAGEPROGNOSIS));

    Hover(2, 1);
    EXPECT_NE(nullptr, Row(GWID_LABELFIELD_TOOLTIPSEPARATOR5));
    const STooltipRow* damage = Row(GWID_LABELFIELD_TOOLTIPUNITDAMAGEPROGNOSIS);
    ASSERT_NE(nullptr, damage);
    EXPECT_EQ(TooltipWhite, damage->colour);
    EXPECT_NE(nullptr, Row(GWID_LABELFIELD_TOOLTIPUNITCOUNTERDAMAGEPROGNOSIS));
    // The tile under the stack follows.
    EXPECT_NE(nullptr, Row(GWID_LABELFIELD_TOOLTIPTERRAINCOVER));
}

TEST_F(MapTooltipTest, F13_CamouflagedEnemyOnASeenTileShowsTheTerrain)
{
    m_world.Reveal(m_world.human());
    // The tile itself is revealed; only the stack on it is hidden, so the terrain rows must
    // replace the unit rows.
    m_world.Place("tank", m_world.enemy(), 3, 3)->SetHidden(true);
    Hover(3, 3);
    ASSERT_EQ(1, Opened());
    EXPECT_EQ(nullptr, Row(GWID_LABELFIELD_TOOLTIPUNITSUNITNAME));
    EXPECT_NE(nullptr, Row(GWID_LABELFIELD_TOOLTIPTERRAINNAME));
}

TEST_F(MapTooltipTest, ReachableTileWithoutFuelShowsOnlyTheRedFuelRow)
{
    m_world.Reveal(m_world.human());
    SelectTank();
    Hover(1, 2);
    // When fuel is what is lacking, the movement costs are left out so that the red row stands
    // alone.
    EXPECT_EQ(nullptr, Row(GWID_LABELFIELD_TOOLTIPTERRAINTOTALMOVEMENTCOSTS));
    const STooltipRow* fuel = Row(GWID_LABELFIELD_TOOLTIPTERRAINTOTALFUELCOSTS);
    ASSERT_NE(nullptr, fuel);
    EXPECT_EQ(TooltipRed, fuel->colour);

    Hover(2, 1);
    const STooltipRow* total = Row(GWID_LABELFIELD_TOOLTIPTERRAINTOTALMOVEMENTCOSTS);
    ASSERT_NE(nullptr, total);
    EXPECT_EQ(TooltipWhite, total->colour);
    ASSERT_NE(nullptr, Row(GWID_LABELFIELD_TOOLTIPTERRAINTOTALFUELCOSTS));
    EXPECT_EQ(TooltipWhite, Row(GWID_LABELFIELD_TOOLTIPTERRAINTOTALFUELCOSTS)->colour);

    // This tile is no destination: now the movement row is the red one and the fuel row is
    // missing, the reverse of (1, 2).
    Hover(0, 3);
    const STooltipRow* blocked = Row(GWID_LABELFIELD_TOOLTIPTERRAINTOTALMOVEMENTCOSTS);
    ASSERT_NE(nullptr, blocked);
    EXPECT_EQ(TooltipRed, blocked->colour);
    EXPECT_EQ(nullptr, Row(GWID_LABELFIELD_TOOLTIPTERRAINTOTALFUELCOSTS));
}

TEST_F(MapTooltipTest, F6_LeavingTheGameForgetsTheLastTile)
{
    m_world.Reveal(m_world.human());
    Hover(1, 1);
    m_windows.CloseTooltip(0);
    // Makes the mediator forget the tile. Otherwise the second hover at (1, 1) could count as
    // unchanged and the number of openings would stay at 1.
    m_mediator.CloseGameWindows();
    // A tile of the next game may sit where the old one was.
    Hover(1, 1);
    EXPECT_EQ(2, Opened());
}

TEST_F(MapTooltipTest, F16_TooltipOffTheTopEndsTwentyPixelsInside)
{
    // The top lies 30 pixels above the screen and must end at 20, while the left edge, already
    // inside, keeps its 700.
    m_windows.rects[GWID_MENU_TOOLTIPS] = {700, -30, 1000, 70};
    m_mediator.OpenTooltip("GWID_MENU_TOOLTIPS", STooltipContent{}, nullptr);
    const auto& rect = m_windows.rects[GWID_MENU_TOOLTIPS];
    EXPECT_EQ(700, rect.left);
    EXPECT_EQ(20, rect.top);
}

TEST_F(MapTooltipTest, AnotherTooltipIsClosedAndOnlyListedAnchorsPlace)
{
    // Opened directly in the windows, so the mediator has to notice and replace a tooltip it did
    // not open.
    m_windows.OpenTooltip(GWID_MENU_TOOLTIPSGUI, "GWID_MENU_TOOLTIPSGUI", STooltipContent{});
    m_windows.rects[GWID_MENU_TOOLTIPS] = {100, 100, 400, 200};
    const STooltipAnchor button{GWID_SIMPLEBUTTON_UNITSPECIALACTION, {500, 800, 540, 840}, 0};
    m_mediator.OpenTooltip("GWID_MENU_TOOLTIPS", STooltipContent{}, &button);
    EXPECT_EQ(GWID_MENU_TOOLTIPS, m_windows.openTooltip);
    EXPECT_EQ(500, m_windows.rects[GWID_MENU_TOOLTIPS].left);
    // The tooltip is 100 high and ends 10 above the button's top edge: 800 - 100 - 10 = 690. Its
    // left edge is aligned with the button's.
    EXPECT_EQ(800 - 100 - 10, m_windows.rects[GWID_MENU_TOOLTIPS].top);

    m_windows.CloseTooltip(0);
    // Puts the rectangle back, because the first opening moved it to 500 and the next check needs
    // the old start.
    m_windows.rects[GWID_MENU_TOOLTIPS] = {100, 100, 400, 200};
    const STooltipAnchor other{GWID_SIMPLEBUTTON_UNITINFO, {500, 800, 540, 840}, 0};
    m_mediator.OpenTooltip("GWID_MENU_TOOLTIPS", STooltipContent{}, &other);
    // This button is not among the anchors that place a tooltip, so the left edge stays at 100
    // although the anchor's rectangle is the same.
    EXPECT_EQ(100, m_windows.rects[GWID_MENU_TOOLTIPS].left);
}

} // namespace
