// The opponent's small rules: the attack score, the defenders of a city,
// the price it pays, the turn budget and the comparison of two tiles
// without carriers or cities.
#include "game/ai/CTileEvaluator.h"
#include "tests/game/ai/CQSAIPlayerTestAccess.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Korvath::AI::CTileEvaluator;
using Korvath::Game::CQSAIPlayer;
using Korvath::Game::CQSAIPlayerTestAccess;
using Korvath::Game::STileOption;

// Feeds plain numbers to the opponent's rules and compares the results with fixed tables, without
// starting a mission. The score, defender and price rules are static and reached through
// CQSAIPlayerTestAccess, and the budget split is called on CTileEvaluator itself. Just the tile
// comparison needs a player object, which is built on the spot.
TEST(CQSAIPlayerRulesTest, AttackScoresFavourJustEnoughDamage)
{
    const float exactlyBelowPoint4 = CQSAIPlayerTestAccess::AttackScore(100.0f, 1e-30f);
    std::uint32_t bits = 0;
    // The bits are compared because the nearest float to 0.4 is 0x3ECCCCCD, one step higher, and
    // EXPECT_FLOAT_EQ would accept both.
    std::memcpy(&bits, &exactlyBelowPoint4, sizeof bits);
    EXPECT_EQ(bits, 0x3ECCCCCCu) << "a vanishing attack scores the single-precision value below 0.4";
    EXPECT_FLOAT_EQ(CQSAIPlayerTestAccess::AttackScore(100.0f, 100.0f), 1.0f);
    EXPECT_FLOAT_EQ(CQSAIPlayerTestAccess::AttackScore(100.0f, 200.0f), 0.8f);
    // Half the needed damage scores 0.7, midway between 0.4 and 1, while twice the need costs less
    // and still scores 0.8.
    EXPECT_FLOAT_EQ(CQSAIPlayerTestAccess::AttackScore(100.0f, 50.0f), 0.7f);
}

TEST(CQSAIPlayerRulesTest, CitiesSendDefendersByTheirValue)
{
    const struct {
        float value;
        int defenders;
    } cases[] = {{1.0f, 10}, {0.26f, 3}, {0.25f, 2}, {0.04f, 1}, {0.0f, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(CQSAIPlayerTestAccess::DefenderCount(c.value), c.defenders) << c.value;
    }
}

TEST(CQSAIPlayerRulesTest, TheOpponentPaysATenthAndPlansWithHalves)
{
    // Costs are negative, as changes to the credits. A tenth of 155 is 15.5, cut to 15, and side 0
    // pays in full.
    EXPECT_EQ(CQSAIPlayerTestAccess::PurchaseCost(1, 155), -15);
    EXPECT_EQ(CQSAIPlayerTestAccess::PurchaseCost(0, 155), -155);
    const struct {
        int credits;
        int first;
        // A tenth is held back before halving: 1001 keeps 100 and leaves 901, split into 450 and
        // 451, so the odd credit goes to the second half.
        int second;
    } budgets[] = {{1000, 450, 450}, {15, 7, 7}, {0, 0, 0}, {1001, 450, 451}};
    for (const auto& b : budgets) {
        // No split yields -1, so an output left unwritten is noticed even for 0 credits.
        int first = -1;
        int second = -1;
        CTileEvaluator::SplitBudget(b.credits, first, second);
        EXPECT_EQ(first, b.first) << b.credits;
        EXPECT_EQ(second, b.second) << b.credits;
    }
}

STileOption Option(float threat, float support, float cover, float attraction = 1.0f)
{
    STileOption option;
    option.threat = threat;
    option.support = support;
    option.cover = cover;
    option.attraction = attraction;
    return option;
}

TEST(CQSAIPlayerRulesTest, TileOptionsCompareByCoverSupportAndThreat)
{
    CQSAIPlayer player(1);
    const struct {
        const char* what;
        STileOption a;
        STileOption b;
        // A result of -1 picks a and 1 picks b. Threat gaps of 80 count as close and 120 do not.
        // With attraction 3 a support of 200 counts as 600, which is 350 above 250 and so beyond
        // the 300 margin.
        int result;
    } cases[] = {
        {"threats 40/120 are close: more cover wins", Option(40, 0, 0.6f), Option(120, 0, 0.3f), -1},
        {"threats 40/120, less cover loses", Option(40, 0, 0.3f), Option(120, 0, 0.6f), 1},
        {"threats 40/160: the lower threat wins by value", Option(40, 0, 0.3f), Option(160, 0, 0.6f), -1},
        {"support beyond the 300 margin wins", Option(0, 700, 0), Option(0, 300, 0), -1},
        {"support within the margin: value decides", Option(50, 350, 0), Option(0, 300, 0), 1},
        {"attraction multiplies support", Option(0, 200, 0, 3.0f), Option(0, 250, 0), -1},
        {"equal options keep the first", Option(10, 10, 0.3f), Option(10, 10, 0.3f), 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CQSAIPlayerTestAccess(player).CompareTileOptions(c.a, c.b), c.result) << c.what;
    }
}

} // namespace
