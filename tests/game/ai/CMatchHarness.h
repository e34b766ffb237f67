// Whole matches without a window: the computer opponent (or, as a control,
// one that does nothing) against a scripted baseline on a demo mission, with
// an injected clock (its 2-second pauses skipped), the evaluation on a
// worker and seeded random numbers. Reports the outcome, what the opponent
// achieved in its own turns, the material and cities held and the
// opponent's decision counters.
#pragma once

#include "game/ai/CQSAIPlayer.h"

#include <cstdint>
#include <string>

namespace AITests {

enum class EBaseline {
    Passive,
    Random,
    Greedy
};

enum class EOpponent {
    Computer,
    DoNothing // ends every turn at once
};

// What the opponent did to the human in its own turns (losses to return
// fire in the human's turns are not its doing) and with its money.
struct SAchievement {
    int stacksDestroyed = 0;
    int membersDestroyed = 0;
    int citiesCaptured = 0; // held at the end, not at the start
    int goalsMet = 0;       // of the opponent's mission goals
    int creditsSpent = 0;
    int humanMembersAtStart = 0;
};

struct SMatchResult {
    enum EOutcome {
        OpponentWon,  // the human has nothing left that can move
        OpponentLost, // the human met its goals
        RoundLimit,   // the mission's rounds ran out: a defeat of the human, no feat of the opponent
        TimedOut,
        Stalled
    } outcome = TimedOut;
    SAchievement achieved;
    int rounds = 0;
    float materialRatio = 0.0f; // sum of hp x price, opponent over human
    int opponentCities = 0;
    int humanCities = 0;
    int opponentCredits = 0;
    Korvath::Game::CQSAIPlayer::SCounters counters;
    std::uint64_t traceHash = 0; // stack positions and hit points at every end of turn
    double worstFrameMs = 0.0;   // the opponent's slowest frame on the main thread
    int worstFramePhase = -1;
    std::string error;
};

const char* BaselineName(EBaseline baseline);

// maxRounds 0: until the mission ends (or 60 rounds).
SMatchResult PlayMatch(EBaseline baseline, unsigned seed, int mission = 1, int maxRounds = 0,
                       EOpponent opponent = EOpponent::Computer);

} // namespace AITests
