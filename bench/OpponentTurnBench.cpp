// The computer's turn in mission 1 as the main thread lives it: the human
// ends the turn with the controller's button, then the real frame runs,
// without drawing and swapping, until the human is on turn again. The
// opponent's evaluation runs on its worker; its moves are steps of the
// frames measured here. Counters: max_ms, p99_ms and frames of the
// opponent's turn, floor_p99_ms of idle frames on the human's turn before,
// end_turn_ms of the button's command itself, max_phase (the opponent's step
// at the start of the slowest frame), save_ms (one save of the world, as the
// autosave in the opponent's last frame writes it), switch_ms (the rebuild of
// the switch lists at the human's turn begin) and the gate max_ms <= 16.7.
#include "app/CGuiMediator.h"
#include "app/GuiWidgetNames.h"
#include "bench/CBenchGame.h"
#include "game/ai/CQSAIPlayer.h"
#include "game/missions/save/CSaveGame.h"
#include "game/world/CPlayer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr Os::UINT CommandMessage = 32769;
constexpr int FloorFrames = 120;
constexpr auto TurnLimit = std::chrono::seconds(180);

bool HumanOnTurn()
{
    const Korvath::Game::CGameWorld* world = Korvath::Game::CGameWorld::GetInstance();
    const Korvath::Game::CPlayer* player = world ? world->GetCurrentPlayer() : nullptr;
    return player != nullptr && player->GetSide() == 0;
}

// The step the opponent is at before a frame, -1 for none.
int OpponentPhase()
{
    const Korvath::Game::CGameWorld* world = Korvath::Game::CGameWorld::GetInstance();
    const auto* opponent = dynamic_cast<const Korvath::Game::CQSAIPlayer*>(world ? world->GetCurrentPlayer() : nullptr);
    return opponent ? opponent->GetPhase() : -1;
}

void BM_OpponentTurnFrames(benchmark::State& state)
{
    CBenchGame game;
    if (const std::string error = game.Open("kv_bench_opponent_turn"); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Frames without a renderer skip the drawing and the swap.
    Rendering::CRenderer* renderer = Application::GetRenderer();
    game.Game().UseServices({nullptr, nullptr, Application::GetInputMapper()});
    std::vector<double> floor;
    std::vector<double> turn;
    double endTurn = 0.0;
    double slowest = 0.0;
    int slowestPhase = -1;
    bool finished = true;
    for (auto _ : state) {
        for (int i = 0; i < FloorFrames; ++i) {
            floor.push_back(game.TimedFrame());
        }
        const Clock::time_point press = Clock::now();
        static_cast<void>(game.Game().HandleMessage(
            {CommandMessage, 0, static_cast<Os::WPARAM>(Korvath::Game::Gui::GWID_SIMPLEBUTTON_FINISHROUND)}));
        endTurn = std::max(endTurn, std::chrono::duration<double, std::milli>(Clock::now() - press).count());
        while (!HumanOnTurn() && Clock::now() - press < TurnLimit) {
            const int phase = OpponentPhase();
            turn.push_back(game.TimedFrame());
            if (turn.back() > slowest) {
                slowest = turn.back();
                slowestPhase = phase;
            }
        }
        finished = finished && HumanOnTurn();
    }
    // What the autosave inside the opponent's last frame costs by itself.
    const std::string savePath = (std::filesystem::temp_directory_path() / "kv_bench_opponent_turn.sav").string();
    const float camera[3] = {0.0f, 0.0f, 0.0f};
    const Clock::time_point saveStart = Clock::now();
    const bool saved =
        Korvath::Game::CSaveGame::Save(*Korvath::Game::CGameWorld::GetInstance(), savePath.c_str(), camera);
    const double saveMs = std::chrono::duration<double, std::milli>(Clock::now() - saveStart).count();
    std::filesystem::remove(savePath);
    // And the switch lists' rebuild that the human's turn begins with.
    const Clock::time_point switchStart = Clock::now();
    Korvath::Game::Gui::GetGuiMediator()->ShowSwitchUnits(true);
    const double switchMs = std::chrono::duration<double, std::milli>(Clock::now() - switchStart).count();
    game.Game().UseServices({renderer, nullptr, Application::GetInputMapper()});
    if (!finished) {
        state.SkipWithError("the opponent's turn did not end in time");
        return;
    }
    state.counters["frames"] = static_cast<double>(turn.size());
    state.counters["max_ms"] = slowest;
    state.counters["p99_ms"] = CBenchScreen::P99(turn);
    state.counters["floor_p99_ms"] = CBenchScreen::P99(floor);
    state.counters["end_turn_ms"] = endTurn;
    state.counters["max_phase"] = slowestPhase;
    state.counters["save_ms"] = saved ? saveMs : -1.0;
    state.counters["switch_ms"] = switchMs;
    state.counters["gate_16_7ms"] = slowest <= 16.7 ? 1 : 0;
}
BENCHMARK(BM_OpponentTurnFrames)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
