// Short matches of the computer opponent against scripted baselines on the
// first demo mission: it never stalls or crashes, achieves its part against
// the passive and random sides on most seeds (an opponent that does nothing
// does not), and replays a seed exactly. KV_AI_SEEDS sets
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
using AITests::EOpponent;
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

// What the opponent must achieve in a match to count as playing: destroy
// at least one of the human's stacks in its own turns and take a city. (No
// opponent has yet destroyed every stack within the mission's rounds.)
bool AchievedItsPart(const AITests::SAchievement& a)
{
    return a.stacksDestroyed >= 1 && a.citiesCaptured >= 1;
}

// Plays the seeds and prints the figures; the number of seeds on which the
// opponent achieved its part.
int Report(EBaseline baseline, int seeds, EOpponent opponent = EOpponent::Computer)
{
    const char* who = opponent == EOpponent::Computer ? "" : " (do-nothing opponent)";
    int outcomes[5] = {0, 0, 0, 0, 0};
    int achieved = 0;
    double rounds = 0.0;
    double material = 0.0;
    int finiteMaterial = 0;
    double worst = 0.0;
    int worstPhase = -1;
    AITests::SAchievement total;
    Korvath::Game::CQSAIPlayer::SCounters sum;
    for (int seed = 1; seed <= seeds; ++seed) {
        const SMatchResult result = AITests::PlayMatch(baseline, static_cast<unsigned>(seed), 1, 0, opponent);
        EXPECT_TRUE(result.error.empty()) << result.error;
        EXPECT_NE(result.outcome, SMatchResult::Stalled) << "seed " << seed;
        ++outcomes[result.outcome];
        achieved += AchievedItsPart(result.achieved) ? 1 : 0;
        const AITests::SAchievement& a = result.achieved;
        total.stacksDestroyed += a.stacksDestroyed;
        total.membersDestroyed += a.membersDestroyed;
        total.citiesCaptured += a.citiesCaptured;
        total.goalsMet += a.goalsMet;
        total.creditsSpent += a.creditsSpent;
        total.humanMembersAtStart += a.humanMembersAtStart;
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
    Wilson(achieved, seeds, low, high);
    const char* name = AITests::BaselineName(baseline);
    std::printf("[match] %s%s: %d seeds, achieved its part on %d (95%% %.2f-%.2f); won %d lost %d round limit %d "
                "timeout %d stalled %d; rounds %.1f, material ratio %.2f, worst frame %.1f ms (phase %d)\n",
                name, who, seeds, achieved, low, high, outcomes[SMatchResult::OpponentWon],
                outcomes[SMatchResult::OpponentLost], outcomes[SMatchResult::RoundLimit],
                outcomes[SMatchResult::TimedOut], outcomes[SMatchResult::Stalled], rounds / seeds,
                finiteMaterial > 0 ? material / finiteMaterial : 0.0, worst, worstPhase);
    std::printf("[match] %s%s per match: human stacks destroyed %.1f, members %.1f of %.1f, cities captured %.2f, "
                "goals met %.2f, credits spent %.0f\n",
                name, who, static_cast<double>(total.stacksDestroyed) / seeds,
                static_cast<double>(total.membersDestroyed) / seeds,
                static_cast<double>(total.humanMembersAtStart) / seeds,
                static_cast<double>(total.citiesCaptured) / seeds, static_cast<double>(total.goalsMet) / seeds,
                static_cast<double>(total.creditsSpent) / seeds);
    if (opponent == EOpponent::Computer) {
        std::printf("[match] %s counters: moves queued %d instant %d, second orders refused %d, orders dropped %d, "
                    "attacks %d, skills %d, assignments dropped %d, bought %d, purchases refused %d, empty plans "
                    "%d, idle %d\n",
                    name, sum.movesQueued, sum.movesInstant, sum.secondOrdersRefused, sum.ordersDropped,
                    sum.attacksStarted, sum.skillsUsed, sum.assignmentsDropped, sum.unitsBought, sum.purchasesRefused,
                    sum.plansEmpty, sum.idleStacks);
    }
    return achieved;
}

TEST(MatchTest, TheOpponentAchievesItsPartAgainstPassiveAndRandomSidesOnMostSeeds)
{
    const int seeds = SeedCount();
    for (const EBaseline baseline : {EBaseline::Passive, EBaseline::Random}) {
        SCOPED_TRACE(AITests::BaselineName(baseline));
        EXPECT_GT(Report(baseline, seeds) * 2, seeds);
        // The control: the measure is not met by merely outlasting the rounds.
        EXPECT_LE(Report(baseline, seeds, EOpponent::DoNothing) * 2, seeds);
    }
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
