// The unit panel of a selected tank, the unit-info dialog of an own and of
// an enemy unit, and the minimap with its hide menu, as the player sees
// them at 1920 x 1080 on the demo's first mission.
#include "app/CGuiMediator.h"
#include "app/GuiWidgetNames.h"
#include "game/missions/CCampaignFactory.h"
#include "game/missions/CMapObjectFactory.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitObjectFactory.h"
#include "game/view/services/CViewServices.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"
#include "game/world/level/ILevelPresentation.h"
#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/CGUIParentWindow.h"
#include "gui/core/GuiWindowStack.h"
#include "tests/app/AppScreenshotFixture.h"
#include "tests/support/game/CHeadlessGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;

// Runs the demo's first mission without the application and lets the mediator from Gui() act as
// its user interface. A test starts the mission, finds a stack or the level's presentation, opens
// the window in question through the mediator and hands it to ExpectWindows under a picture name.
// StartMission must come first, because the stack search and the selection read the world it
// builds. The skill factory and skill table are global state, which TearDown clears for the next
// test.
class HudScreenshotTest : public Support::AppScreenshotFixture {
protected:
    void TearDown() override
    {
        // The game goes first, while the skills, the views and the mediator it was started with
        // still exist. The views hold the renderer's raw pointer, so they are released before the
        // base class tears down.
        m_game.LeaveGame();
        CSpecialSkill::SetFactory(nullptr);
        CSkillTable::DestroyInstance();
        m_views.reset();
        AppScreenshotFixture::TearDown();
    }

    // Mission 1 with its real skills; views: its level drawn for real.
    void StartMission(bool views)
    {
        // The views come before the mission, so that they are in place when its level is built.
        // Tests of plain panels pass false and do without them.
        if (views) {
            m_views = std::make_unique<CViewServices>(m_renderer.get(), Width, Height);
        }
        ASSERT_TRUE(m_game.PrototypesLoaded());
        // The factory is installed before the table loads; TearDown takes both back.
        CSkillFactory::Install();
        ASSERT_TRUE(CSkillTable::CreateInstance().Load());
        Support::SHeadlessGameSetup setup;
        setup.services.ui = &Gui();
        setup.services.campaigns = &m_campaigns;
        setup.services.levelObjects = &m_objects;
        ASSERT_TRUE(m_game.StartMission(1, setup)) << m_game.GetError();
        Gui().OnLevelStart(false);
    }

    // Returns the first stack in the world's order that stands on a tile and is not hidden, or
    // null if there is none, which the callers assert against. A null type accepts a stack of any
    // type.
    CUnitCommander* FirstStack(CPlayer& owner, const char* type) const
    {
        std::vector<CUnitCommander*> stacks;
        m_game.World().GetUnits(&owner, stacks);
        for (CUnitCommander* stack : stacks) {
            const bool typed = type == nullptr || stack->GetPrototype()->GetUnitTypeName() == type;
            if (stack->GetTile() && !stack->IsHidden() && typed) {
                return stack;
            }
        }
        return nullptr;
    }

    void OpenUnitInfo(CUnitCommander* stack)
    {
        ASSERT_NE(nullptr, stack);
        // The dialog call names no unit, so the selected tile has to be set before it.
        m_game.World().GetLevel()->SetSelectedTile(stack->GetTile());
        Gui().ShowUnitInfoDialog(true);
        ASSERT_NE(nullptr, FindGuiWindow(GWID_DIALOG_UNITINFO));
    }

    // Members are destroyed from the bottom up: the game goes before the factories its setup
    // points to, and m_objects before the m_units whose address it keeps.
    std::unique_ptr<CViewServices> m_views;
    CCampaignFactory m_campaigns;
    CUnitObjectFactory m_units;
    CMapObjectFactory m_objects{&m_units};
    Support::CHeadlessGame m_game;
};

TEST_F(HudScreenshotTest, UnitPanelOfASelectedTank)
{
    StartMission(false);
    CUnitCommander* tank = FirstStack(m_game.Human(), "tank");
    ASSERT_NE(nullptr, tank);
    Gui().OnUnitSelected(tank);
    ASSERT_NE(nullptr, FindGuiWindow(GWID_MENU_TOOLTIPSUNITINFOSHORTENED));
    ExpectWindows("GWID_MENU_TOOLTIPSUNITINFOSHORTENED");
}

// Infantry needs no fuel: its longest value line must not run under the
// status light or the controls at the panel's right.
TEST_F(HudScreenshotTest, UnitPanelRowsStayClearOfItsControls)
{
    StartMission(false);
    CUnitCommander* infantry = FirstStack(m_game.Human(), "infantry");
    ASSERT_NE(nullptr, infantry);
    Gui().OnUnitSelected(infantry);
    ExpectWindows("GWID_MENU_TOOLTIPSUNITINFOSHORTENED_infantry");
    const auto* panel = dynamic_cast<const CGUIParentWindow*>(FindGuiWindow(GWID_MENU_TOOLTIPSUNITINFOSHORTENED));
    ASSERT_NE(nullptr, panel);
    std::vector<const CGUIBasicWindow*> controls;
    for (const GWID id : {GWID_LABELFIELD_TOOLTIPUNITINFOLEDSHORTENED, GWID_CHECKBUTTON_UNITALERTSHORTENED,
                          GWID_LABELFIELD_TOOLTIPUNITINFOALERTCOOLDOWNSHORTENED,
                          GWID_SIMPLEBUTTON_UNITSPECIALACTIONSHORTENED, GWID_SIMPLEBUTTON_UNITINFOSHORTENED}) {
        controls.push_back(FindGuiWindow(id));
        ASSERT_NE(nullptr, controls.back());
    }
    int rows = 0;
    for (const CGUIBasicWindow* child : panel->GetChildren()) {
        // What is left after the controls and the unit's name are taken out counts as a value row.
        if (std::find(controls.begin(), controls.end(), child) != controls.end() ||
            child->GetId() == GWID_LABELFIELD_TOOLTIPUNITINFOUNITNAMESHORTENED) {
            continue;
        }
        ++rows;
        // Measures to the end of the text, not of the widget: a row at 10 with text 80 wide ends
        // at 90 and clears a control at 100, even if the row's own box reaches further.
        const int textRight = child->GetLeft() + static_cast<int>(child->GetTextWidth());
        for (const CGUIBasicWindow* control : controls) {
            // Two boxes are apart if one lies wholly beside, above or below the other; edges that
            // merely touch count as apart.
            const bool apart = textRight <= control->GetLeft() || child->GetLeft() >= control->GetRight() ||
                               child->GetBottom() <= control->GetTop() || child->GetTop() >= control->GetBottom();
            EXPECT_TRUE(apart) << child->GetShownText() << " under " << control->GetName();
        }
    }
    // Without a minimum the loop would also pass on a panel that shows no rows at all.
    EXPECT_GE(rows, 5);
}

TEST_F(HudScreenshotTest, UnitInfoOfAnOwnTank)
{
    StartMission(false);
    OpenUnitInfo(FirstStack(m_game.Human(), "tank"));
    ExpectWindows("GWID_DIALOG_UNITINFO");
}

TEST_F(HudScreenshotTest, UnitInfoOfAnEnemyWithoutItsPrice)
{
    StartMission(false);
    CUnitCommander* enemy = FirstStack(m_game.Opponent(), nullptr);
    ASSERT_NE(nullptr, enemy);
    // The human is made a viewer of the enemy's tile before it is selected, so the picture does
    // not depend on what the human's units happen to see at the start.
    enemy->GetTile()->AddViewer(&m_game.Human());
    OpenUnitInfo(enemy);
    ExpectWindows("GWID_DIALOG_UNITINFO_enemy");
}

TEST_F(HudScreenshotTest, MinimapWithItsHideMenu)
{
    // The minimap's node comes from the level's presentation, hence the mission with views.
    StartMission(true);
    ILevelPresentation* presentation = m_game.World().GetLevel()->GetPresentation();
    ASSERT_NE(nullptr, presentation);
    ASSERT_NE(nullptr, presentation->GetMinimapNode());
    static_cast<void>(OpenGuiWindow(GWID_MENU_MINIMAP, "GWID_MENU_MINIMAP"));
    CGUIBasicWindow* minimap = FindGuiWindow(GWID_MENU_MINIMAP);
    ASSERT_NE(nullptr, minimap);
    static_cast<void>(OpenGuiWindow(GWID_MENU_HIDEMINIMAP, "GWID_MENU_HIDEMINIMAP"));
    // The node is borrowed from the presentation and hung into the window's overlay, then updated
    // at a fixed origin so the picture is repeatable.
    minimap->GetOverlayNode()->AddChild(presentation->GetMinimapNode(), false);
    const int origin[2] = {0, 0};
    presentation->UpdateMinimap(origin, false);
    Gui().ShowMinimap(true, true);
    ExpectWindows("GWID_MENU_MINIMAP");
    // Taken out again because TearDown leaves the game while the window may still be open.
    minimap->GetOverlayNode()->RemoveChild(presentation->GetMinimapNode());
}

} // namespace
