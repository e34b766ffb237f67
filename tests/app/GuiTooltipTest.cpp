// The tooltip of a hovered HUD control against recording windows: the
// selected stack's skill descriptions in numbered generic rows above the
// special-action button, the alert switch's own line, and when it stays shut.
#include "app/CGuiMediator.h"
#include "app/GuiWidgetNames.h"
#include "game/world/level/CLevel.h"
#include "tests/app/CRecordingWindows.h"
#include "tests/app/CTooltipWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;

class GuiTooltipTest : public testing::Test {
protected:
    GuiTooltipTest()
    {
        m_world.Place("specialist", m_world.human(), 1, 1);
        m_windows.rects[GWID_MENU_TOOLTIPSGUI] = {0, 0, 320, 60};
    }

    void Select() { m_world.Level().SetSelectedTile(m_world.Tile(1, 1)); }

    std::vector<GWID> Elements()
    {
        std::vector<GWID> elements;
        for (const STooltipRow& row : m_windows.tooltips[GWID_MENU_TOOLTIPSGUI].rows) {
            elements.push_back(row.element);
        }
        return elements;
    }

    const STooltipAnchor m_action{GWID_SIMPLEBUTTON_UNITSPECIALACTION, {700, 900, 760, 960}, 0};
    Support::CTooltipWorld m_world;
    Support::CRecordingWindows m_windows;
    CGuiMediator m_mediator{nullptr, m_windows, nullptr};
};

TEST_F(GuiTooltipTest, SkillDescriptionsInNumberedRowsAboveTheButton)
{
    Select();
    m_windows.mouseX = 710;
    m_windows.mouseY = 910;
    m_mediator.ShowGuiTooltip(&m_action, false);
    ASSERT_EQ(GWID_MENU_TOOLTIPSGUI, m_windows.openTooltip);
    const std::vector<GWID> elements = Elements();
    // The specialist's fourteen skills but its alert.
    ASSERT_EQ(13u, elements.size());
    EXPECT_EQ(FamilyId("GWID_LABELFIELD_TOOLTIPSGUIGENERIC", 1, 1), elements.front());
    EXPECT_EQ(FamilyId("GWID_LABELFIELD_TOOLTIPSGUIGENERIC", 13, 1), elements.back());
    EXPECT_FLOAT_EQ(710.0f, m_windows.tooltips[GWID_MENU_TOOLTIPSGUI].x);
    EXPECT_FLOAT_EQ(0.0f, m_windows.tooltips[GWID_MENU_TOOLTIPSGUI].delay);
    EXPECT_EQ(700, m_windows.rects[GWID_MENU_TOOLTIPSGUI].left);
    EXPECT_EQ(900 - 60 - 10, m_windows.rects[GWID_MENU_TOOLTIPSGUI].top);
}

TEST_F(GuiTooltipTest, AlertSwitchShowsOnlyTheAlert)
{
    Select();
    const STooltipAnchor alert{GWID_CHECKBUTTON_UNITALERTSHORTENED, {700, 900, 730, 930}, 0};
    m_mediator.ShowGuiTooltip(&alert, false);
    EXPECT_EQ(std::vector<GWID>{FamilyId("GWID_LABELFIELD_TOOLTIPSGUIGENERIC", 1, 1)}, Elements());
    // Not an anchor that places it: it stays where the mouse was.
    EXPECT_EQ(0, m_windows.rects[GWID_MENU_TOOLTIPSGUI].top);
}

TEST_F(GuiTooltipTest, StaysShutWithoutRowsOrWhileAnotherCountsDown)
{
    m_mediator.ShowGuiTooltip(&m_action, false);
    EXPECT_EQ(0u, m_windows.openTooltip);

    Select();
    m_windows.OpenTooltip(GWID_MENU_TOOLTIPS, "GWID_MENU_TOOLTIPS", STooltipContent{});
    m_mediator.ShowGuiTooltip(&m_action, false);
    EXPECT_EQ(GWID_MENU_TOOLTIPS, m_windows.openTooltip);

    // Shown, it still stands until it is closed.
    m_windows.tooltipShown = true;
    m_mediator.ShowGuiTooltip(&m_action, false);
    EXPECT_EQ(GWID_MENU_TOOLTIPS, m_windows.openTooltip);
    m_windows.CloseTooltip(0);
    m_mediator.ShowGuiTooltip(&m_action, false);
    EXPECT_EQ(GWID_MENU_TOOLTIPSGUI, m_windows.openTooltip);

    m_mediator.ShowGuiTooltip(nullptr, true);
    EXPECT_EQ(0u, m_windows.openTooltip);
}

} // namespace
