// The opponent's purchases on the first demo mission: the plan is bought
// into the own barracks at a tenth of each price, and a barracks lost since
// the plan was made takes nothing and costs nothing.
#include "tests/game/ai/CAIDemoGame.h"

#include "game/ai/CQSAIPlayer.h"
#include "game/ai/CTileEvaluator.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGameWorld.h"

namespace {

using namespace Korvath::Game;

class CQSAIPlayerPurchaseTest : public AITests::CAIDemoGame {
protected:
    void Plan()
    {
        m_game.EndTurn();  // purchases are made on the opponent's turn
        Opponent().AddCredits(20000);
        Opponent().GetEvaluator().Evaluate();
        ASSERT_FALSE(Opponent().GetEvaluator().GetPurchasePlan().empty());
    }

    int Carried(const CUnitCommander* place) const
    {
        std::vector<CUnitCommander*> stacks;
        m_game.World().GetUnits(nullptr, stacks);
        int carried = 0;
        for (const CUnitCommander* stack : stacks) {
            carried += stack != nullptr && !stack->IsRemoved() && stack->GetCarrier() == place ? 1 : 0;
        }
        return carried;
    }
};

TEST_F(CQSAIPlayerPurchaseTest, PlannedUnitsArePlacedInTheBarracksAndPaidATenth)
{
    Plan();
    CUnitCommander* barracks = Stack("Building_Barraks_ger");
    ASSERT_NE(barracks, nullptr);
    const int credits = Opponent().GetCredits();
    const int before = Carried(barracks);
    Opponent().BuyUnits();
    const int bought = Opponent().GetCounters().unitsBought;
    EXPECT_GT(bought, 0);
    ASSERT_EQ(Opponent().GetCounters().purchasesRefused, 0) << "the barracks takes the whole plan";
    int paid = 0;
    for (int i = 0; i < bought; ++i) {
        paid += Opponent().GetEvaluator().GetPurchasePlan()[static_cast<std::size_t>(i)]->GetPrice() * 10 / 100;
    }
    EXPECT_EQ(Opponent().GetCredits(), credits - paid) << "only the units that went in are paid, in plan order";
    EXPECT_GT(Carried(barracks), before);
    EXPECT_LE(Carried(barracks) - before, bought) << "same-type purchases merge";
}

TEST_F(CQSAIPlayerPurchaseTest, ALostBarracksTakesNothingAndCostsNothing)
{
    Plan();
    CUnitCommander* barracks = Stack("Building_Barraks_ger");
    ASSERT_NE(barracks, nullptr);
    barracks->Remove();
    const int credits = Opponent().GetCredits();
    Opponent().BuyUnits();
    EXPECT_EQ(Opponent().GetCredits(), credits);
    EXPECT_EQ(Opponent().GetCounters().unitsBought, 0);
    EXPECT_EQ(Opponent().GetCounters().purchasesRefused,
              static_cast<int>(Opponent().GetEvaluator().GetPurchasePlan().size()));
}

} // namespace
