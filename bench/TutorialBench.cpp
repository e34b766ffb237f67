// Frames of the first tutorial mission through the application's real frame
// at 1920x1080: with the step dialog open (the world stands still) and while
// its first phase is played, beside the same level's frame as a plain game
// without the tutorial. Counters: p99_ms each, ratio_to_level for the two
// tutorial frames.
#include "app/CGuiMediator.h"
#include "app/CKorvath.h"
#include "app/GuiWidgetNames.h"
#include "app/tutorial/CTutorial.h"
#include "bench/CBenchScreen.h"
#include "engine/os/window/MessageQueue.h"
#include "engine/platform/Engine.h"
#include "game/world/CGameWorld.h"
#include "game/world/level/CLevel.h"
#include "tests/app/CKorvathTestAccess.h"

#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Korvath::Game::Tutorial::CTutorial;

constexpr int FirstTutorialLevel = 1001;
const char* const TutorialLevelFile = "data/levels/level_Tutorial01.lvl";

// The application on the real engine, started once for all benchmarks (the
// engine does not start twice in one process), and the first tutorial level
// built through the new-game task, as a tutorial mission or as a plain level.
class CTutorialGame {
public:
    // An empty string, else what failed.
    static std::string Start()
    {
        static const std::string error = [] {
            const std::filesystem::path documents = std::filesystem::temp_directory_path() / "kv_bench_tutorial";
            std::filesystem::remove_all(documents);
            setenv("KV_DOCUMENTS_DIR", documents.c_str(), 1);
            std::filesystem::current_path(KV_GAME_DIR);
            if (!Application().Configure(1, s_argv, s_modes)) {
                return std::string("the application refused to start");
            }
            Application().GetDisplayConfig()->verticalSync = false;
            if (!Application::InitEngine(&Application(), false, true) || Application::GetRenderer() == nullptr) {
                return std::string("no renderer");
            }
            Application().Initialize();
            return std::string();
        }();
        return error;
    }

    explicit CTutorialGame(bool tutorial)
    {
        if (!Start().empty()) {
            return;
        }
        if (tutorial) {
            // As the campaign menu makes it before a tutorial mission starts.
            Korvath::Game::Tutorial::CreateTutorial(*Korvath::Game::Gui::GetGuiMediator());
            CKorvathTestAccess::SetMissionId(Application(), FirstTutorialLevel);
        } else {
            CKorvathTestAccess::SetNamedLevel(Application(), TutorialLevelFile);
        }
        CKorvathTestAccess::BuildGame(Application());
        const Korvath::Game::CGameWorld* world = Korvath::Game::CGameWorld::GetInstance();
        m_built = world != nullptr && world->GetLevel() != nullptr;
    }
    ~CTutorialGame()
    {
        if (m_built) {
            CKorvathTestAccess::LeaveGame(Application());
        }
    }
    CTutorialGame(const CTutorialGame&) = delete;
    CTutorialGame& operator=(const CTutorialGame&) = delete;

    bool IsBuilt() const { return m_built; }
    static CKorvath& Application()
    {
        static CKorvath application;
        return application;
    }

    // One pass of the message loop and the frame, finished on the GPU.
    static double TimedFrame()
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        Os::SMessage message;
        while (Os::PeekMessage(message)) {
            Os::DispatchMessage(message);
        }
        Application().Frame();
        glFinish();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

private:
    static inline char s_program[8] = "korvath";
    static inline char* s_argv[2] = {s_program, nullptr};
    static inline std::vector<Application::SDisplayMode> s_modes{{CBenchScreen::Width, CBenchScreen::Height, 32}};
    bool m_built = false;
};

constexpr int WarmFrames = 30;
double g_levelP99 = 0.0;

// p99 of the frames; the first frames (the first page, textures) are left out.
double TimeFrames(benchmark::State& state)
{
    for (int i = 0; i < WarmFrames; ++i) {
        CTutorialGame::TimedFrame();
    }
    std::vector<double> frames;
    for (auto _ : state) {
        frames.push_back(CTutorialGame::TimedFrame());
    }
    const double p99 = CBenchScreen::P99(frames);
    state.counters["p99_ms"] = p99;
    return p99;
}

void BM_LevelFrame(benchmark::State& state)
{
    const CTutorialGame game(false);
    if (!game.IsBuilt()) {
        state.SkipWithError(("the level did not load " + CTutorialGame::Start()).c_str());
        return;
    }
    g_levelP99 = TimeFrames(state);
}

void TutorialFrames(benchmark::State& state, bool playing)
{
    const CTutorialGame game(true);
    if (!game.IsBuilt()) {
        state.SkipWithError(("the tutorial level did not load " + CTutorialGame::Start()).c_str());
        return;
    }
    CTutorialGame::TimedFrame(); // the first page opens
    CTutorial* tutorial = Korvath::Game::Tutorial::GetTutorial();
    while (playing && tutorial->GetState() != CTutorial::StatePlaying) {
        CTutorialGame::Application().HandleMessage(
            {32769, 0, Korvath::Game::Gui::GWID_SIMPLEBUTTON_DIALOGTUTORIALSTEPCLOSE});
        CTutorialGame::TimedFrame();
    }
    const double p99 = TimeFrames(state);
    if (tutorial->GetState() != (playing ? CTutorial::StatePlaying : CTutorial::StateShown)) {
        state.SkipWithError("the tutorial left the state under test");
    }
    state.counters["ratio_to_level"] = g_levelP99 > 0.0 ? p99 / g_levelP99 : 0.0;
}

void BM_TutorialFramePage(benchmark::State& state)
{
    TutorialFrames(state, false);
}

void BM_TutorialFramePlay(benchmark::State& state)
{
    TutorialFrames(state, true);
}

BENCHMARK(BM_LevelFrame)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TutorialFramePage)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TutorialFramePlay)->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
