// The tooltips as the player sees them, on the shipped units and texts: a
// unit with the forecast against the selected tank, the terrain for the
// selected tank, a city, a special-action button and a buy row.
#include "app/CGuiMediator.h"
#include "app/GuiWidgetNames.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"
#include "gui/core/GuiTooltip.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/labels/CGUILabelField.h"
#include "tests/app/AppScreenshotFixture.h"
#include "tests/support/game/missions/CMissionTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;

// Builds a small mission world on the loaded prototypes, opens one tooltip per test and compares
// the resulting window with its expected picture. SetUp leaves a human tank selected on (2, 3),
// with an enemy tank on (3, 3), forest on (3, 4) and a city on two tiles. Map tests go through
// HoverAndWait, while button and row tests pass an anchor to the mediator and then call
// ShowTooltip. The request must come first, because ShowTooltip only moves the frame time and
// updates the GUI.
class TooltipScreenshotTest : public Support::AppScreenshotFixture {
protected:
    void SetUp() override
    {
        AppScreenshotFixture::SetUp();
        const std::string folder = std::string(KV_SOURCE_DIR) + "/content/data/prototypes/";
        ASSERT_TRUE(Korvath::Prototypes::CPrototypeDatabase::CreateInstance().Load(folder.c_str()));
        ASSERT_TRUE(CSkillTable::CreateInstance().Load());
        CSkillFactory::Install();
        m_world = std::make_unique<Support::CMissionTestWorld>(
            std::vector<Support::SMapObject>{{"ID_CITY_Altenbruck", {{5, 5}, {6, 5}}}});
        m_world->Reveal(m_world->human());
        const auto* forest = Korvath::Prototypes::CPrototypeDatabase::GetInstance()
                                 ->GetPrototypeAs<Korvath::Prototypes::CPrototypeTerrain>("forest");
        m_world->Tile(3, 4)->SetTerrain(forest);
        m_tank = m_world->Place("tank_usa_mediumtank01", m_world->human(), 2, 3, 2);
        m_world->Place("tank_ger_mediumtank01", m_world->enemy(), 3, 3);
        // Both refreshes wait until the forest and the enemy are in place, so that the tank's
        // moves and targets are worked out on the finished map.
        m_tank->RefreshReachableTiles();
        m_tank->RefreshAttackTargets(false, nullptr);
        m_world->Level().SetSelectedTile(m_world->Tile(2, 3));
    }

    void TearDown() override
    {
        // The world goes first, while the skill factory and skill table its units were set up with
        // still exist; the base fixture is torn down last.
        m_world.reset();
        CSpecialSkill::SetFactory(nullptr);
        CSkillTable::DestroyInstance();
        AppScreenshotFixture::TearDown();
    }

    // The open tooltip is no wider than its rows need and cuts none of them.
    static void ExpectFitsItsRows(int recordWidth)
    {
        // The cast gives null both when no tooltip is open and when the window is of another type.
        const auto* tooltip = dynamic_cast<const CGUIParentWindow*>(GetGuiState().tooltipWindow);
        ASSERT_NE(tooltip, nullptr);
        int rowsRight = 0;
        for (const CGUIBasicWindow* child : tooltip->GetChildren()) {
            const auto* label = dynamic_cast<const CGUILabelField*>(child);
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->IsCut()) << label->GetShownText();
            rowsRight = std::max(rowsRight, label->GetRight());
        }
        // The right edge must lie exactly 10 beyond the rightmost label: labels ending at 400 and
        // 520 require 530.
        EXPECT_EQ(tooltip->GetRight(), rowsRight + 10);
        // The bound is strict, so with a recordWidth of 780 a width of 779 passes and 780 fails.
        EXPECT_LT(tooltip->GetWidth(), static_cast<uint32_t>(recordWidth));
    }

    // The map tooltip once its delay has run out.
    void HoverAndWait(int column, int row)
    {
        Gui().ShowMapTooltip(&m_world->Level(), m_world->Tile(column, row), true);
        ShowTooltip();
    }

    static void ShowTooltip()
    {
        // The time is set outright, not added to, so repeated calls leave the clock at 2001.
        SetGuiFrameTime(2001);
        static_cast<void>(UpdateGui());
    }

    std::unique_ptr<Support::CMissionTestWorld> m_world;
    CUnitCommander* m_tank = nullptr;
};

TEST_F(TooltipScreenshotTest, EnemyUnitWithTheForecast)
{
    HoverAndWait(3, 3);
    ExpectWindows("GWID_MENU_TOOLTIPS_unit");
}

TEST_F(TooltipScreenshotTest, TerrainForTheSelectedTank)
{
    HoverAndWait(3, 4);
    ExpectWindows("GWID_MENU_TOOLTIPS_terrain");
}

TEST_F(TooltipScreenshotTest, City)
{
    HoverAndWait(5, 5);
    ExpectWindows("GWID_MENU_TOOLTIPS_city");
}

TEST_F(TooltipScreenshotTest, SpecialActionButtonAboveItsButton)
{
    m_world->Place("truck_usa_construction", m_world->human(), 1, 1);
    // Moves the selection from the tank's tile to the truck's before the button tooltip is
    // requested.
    m_world->Level().SetSelectedTile(m_world->Tile(1, 1));
    const STooltipAnchor button{GWID_SIMPLEBUTTON_UNITSPECIALACTION, {900, 900, 960, 960}, 0};
    Gui().ShowGuiTooltip(&button, false);
    ShowTooltip();
    ExpectWindows("GWID_MENU_TOOLTIPSGUI");
    ExpectFitsItsRows(780);
}

TEST_F(TooltipScreenshotTest, BuyRowLeftOfItsRow)
{
    const std::vector<std::string> names{"artillery_usa_howitzer02"};
    Gui().BuildBuyList(&names);
    const STooltipAnchor row{GWID_COMMONBUTTON_BUYUNIT, {1500, 300, 1800, 340}, 1};
    Gui().ShowGuiTooltip(&row, false);
    ShowTooltip();
    ExpectWindows("GWID_MENU_TOOLTIPSBUYMENU");
    ExpectFitsItsRows(560);
    // 1500 is the left edge of the row's rectangle, so the tooltip must end exactly where the row
    // begins.
    EXPECT_EQ(1500, GetGuiState().tooltipWindow->GetRight());
}

} // namespace
