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

// The application on the real engine with the first tutorial level built
// through the new-game task, as a tutorial mission or as a plain level.
class CTutorialGame {
public:
    CTutorialGame() = default;
    CTutorialGame(const CTutorialGame&) = delete;
    CTutorialGame& operator=(const CTutorialGame&) = delete;
    ~CTutorialGame()
    {
        if (m_built) {
            CKorvathTestAccess::LeaveGame(m_application);
        }
        if (m_engine) {
            static_cast<void>(Application::ShutdownEngine());
        }
    }

    // An empty string, else what failed.
    std::string Open(bool tutorial)
    {
        const std::filesystem::path documents = std::filesystem::temp_directory_path() / "kv_bench_tutorial";
        std::filesystem::remove_all(documents);
        setenv("KV_DOCUMENTS_DIR", documents.c_str(), 1);
        std::filesystem::current_path(KV_GAME_DIR);
        if (!m_application.Configure(1, m_argv, m_modes)) {
            return "the application refused to start";
        }
        m_application.GetDisplayConfig()->verticalSync = false;
        m_engine = Application::InitEngine(&m_application, false, true);
        if (!m_engine || Application::GetRenderer() == nullptr) {
            return "no renderer";
        }
        m_application.Initialize();
        if (tutorial) {
            // As the campaign menu makes it before a tutorial mission starts.
            Korvath::Game::Tutorial::CreateTutorial(*Korvath::Game::Gui::GetGuiMediator());
            CKorvathTestAccess::SetMissionId(m_application, FirstTutorialLevel);
        } else {
            CKorvathTestAccess::SetNamedLevel(m_application, TutorialLevelFile);
        }
        CKorvathTestAccess::BuildGame(m_application);
        const Korvath::Game::CGameWorld* world = Korvath::Game::CGameWorld::GetInstance();
        m_built = world != nullptr && world->GetLevel() != nullptr;
        return m_built ? "" : "the tutorial level did not load";
    }

    CKorvath& Game() { return m_application; }

    // One pass of the message loop and the frame, finished on the GPU.
    double TimedFrame()
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        Os::SMessage message;
        while (Os::PeekMessage(message)) {
            Os::DispatchMessage(message);
        }
        m_application.Frame();
        glFinish();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

private:
    char m_program[8] = "korvath";
    char* m_argv[2] = {m_program, nullptr};
    std::vector<Application::SDisplayMode> m_modes{{CBenchScreen::Width, CBenchScreen::Height, 32}};
    CKorvath m_application;
    bool m_engine = false;
    bool m_built = false;
};

constexpr int WarmFrames = 30;
double g_levelP99 = 0.0;

// p99 of the frames; the first frames (the first page, textures) are left out.
double TimeFrames(benchmark::State& state, CTutorialGame& game)
{
    for (int i = 0; i < WarmFrames; ++i) {
        game.TimedFrame();
    }
    std::vector<double> frames;
    for (auto _ : state) {
        frames.push_back(game.TimedFrame());
    }
    const double p99 = CBenchScreen::P99(frames);
    state.counters["p99_ms"] = p99;
    return p99;
}

void BM_LevelFrame(benchmark::State& state)
{
    CTutorialGame game;
    if (const std::string error = game.Open(false); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    g_levelP99 = TimeFrames(state, game);
}

void TutorialFrames(benchmark::State& state, bool playing)
{
    CTutorialGame game;
    if (const std::string error = game.Open(true); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    game.TimedFrame(); // the first page opens
    CTutorial* tutorial = Korvath::Game::Tutorial::GetTutorial();
    while (playing && tutorial->GetState() != CTutorial::StatePlaying) {
        game.Game().HandleMessage({32769, 0, Korvath::Game::Gui::GWID_SIMPLEBUTTON_DIALOGTUTORIALSTEPCLOSE});
        game.TimedFrame();
    }
    const double p99 = TimeFrames(state, game);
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
