// The controller's unit-details button on the demo's first mission: enabled
// only while an own stack is selected, also when the game screen is set up.
#include "tests/app/MissionPanelsFixture.h"

#include "app/CGuiMediator.h"
#include "app/GuiWidgetNames.h"
#include "game/world/CGameWorld.h"

namespace {

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;

class UnitInfoButtonTest : public Support::MissionPanelsFixture {};

TEST_F(UnitInfoButtonTest, FollowsTheSelectionWhenTheControlsComeBack)
{
    StartMission();
    CUnitCommander* own = FirstStackOf(m_game.Human(), "tank");
    ASSERT_NE(nullptr, own);
    struct SCase {
        const char* name;
        CUnitCommander* selected;
        int state;
    };
    const SCase cases[] = {{"nothing selected at the start", nullptr, 3}, {"own tank", own, 0}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The button's record leaves it enabled.
        m_windows.SetState(GWID_SIMPLEBUTTON_UNITINFO, 0);
        Select(c.selected);
        m_mediator.UpdateControllerMenu(true);
        EXPECT_EQ(c.state, m_windows.Widget(GWID_SIMPLEBUTTON_UNITINFO).state);
    }
    m_mediator.UpdateControllerMenu(false);
    EXPECT_EQ(3, m_windows.Widget(GWID_SIMPLEBUTTON_UNITINFO).state) << "off with the controls";
}

} // namespace
