// Whole matches without a window: the computer opponent against a scripted
// baseline on a demo mission, with an injected clock (its 2-second pauses
// skipped), the evaluation on a worker and seeded random numbers. Reports
// the outcome, the material and cities held and the opponent's decision
// counters.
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

struct SMatchResult {
    enum EOutcome {
        OpponentWon,
        OpponentLost,
        TimedOut,
        Stalled
    } outcome = TimedOut;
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
SMatchResult PlayMatch(EBaseline baseline, unsigned seed, int mission = 1, int maxRounds = 0);

} // namespace AITests
