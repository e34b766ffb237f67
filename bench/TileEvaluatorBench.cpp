// The computer opponent's costs: the evaluation on a worker as the map
// (16x16 to 128x128) and the stacks per side grow, and one whole opponent
// turn on the main thread, reported as the worst frame of each phase.
// Goals: the evaluation under 250 ms on 64x64 with 40 stacks a side, and
// no main-thread frame over 16 ms.
#include "bench/BenchGrassMap.h"
#include "engine/core/CMethodNoReturnValueParameterTask0.h"
#include "engine/core/CTaskScheduler.h"
#include "engine/os/CEvent.h"
#include "engine/os/Random.h"
#include "engine/os/Ticks.h"
#include "engine/rendering/math/CVector3.h"
#include "game/ai/CQSAIPlayer.h"
#include "game/ai/CTileEvaluator.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace Korvath::Game;
using Korvath::Prototypes::CPrototypeDatabase;
using Korvath::Prototypes::CPrototypeTerrain;
using Korvath::Prototypes::CPrototypeUnit;

// Sets two armies against each other on a random map and measures the computer opponent in two
// ways. EvaluateOnWorker posts only the evaluation to a worker thread and waits for it, while
// OpponentTurnFrames drives a whole turn through CGameWorld::Update and keeps the slowest frame
// per phase. Both build a CBenchWorld, which owns the players but fills the one global game world,
// so two of them must not exist at once. CBenchClock takes the place of the tick source in the
// second benchmark, so that waiting times pass without being waited for.
const char* const Armies[2][3] = {
    {"tank_usa_mediumtank01", "infantry_usa_infanterie01", "artillery_usa_pak01"},
    {"tank_ger_mediumtank01", "infantry_ger_infanterie01", "artillery_ger_pak01"},
};

// A world of size x size grass and forest with the human's stacks left of
// the middle and the opponent's right of it.
class CBenchWorld {
public:
    CBenchWorld(int size, int stacksPerSide)
        : m_stacksPerSide(stacksPerSide)
    {
        static bool loaded = false;
        if (!loaded) {
            loaded = CPrototypeDatabase::CreateInstance().Load(KV_SOURCE_DIR "/content/data/prototypes/");
            CSkillFactory::Install();
            // The skill table is read only if the prototypes loaded, and the flag becomes true
            // only if both did. Otherwise the next world tries both again.
            loaded = loaded && CSkillTable::CreateInstance().Load(KV_SOURCE_DIR "/content/data/prototypes/skills.xml");
        }
        // Comes before the players are made, so numbering starts afresh in each world.
        CPlayer::ResetIdCounter();
        m_human = std::make_unique<CPlayer>(0);
        m_opponent = std::make_unique<CQSAIPlayer>(1);
        CEventManager::CreateInstance();
        CGameWorld& world = CGameWorld::CreateInstance();
        world.AddPlayer(m_human.get());
        world.AddPlayer(m_opponent.get());
        world.SetViewingPlayer(m_human.get());
        LoadMap(world, size);
        // A new seed after the map, so that the placing of stacks does not depend on how many
        // draws the terrain took.
        Os::SRand(11);
        for (int side = 0; side < 2; ++side) {
            for (int n = 0; n < stacksPerSide; ++n) {
                // The index n % 3 cycles through the army: 10 stacks are 4 tanks, 3 infantry and 3
                // guns.
                Place(world, size, side, Armies[side][n % 3]);
            }
        }
        m_opponent->OnGameStart();
    }

    ~CBenchWorld()
    {
        // The world refers to both players, so it goes first and they are freed after it.
        CGameWorld::DestroyInstance();
        CEventManager::DestroyInstance();
        m_opponent.reset();
        m_human.reset();
    }

    CQSAIPlayer& Opponent() const { return *m_opponent; }
    CPlayer& Human() const { return *m_human; }

private:
    void LoadMap(CGameWorld& world, int size)
    {
        Bench::LoadGrassMap(world, size, "kv_evaluator_bench.lvl");
        const auto& database = *CPrototypeDatabase::GetInstance();
        const CPrototypeTerrain* grass = database.GetPrototypeAs<CPrototypeTerrain>("grass");
        const CPrototypeTerrain* forest = database.GetPrototypeAs<CPrototypeTerrain>("forest");
        Os::SRand(7);
        CGrid& grid = *world.GetLevel()->GetGrid();
        for (int row = 0; row < grid.GetRows(); ++row) {
            for (int column = 0; column < grid.GetColumns(); ++column) {
                grid.GetTile(column, row)->SetTerrain(Os::Rand() % 5 == 0 ? forest : grass);
            }
        }
    }

    // Draws random tiles until a free one turns up. After 1000 misses it returns without placing a
    // stack.
    void Place(CGameWorld& world, int size, int side, const char* name)
    {
        const auto* prototype = CPrototypeDatabase::GetInstance()->GetPrototypeAs<CPrototypeUnit>(name);
        CPlayer* owner = side == 0 ? m_human.get() : static_cast<CPlayer*>(m_opponent.get());
        CGrid& grid = *world.GetLevel()->GetGrid();
        for (int attempt = 0; attempt < 1000; ++attempt) {
            // Two fronts facing each other across the middle, just wide enough.
            const int band = std::min(size / 2, std::max(8, 2 * m_stacksPerSide / size + 1));
            // The band is the depth of a front in columns, chosen to offer about two tiles per
            // stack but at least 8 columns. Size 64 with 40 stacks gives 2 * 40 / 64 + 1 = 2,
            // raised to 8; size 32 with 160 gives 11. Half the map is the upper limit, so 16 with
            // 160 is cut from 21 to 8.
            const int offset = Os::Rand() % band;
            // Offset 0 is the column next to the middle. On size 64 the human's front covers
            // columns 31 down to 24 and the opponent's 32 to 39, so the sides never share a tile.
            const int column = side == 0 ? size / 2 - 1 - offset : size / 2 + offset;
            const int row = Os::Rand() % size;
            CGridTile* tile = grid.GetTile(column, row);
            if (tile == nullptr || tile->GetUnit() != nullptr) {
                continue;
            }
            // Made only once a free tile is found, so failed attempts leave no member behind.
            auto* member = new CUnitMember(prototype, owner);
            float x = 0.0f;
            float y = 0.0f;
            grid.GetTileCenter(column, row, &x, &y);
            member->GetStack()->SetPosition(CVector3{x, y, 0.0f});
            static_cast<void>(member->GetStack()->PlaceOnMap(world.GetLevel(), false));
            return;
        }
    }

    int m_stacksPerSide;
    std::unique_ptr<CPlayer> m_human;
    std::unique_ptr<CQSAIPlayer> m_opponent;
};

// A clock that moves only when the benchmark changes the public field now.
class CBenchClock final : public Os::ITickSource {
public:
    std::uint32_t Now() const override { return now; }
    std::uint32_t now = 1000;
};

void EvaluateOnWorker(benchmark::State& state)
{
    // One worker for the whole run (made once: it outlives every world).
    static const bool started = (Threads::CTaskScheduler::Create(1), true);
    static_cast<void>(started);
    {
        CBenchWorld world(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        auto& evaluator = world.Opponent().GetEvaluator();
        for (auto _ : state) {
            Threads::CMethodNoReturnValueParameterTask0<Korvath::AI::CTileEvaluator> task(
                &evaluator, &Korvath::AI::CTileEvaluator::Evaluate);
            Threads::CTaskScheduler::GetInstance()->Post(&task, false);
            // The task lives on this stack frame and was posted by address, so the loop must not
            // go on before the worker has finished with it.
            task.WaitDone(Os::CEvent::Infinite);
        }
        state.counters["tiles"] = static_cast<double>(state.range(0) * state.range(0));
        state.counters["stacks"] = static_cast<double>(2 * state.range(1));
    }
}

// One whole opponent turn without workers; the evaluation itself is
// measured above, so phase 0 is left out of the frame figures.
void OpponentTurnFrames(benchmark::State& state)
{
    CBenchClock clock;
    // Installed before the world is built, so the world sees this clock from the start. The clock
    // is a local variable, which is why the source is reset before the function ends.
    Os::SetTickSource(&clock);
    std::map<int, double> worst;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<CBenchWorld>(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        CGameWorld& game = *CGameWorld::GetInstance();
        game.StartFirstTurn();
        // The human's turn is ended without a move, which brings the opponent on turn before
        // timing resumes.
        game.EndTurn(); // the human's
        state.ResumeTiming();
        CQSAIPlayer& opponent = world->Opponent();
        // The frame limit ends the loop even if the opponent stays active.
        for (int frame = 0; frame < 100000 && opponent.IsActive(); ++frame) {
            // Read before the update, since the update may move on to another phase. The time
            // belongs to the phase the frame began in.
            const int phase = opponent.GetPhase();
            const auto start = std::chrono::steady_clock::now();
            game.Update(100, false);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (phase != CQSAIPlayer::Evaluating) {
                // A phase seen for the first time starts at 0.0, so its first frame is taken over
                // as it is.
                worst[phase] = std::max(worst[phase], ms);
            }
            // The pauses for the human's eyes are skipped.
            clock.now += 100;
            if (phase == CQSAIPlayer::ExecutingMoves || phase == CQSAIPlayer::ExecutingAttacks) {
                // Jumps to the moment the next action is due: with now at 5000 and the action at
                // 5800, the next frame acts at once. The maximum keeps the clock from running
                // backwards when that time has already passed.
                clock.now = std::max(clock.now, opponent.GetNextActionTime());
            }
        }
        state.PauseTiming();
        const auto& counters = opponent.GetCounters();
        state.counters["own_stacks"] = static_cast<double>(opponent.GetOwnStacks().size());
        state.counters["moves"] = counters.movesQueued + counters.movesInstant;
        state.counters["attacks"] = counters.attacksStarted;
        // Torn down while timing is paused, and before another iteration could create a world in
        // the same global instance.
        world.reset();
        state.ResumeTiming();
    }
    Os::SetTickSource(nullptr);
    for (const auto& [phase, ms] : worst) {
        state.counters["phase" + std::to_string(phase) + "_ms"] = ms;
    }
}

} // namespace

// Four map sizes times three army sizes are 12 cases, each repeated five times, with only the
// aggregates such as mean and median printed.
BENCHMARK(EvaluateOnWorker)
    ->ArgsProduct({{16, 32, 64, 128}, {10, 40, 160}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime() // the work is on the worker; this thread only waits
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// Map size and stacks per side. One iteration plays one complete opponent turn.
BENCHMARK(OpponentTurnFrames)->Args({32, 10})->Args({64, 40})->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
