// The opponent's decisions on the first demo mission: watchable and
// instant moves, their order and pacing, the best attacker, and
// assignments that can or cannot be carried out.
#include "tests/game/ai/CAIDemoGame.h"

#include "engine/os/Ticks.h"
#include "game/ai/CQSAIPlayer.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGridTile.h"

namespace {

using namespace Korvath::Game;

// Drives the opponent's helpers through AI() and its phase steps through Opponent(), then compares
// the queues, counters and tiles they leave behind. A move passes from a stack's reachable tiles
// to QueueMove, which either carries it out or leaves it for ExecuteMoves, and the game's frames
// then play the started action to its end. Phase, queues and counters belong to the one opponent
// of the mission, so the order of calls within a test is part of what it checks.
class CQSAIPlayerDecisionTest : public AITests::CAIDemoGame {
protected:
    // A destination the stack can walk to in full.
    SReachableTile AnyMove(CUnitCommander* stack)
    {
        stack->RefreshReachableTiles();
        for (const SReachableTile& record : stack->GetReachableTiles()) {
            // A record whose stopTile differs from its destination ends short of it, and an
            // occupied destination is not a plain walk, so both are passed over.
            if (record.stopTile == record.destination && record.destination->GetUnit() == nullptr) {
                return record;
            }
        }
        // The fatal ASSERT macros need a void function, so the failure is recorded here and the
        // caller gets an empty record.
        ADD_FAILURE() << "no move";
        return {};
    }

    void RunUntilMoved(CUnitCommander* stack)
    {
        // The limit of 200 frames of 100 keeps a move that does not finish from hanging the test.
        // The helper reports nothing in that case, so the caller's own checks have to notice it.
        for (int frame = 0; frame < 200 && !stack->GetActions().empty(); ++frame) {
            m_game.Frame(100);
        }
    }
};

TEST_F(CQSAIPlayerDecisionTest, MovesTheHumanCanSeeWaitAndOthersRunAtOnce)
{
    CUnitCommander* watched = Stack("tank_usa_mediumtank01"); // stands in the human's sight
    CUnitCommander* hidden = Stack("truck_ger_construction");
    ASSERT_NE(watched, nullptr);
    ASSERT_NE(hidden, nullptr);
    // The start tile counts as well as the route: a stack standing in sight would not make a
    // hidden move.
    ASSERT_NE(hidden->GetTile()->GetVisibility(&m_game.Human()), CGridTile::Visible);

    const SReachableTile watchedMove = AnyMove(watched);
    AI().QueueMove(watched, watchedMove);
    ASSERT_EQ(AI().QueuedMoves().size(), 1u);
    // A waiting order already reserves its destination while the stack still stands on its old
    // tile.
    EXPECT_TRUE(watchedMove.destination->IsReserved());
    EXPECT_NE(watched->GetTile(), watchedMove.destination);

    SReachableTile hiddenMove;
    hidden->RefreshReachableTiles();
    for (const SReachableTile& record : hidden->GetReachableTiles()) {
        // The destination is tested apart from the path, and one visible tile among them is enough
        // to reject the record.
        bool seen = record.destination->GetVisibility(&m_game.Human()) == CGridTile::Visible;
        for (const CGridTile* step : record.path) {
            seen = seen || step->GetVisibility(&m_game.Human()) == CGridTile::Visible;
        }
        if (!seen && record.stopTile == record.destination && record.destination->GetUnit() == nullptr) {
            hiddenMove = record;
            break;
        }
    }
    ASSERT_NE(hiddenMove.destination, nullptr);
    AI().QueueMove(hidden, hiddenMove);
    // No frame runs between QueueMove and this check, so the stack must have arrived within the
    // call. It then joins the queued attackers instead of the queued moves.
    EXPECT_EQ(hidden->GetTile(), hiddenMove.destination) << "carried out at once";
    EXPECT_EQ(AI().QueuedAttackers(), std::vector<CUnitCommander*>{hidden});

    // The stack's first order is still waiting, so this one must leave the queue at one entry and
    // raise the refusal counter to 1.
    AI().QueueMove(watched, watchedMove);
    EXPECT_EQ(AI().QueuedMoves().size(), 1u) << "one order per stack and turn";
    EXPECT_EQ(Opponent().GetCounters().secondOrdersRefused, 1);
}

TEST_F(CQSAIPlayerDecisionTest, QueuedMovesRunLastFirstOneAtATime)
{
    CUnitCommander* first = Stack("tank_usa_mediumtank01");
    CUnitCommander* second = Stack("artillery_usa_howitzer02");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    AI().QueueMove(first, AnyMove(first));
    AI().QueueMove(second, AnyMove(second));
    ASSERT_EQ(AI().QueuedMoves().size(), 2u);

    Opponent().ExecuteMoves();
    EXPECT_FALSE(second->GetActions().empty()) << "the last queued moves first";
    EXPECT_TRUE(first->GetActions().empty());
    // The second stack still has actions, so this call must leave the queued move of the first one
    // alone.
    Opponent().ExecuteMoves();
    EXPECT_TRUE(first->GetActions().empty()) << "nothing starts while a move runs";
    RunUntilMoved(second);
    // Taken before the call, so any start time the call sets from the clock plus 2000 cannot lie
    // below the bound checked next.
    const std::uint32_t before = Os::GetTickCount();
    Opponent().ExecuteMoves(); // the handling after the move
    const std::uint32_t next = Opponent().GetNextActionTime();
    EXPECT_TRUE(next == 0 || next >= before + 2000);
    Opponent().ExecuteMoves();
    // Both outcomes are accepted, but they must agree: a next time of 0 means the first stack has
    // started, any other value means it is still waiting.
    EXPECT_EQ(first->GetActions().empty(), next != 0) << "the next move waits 2000 ms only after an action";
}

TEST_F(CQSAIPlayerDecisionTest, TheBestAttackerMustStandOnTheMapAndBeCloseEnough)
{
    CUnitCommander* target = Stack("tank_usa_mediumtank01");
    CUnitCommander* tank = Stack("tank_ger_mediumtank01");
    CUnitCommander* ship = Stack("ship_usa_transport01");
    ASSERT_NE(target, nullptr);
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(ship, nullptr);
    std::vector<CUnitCommander*> all;
    m_game.World().GetUnits(nullptr, all);
    CUnitCommander* carried = nullptr;
    for (CUnitCommander* stack : all) {
        // The conditional keeps the earlier find when a stack does not match, so the last stack
        // carried by the ship is the one used.
        carried = stack != nullptr && stack->GetCarrier() == ship ? stack : carried;
    }
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(AI().FindBestAttacker(target, {tank}, 1000.0f), tank);
    // The same pair as above with a far smaller limit on rounds: distance alone now rules the tank
    // out.
    EXPECT_EQ(AI().FindBestAttacker(target, {tank}, 0.01f), nullptr);
    EXPECT_EQ(AI().FindBestAttacker(Stack("infantry_ger_infanterie01"), {carried, tank}, 1000.0f), carried)
        << "a carried candidate is measured from its carrier's tile";
    EXPECT_EQ(AI().FindBestAttacker(target, {Stack("Building_Barraks_ger")}, 1000.0f), nullptr)
        << "an immobile stack never qualifies";
}

TEST_F(CQSAIPlayerDecisionTest, ACarriedStackIsWorthMovingAnywhereButItsCarrier)
{
    CUnitCommander* ship = Stack("ship_usa_transport01");
    ASSERT_NE(ship, nullptr);
    std::vector<CUnitCommander*> all;
    m_game.World().GetUnits(nullptr, all);
    CUnitCommander* carried = nullptr;
    for (CUnitCommander* stack : all) {
        carried = stack != nullptr && stack->GetCarrier() == ship ? stack : carried;
    }
    ASSERT_NE(carried, nullptr);
    // The carrier's tile is where the carried stack already is, so moving there gains nothing.
    EXPECT_FALSE(AI().IsTileWorthIt(ship->GetTile(), carried, false));
    EXPECT_TRUE(AI().IsTileWorthIt(Tile(0, 0), carried, true));
    EXPECT_FALSE(AI().UseSkill(carried, true)) << "no skills from inside a container";
    // No score is required and execution is allowed, so the refusal does not come from a poor
    // target.
    EXPECT_FALSE(AI().Attack(carried, false, true));
}

TEST_F(CQSAIPlayerDecisionTest, AssignmentsThatCannotBeCarriedOutAreDroppedAndTheStackActs)
{
    CUnitCommander* infantry = Stack("infantry_ger_infanterie01");
    CUnitCommander* tank = Stack("tank_ger_mediumtank01");
    CUnitCommander* ship = Stack("ship_usa_transport01");
    ASSERT_NE(infantry, nullptr);
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(ship, nullptr);
    m_game.EndTurn();                                           // the opponent's turn
    AI().Assignments()[infantry->GetId()] = {ship->GetId(), 0}; // onto the ship's sea tile
    AI().Assignments()[tank->GetId()] = {999999, 2};            // a target that is gone
    // The phase methods are called directly here instead of through frames, so the phase has to be
    // set by hand first.
    AI().SetPhase(CQSAIPlayer::PlanningAttacks);
    Opponent().PlanAttacks(); // no free stacks: on to the assignments
    ASSERT_EQ(Opponent().GetPhase(), CQSAIPlayer::ExecutingAssignments);
    Opponent().ExecuteAssignments();
    Opponent().ExecuteAssignments();
    // Two calls are enough to clear the two entries, yet the counter stands at 1, so they do not
    // both count as dropped. The third call finds the map empty and moves the phase on.
    EXPECT_TRUE(AI().Assignments().empty());
    EXPECT_EQ(Opponent().GetCounters().assignmentsDropped, 1);
    Opponent().ExecuteAssignments();
    EXPECT_EQ(Opponent().GetPhase(), CQSAIPlayer::ExecutingCityTargets);
}

} // namespace
