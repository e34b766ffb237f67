// The selection on the first mission as play goes on: a finished move
// refreshes the selected stack's panel, and the end of the human's turn
// clears the selection (its markers go with it).
#include "tests/app/InGameAppFixture.h"
#include "tests/app/MissionPanelsFixture.h"

#include "app/GuiWidgetNames.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"
#include "tests/app/CKorvathTestAccess.h"

#include <algorithm>
#include <vector>

namespace {

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;

using PanelAfterMoveTest = Support::MissionPanelsFixture;

TEST_F(PanelAfterMoveTest, AFinishedMoveRefillsThePanelWithTheMovePointsLeft)
{
    StartMission();
    CUnitCommander* tank = FirstStackOf(m_game.Human(), "tank");
    ASSERT_NE(tank, nullptr);
    Select(tank);
    m_mediator.OnUnitSelected(tank);
    // The reachable tiles are worked out for the tank's present tile and move points before one is
    // picked from them.
    tank->RefreshReachableTiles();
    const auto& reachable = tank->GetReachableTiles();
    // A path of a single step is the shortest real move, and any such neighbour will do.
    const auto oneStep =
        std::find_if(reachable.begin(), reachable.end(), [](const SReachableTile& r) { return r.path.size() == 1; });
    ASSERT_NE(oneStep, reachable.end());
    // A copy, so the entry stays valid whatever the move does to the tank's own list.
    const SReachableTile entry = *oneStep;
    const float before = tank->GetMovePoints();

    tank->StartMove(entry, false);
    // The selection is a tile and not a unit, so it has to be set to the destination for the tank
    // to count as the selected stack when it arrives.
    m_game.World().GetLevel()->SetSelectedTile(entry.destination);
    // Large time steps run the move to its end, when no actions are left. The limit of ten keeps a
    // move that never finishes from hanging the test.
    for (int step = 0; step < 10 && !tank->GetActions().empty(); ++step) {
        tank->Update(10000);
    }

    // Makes sure the move cost something; otherwise the row from the first fill would still match
    // and prove nothing.
    ASSERT_LT(tank->GetMovePoints(), before);
    // The expected row is built by the mediator's own tooltip lines, so the test does not depend
    // on the wording or the language.
    const std::string line = m_mediator.GetTooltipLines().BuildMovePointsLine();
    const std::vector<STooltipRow>& rows = m_windows.tooltips[GWID_MENU_TOOLTIPSUNITINFOSHORTENED].rows;
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&line](const STooltipRow& row) { return row.text == line; }))
        << line;
}

using EndTurnSelectionTest = Support::InGameAppFixture;

TEST_F(EndTurnSelectionTest, EndingTheTurnClearsTheSelection)
{
    CGameWorld* world = CGameWorld::GetInstance();
    ASSERT_NE(world, nullptr);
    CPlayer* human = CKorvathTestAccess::Human(m_application);
    std::vector<CUnitCommander*> stacks;
    world->GetUnits(human, stacks);
    ASSERT_FALSE(stacks.empty());
    CLevel& level = *world->GetLevel();
    // Something must be selected first, or the null check at the end would pass without the turn
    // doing anything.
    level.SetSelectedTile(stacks.front()->GetTile());
    ASSERT_TRUE(Button(GWID_SIMPLEBUTTON_FINISHROUND));

    // Confirms that the turn really passed on before the selection is looked at.
    EXPECT_NE(world->GetCurrentPlayer(), human);
    EXPECT_EQ(level.GetSelectedTile(), nullptr);
}

} // namespace
