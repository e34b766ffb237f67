// Short matches of the computer opponent against scripted baselines on the
// first demo mission: it never stalls or crashes, beats the passive and
// random sides on most seeds, and replays a seed exactly. KV_AI_SEEDS sets
// the number of seeds for long runs (the figures are printed).
#include "tests/game/ai/CMatchHarness.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using AITests::EBaseline;
using AITests::SMatchResult;

int SeedCount()
{
    const char* text = std::getenv("KV_AI_SEEDS");
    const std::string_view digits = text != nullptr ? text : "";
    int count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    const bool whole = error == std::errc{} && end == digits.data() + digits.size();
    return whole && count > 0 ? count : 6;
}

// The Wilson 95% interval of a share.
void Wilson(int hits, int total, double& low, double& high)
{
    const double z = 1.96;
    const double p = static_cast<double>(hits) / total;
    const double d = 1 + z * z / total;
    const double centre = (p + z * z / (2 * total)) / d;
    const double half = z * std::sqrt(p * (1 - p) / total + z * z / (4.0 * total * total)) / d;
    low = centre - half;
    high = centre + half;
}

int Report(EBaseline baseline, int seeds)
{
    int outcomes[4] = {0, 0, 0, 0};
    double rounds = 0.0;
    double material = 0.0;
    int finiteMaterial = 0;
    double worst = 0.0;
    int worstPhase = -1;
    Korvath::Game::CQSAIPlayer::SCounters sum;
    for (int seed = 1; seed <= seeds; ++seed) {
        const SMatchResult result = AITests::PlayMatch(baseline, static_cast<unsigned>(seed));
        EXPECT_TRUE(result.error.empty()) << result.error;
        EXPECT_NE(result.outcome, SMatchResult::Stalled) << "seed " << seed;
        ++outcomes[result.outcome];
        rounds += result.rounds;
        if (std::isfinite(result.materialRatio)) {
            material += result.materialRatio;
            ++finiteMaterial;
        }
        if (result.worstFrameMs > worst) {
            worst = result.worstFrameMs;
            worstPhase = result.worstFramePhase;
        }
        const auto& c = result.counters;
        sum.movesQueued += c.movesQueued;
        sum.movesInstant += c.movesInstant;
        sum.secondOrdersRefused += c.secondOrdersRefused;
        sum.ordersDropped += c.ordersDropped;
        sum.attacksStarted += c.attacksStarted;
        sum.skillsUsed += c.skillsUsed;
        sum.assignmentsDropped += c.assignmentsDropped;
        sum.unitsBought += c.unitsBought;
        sum.purchasesRefused += c.purchasesRefused;
        sum.plansEmpty += c.plansEmpty;
        sum.idleStacks += c.idleStacks;
    }
    double low = 0.0;
    double high = 0.0;
    Wilson(outcomes[SMatchResult::OpponentWon], seeds, low, high);
    std::printf("[match] %s: %d seeds, won %d lost %d timeout %d stalled %d (win 95%% %.2f-%.2f), "
                "rounds %.1f, material ratio %.2f, worst frame %.1f ms (phase %d)\n",
                AITests::BaselineName(baseline), seeds, outcomes[0], outcomes[1], outcomes[2], outcomes[3], low, high,
                rounds / seeds, finiteMaterial > 0 ? material / finiteMaterial : 0.0, worst, worstPhase);
    std::printf("[match] %s counters: moves queued %d instant %d, second orders refused %d, orders dropped %d, "
                "attacks %d, skills %d, assignments dropped %d, bought %d, purchases refused %d, empty plans %d, "
                "idle %d\n",
                AITests::BaselineName(baseline), sum.movesQueued, sum.movesInstant, sum.secondOrdersRefused,
                sum.ordersDropped, sum.attacksStarted, sum.skillsUsed, sum.assignmentsDropped, sum.unitsBought,
                sum.purchasesRefused, sum.plansEmpty, sum.idleStacks);
    return outcomes[SMatchResult::OpponentWon];
}

TEST(MatchTest, TheOpponentBeatsPassiveAndRandomSidesOnMostSeeds)
{
    const int seeds = SeedCount();
    EXPECT_GT(Report(EBaseline::Passive, seeds) * 2, seeds);
    EXPECT_GT(Report(EBaseline::Random, seeds) * 2, seeds);
}

TEST(MatchTest, AGreedySideNeverStallsTheOpponent)
{
    Report(EBaseline::Greedy, std::getenv("KV_AI_SEEDS") != nullptr ? SeedCount() : 3);
}

TEST(MatchTest, TheSameSeedReplaysTheSameMatch)
{
    const SMatchResult first = AITests::PlayMatch(EBaseline::Random, 11, 1, 6);
    const SMatchResult second = AITests::PlayMatch(EBaseline::Random, 11, 1, 6);
    EXPECT_EQ(first.traceHash, second.traceHash);
    EXPECT_EQ(first.rounds, second.rounds);
}

} // namespace
