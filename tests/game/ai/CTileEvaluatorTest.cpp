// The evaluator on the first demo mission: the attack table and its sorted
// lists, the per-turn cells, and the same rating on a worker as inline.
#include "tests/game/ai/CAIDemoGame.h"

#include "engine/core/CMethodNoReturnValueParameterTask0.h"
#include "engine/core/CTaskScheduler.h"
#include "engine/os/CEvent.h"
#include "game/ai/CQSAIPlayer.h"
#include "game/ai/CTileEvaluator.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"

#include <cmath>

namespace {

using namespace Korvath::Game;
using Korvath::AI::CTileEvaluator;
using Korvath::AI::STileCell;
using Korvath::Prototypes::CPrototypeDatabase;
using Korvath::Prototypes::CPrototypeUnit;

// Checks the evaluator in two stages: the attack table, which depends on unit prototypes, and the
// results that Evaluate writes into the cells and the purchase plan. Most tests use the opponent's
// own evaluator, which the fixture leaves ready. The thread comparison builds two more and so
// shows the full order of calls: Init with the grid, ComputeAttackValues, SetSeed, then Evaluate.
// Cells and plan are read after Evaluate has returned or its task is done.
class CTileEvaluatorTest : public AITests::CAIDemoGame {};

const CPrototypeUnit* Unit(const char* name)
{
    return CPrototypeDatabase::GetInstance()->GetPrototypeAs<CPrototypeUnit>(name);
}

TEST_F(CTileEvaluatorTest, TheAttackTableListsOnlyArmedPairsBestFirst)
{
    const CTileEvaluator& evaluator = Opponent().GetEvaluator();
    const CPrototypeUnit* truck = Unit("truck_ger_Fuel");
    const CPrototypeUnit* tank = Unit("tank_ger_mediumtank01");
    ASSERT_NE(truck, nullptr);
    ASSERT_NE(tank, nullptr);
    // Starts at a value other than -1, so the check below proves that EstimateDamage wrote the
    // result itself.
    int weapon = 7;
    EXPECT_EQ(Korvath::AI::EstimateDamage(truck, tank, weapon), 0.0f);
    EXPECT_EQ(weapon, -1) << "an unarmed truck has no weapon against anything";
    EXPECT_EQ(evaluator.GetAttackValue(truck, tank), 0.0f);
    // A pair with value 0 is left out of the lists altogether, so an unarmed unit has an empty
    // list and not one full of zeros.
    EXPECT_TRUE(evaluator.GetTargetsOf(truck->GetId()).empty());
    EXPECT_GT(evaluator.GetAttackValue(tank, truck), 0.0f);

    const auto& database = *CPrototypeDatabase::GetInstance();
    for (unsigned i = 0; i < database.GetUnitPrototypeCount(); ++i) {
        const int id = database.GetUnitPrototype(i)->GetId();
        const auto& targets = evaluator.GetTargetsOf(id);
        // Starting at 1 lets each entry be compared with the one before it, and lists of one or no
        // entries pass. Equal neighbours are allowed.
        for (std::size_t k = 1; k < targets.size(); ++k) {
            EXPECT_GE(targets[k - 1].value, targets[k].value);
        }
        // Attackers come as a pointer that may be null, unlike the targets, which come as a
        // reference and may be empty.
        if (const auto* attackers = evaluator.GetAttackersOf(id)) {
            for (std::size_t k = 1; k < attackers->size(); ++k) {
                EXPECT_GE((*attackers)[k - 1].value, (*attackers)[k].value);
            }
        }
    }
}

TEST_F(CTileEvaluatorTest, CellsHoldFireReachAndCityValuesWithoutNaN)
{
    CTileEvaluator& evaluator = Opponent().GetEvaluator();
    evaluator.Evaluate();
    const CGrid& grid = *m_game.World().GetLevel()->GetGrid();
    int reached = 0;
    int fired = 0;
    float largestCity = 0.0f;
    for (int row = 0; row < grid.GetRows(); ++row) {
        for (int column = 0; column < grid.GetColumns(); ++column) {
            const STileCell& cell = *evaluator.GetCell(column, row);
            EXPECT_TRUE(std::isfinite(cell.attraction));
            EXPECT_GE(cell.attraction, 1.0f);
            largestCity = std::max(largestCity, cell.cityValue);
            // A cell counts once however many enemies reach it. The totals are there to show that
            // the map was really filled, since empty lists would pass the checks inside the loop.
            reached += cell.enemyReach.empty() ? 0 : 1;
            for (const auto& [id, list] : cell.enemyFire) {
                fired += list.empty() ? 0 : 1;
                for (const float k : list) {
                    EXPECT_TRUE(std::isfinite(k) && k > 0.0f);
                }
            }
        }
    }
    // City values are relative: the most valuable city stands at exactly 1 and the others at or
    // below it.
    EXPECT_FLOAT_EQ(largestCity, 1.0f);
    EXPECT_GT(reached, 0);
    EXPECT_GT(fired, 0);
    // The human's barracks, unarmed and immobile, draws the opponent.
    CUnitCommander* barracks = Stack("Building_Barraks_usa");
    ASSERT_NE(barracks, nullptr);
    const CGridTile* tile = barracks->GetTile();
    // The tile one row above the barracks is raised over the neutral 1, but the barracks' own tile
    // is not.
    EXPECT_GT(evaluator.GetCell(tile->GetColumn(), tile->GetRow() - 1)->attraction, 1.0f);
    EXPECT_EQ(evaluator.GetCell(tile->GetColumn(), tile->GetRow())->attraction, 1.0f) << "the ring starts at 1";
}

TEST_F(CTileEvaluatorTest, AWorkerRatesTheMapAsTheMainThreadDoes)
{
    CTileEvaluator inline_(&Opponent());
    CTileEvaluator worker(&Opponent());
    for (CTileEvaluator* evaluator : {&inline_, &worker}) {
        // Both evaluators get the same player, grid and seed, so the thread that runs Evaluate is
        // the one difference between them.
        evaluator->Init(m_game.World().GetLevel()->GetGrid());
        evaluator->ComputeAttackValues();
        evaluator->SetSeed(5);
    }
    inline_.Evaluate();
    Threads::CTaskScheduler::Create(1);
    Threads::CMethodNoReturnValueParameterTask0<CTileEvaluator> task(&worker, &CTileEvaluator::Evaluate);
    // The task lives on this function's stack and points to the worker evaluator, so it must be
    // done before either goes out of scope. It is posted with false, unlike the latches made with
    // new in the phase tests.
    Threads::CTaskScheduler::GetInstance()->Post(&task, false);
    ASSERT_TRUE(task.WaitDone(Os::CEvent::Infinite));
    Threads::CTaskScheduler::Destroy();

    // The plans hold prototype pointers from the one shared database, so equal plans have equal
    // pointers.
    EXPECT_EQ(inline_.GetPurchasePlan(), worker.GetPurchasePlan());
    EXPECT_EQ(inline_.GetPurchasePlaces(), worker.GetPurchasePlaces());
    const CGrid& grid = *m_game.World().GetLevel()->GetGrid();
    for (int row = 0; row < grid.GetRows(); ++row) {
        for (int column = 0; column < grid.GetColumns(); ++column) {
            const STileCell& a = *inline_.GetCell(column, row);
            const STileCell& b = *worker.GetCell(column, row);
            // Compared without tolerance: the same steps on the same input must give identical
            // floats on either thread.
            EXPECT_EQ(a.attraction, b.attraction);
            EXPECT_EQ(a.enemyReach, b.enemyReach);
            EXPECT_EQ(a.enemyFire, b.enemyFire);
            EXPECT_EQ(a.ownShooters, b.ownShooters);
        }
    }
}

TEST_F(CTileEvaluatorTest, ThePlanBuysAtTheOwnBarracksOrNothing)
{
    CTileEvaluator& evaluator = Opponent().GetEvaluator();
    Opponent().AddCredits(5000);
    evaluator.Evaluate();
    // Must be fatal, because front() on an empty list is undefined.
    ASSERT_EQ(evaluator.GetPurchasePlaces().size(), 1u);
    EXPECT_EQ(evaluator.GetPurchasePlaces().front()->GetPrototype()->GetName(), "Building_Barraks_ger");
    const auto& plan = evaluator.GetPurchasePlan();
    EXPECT_TRUE(plan.empty() || plan.size() >= 4u);
    int cost = 0;
    for (const CPrototypeUnit* unit : plan) {
        cost += unit->GetPrice();
        EXPECT_TRUE(m_game.World().CanBuyUnitAt("Building_Barraks_ger", unit)) << unit->GetName();
    }
    // The plan is added up at full prices and must stay within what is left after holding back a
    // tenth: 1001 credits, for example, allow 901.
    EXPECT_LE(cost, Opponent().GetCredits() - Opponent().GetCredits() / 10);
}

} // namespace
