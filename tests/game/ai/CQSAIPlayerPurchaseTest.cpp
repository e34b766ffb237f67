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
        m_game.EndTurn(); // purchases are made on the opponent's turn
        Opponent().AddCredits(20000);
        Opponent().GetEvaluator().Evaluate();
        ASSERT_FALSE(Opponent().GetEvaluator().GetPurchasePlan().empty());
    }

    // The opponent's price of every unit in the place.
    int CarriedValue(const CUnitCommander* place) const
    {
        std::vector<CUnitCommander*> stacks;
        m_game.World().GetUnits(nullptr, stacks);
        int value = 0;
        for (const CUnitCommander* stack : stacks) {
            if (stack != nullptr && !stack->IsRemoved() && stack->GetCarrier() == place) {
                value += static_cast<int>(stack->GetMembers().size()) * (stack->GetPrototype()->GetPrice() * 10 / 100);
            }
        }
        return value;
    }
};

TEST_F(CQSAIPlayerPurchaseTest, PlannedUnitsArePlacedInTheBarracksAndPaidATenth)
{
    Plan();
    CUnitCommander* barracks = Stack("Building_Barraks_ger");
    ASSERT_NE(barracks, nullptr);
    const int credits = Opponent().GetCredits();
    const int before = CarriedValue(barracks);
    Opponent().BuyUnits();
    EXPECT_GT(Opponent().GetCounters().unitsBought, 0);
    EXPECT_GT(CarriedValue(barracks), before);
    EXPECT_EQ(credits - Opponent().GetCredits(), CarriedValue(barracks) - before)
        << "exactly the units that went in are paid; a full barracks refuses the rest";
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
