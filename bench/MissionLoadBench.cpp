// Loading mission 1 as the campaign menu's START does: from the new-game
// task to the first in-game frame drawn and swapped (a frame of the loading
// menu, the world, players, level and first turn, then the main thread's
// part and one frame of the map with the panels). The campaign menu has
// been drawn before, as the player saw it when pressing START. Beside it
// the floor: reading the level file, parsing campaigns.xml and decoding the
// level's pictures. Counters: p99_ms of both; cold_ms, the first load
// (later ones find the pictures cached), with ratio_to_floor and the gates
// below 300 ms and at most 3x on it.
#include "app/CKorvath.h"
#include "app/Cameras.h"
#include "app/CGuiMediator.h"
#include "app/CSettings.h"
#include "bench/CBenchScreen.h"
#include "engine/localization/CLocalizationManager.h"
#include "engine/rendering/CRenderList.h"
#include "engine/rendering/images/PngDecoder.h"
#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/view/effects/Effects.h"
#include "game/view/services/CViewServices.h"
#include "game/world/CGameWorld.h"
#include "game/world/level/CLevel.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/GuiToolkit.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/GuiWidgetClasses.h"
#include "tests/app/CKorvathTestAccess.h"

#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using namespace Korvath::Game;
using Clock = std::chrono::steady_clock;

double g_floorP99 = 0.0;

double Milliseconds(Clock::duration time)
{
    return std::chrono::duration<double, std::milli>(time).count();
}

std::vector<std::uint8_t> ReadFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void BM_ReadAndDecodeMissionFiles(benchmark::State& state)
{
    std::filesystem::current_path(KV_GAME_DIR);
    std::vector<double> times;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(ReadFile("data/levels/level_1.lvl"));
        std::ifstream campaign("data/prototypes/campaigns.xml", std::ios::binary);
        CXmlDocument document;
        benchmark::DoNotOptimize(document.ParseStream(campaign));
        for (const char* picture :
             {"data/levels/level_1.png", "data/levels/Fow_level_1.png", "data/levels/MM_level_1.png"}) {
            const std::vector<std::uint8_t> bytes = ReadFile(picture);
            benchmark::DoNotOptimize(Rendering::DecodePng(bytes.data(), bytes.size()));
        }
        times.push_back(Milliseconds(Clock::now() - start));
    }
    g_floorP99 = CBenchScreen::P99(times);
    state.counters["p99_ms"] = g_floorP99;
}
BENCHMARK(BM_ReadAndDecodeMissionFiles)->Iterations(20)->Unit(benchmark::kMillisecond);

// The application at 1920x1080 with the renderer, the toolkit, the
// prototypes, effects, skills and the map's view services, as Initialize
// leaves it for a new game: without the view services the level would load
// no pictures and draw no map.
class CLoadingApplication {
public:
    bool Open()
    {
        const std::filesystem::path documents = std::filesystem::temp_directory_path() / "kv_bench_mission_load";
        setenv("KV_DOCUMENTS_DIR", documents.c_str(), 1);
        if (!m_screen.Open()) {
            return false;
        }
        static_cast<void>(m_application.Configure(1, m_argv, m_modes));
        m_application.UseServices({&m_screen.Renderer(), nullptr, nullptr});
        CKorvathTestAccess::SetupCameras(m_application);
        Localization::CLocalizationManager::GetInstance().Init("de");
        Localization::CLocalizationManager::GetInstance().LoadTexts("loka.txt");
        RegisterGuiWidgetClasses();
        if (!InitGui(m_screen.Window(), &m_screen.Renderer(), "Arial", "./ini/gui.ini")) {
            return false;
        }
        Gui::CreateGuiMediator(&CKorvathTestAccess::GuiCamera(m_application));
        m_open = Korvath::Prototypes::CPrototypeDatabase::CreateInstance().Load("data/prototypes/") &&
                 LoadEffects("data/prototypes/effects.xml");
        CSkillFactory::Install();
        static_cast<void>(CSkillTable::CreateInstance().Load());
        CKorvathTestAccess::MakeGameServices(m_application);
        m_views = std::make_unique<CViewServices>(&m_screen.Renderer(), 1920, 1080);
        CKorvathTestAccess::SetMissionId(m_application, 1);
        if (m_open) {
            Gui::GetGuiMediator()->ShowCampaignMenu(true, false, 1);
            DrawGui(false);
            Gui::GetGuiMediator()->ShowCampaignMenu(false, false, 0);
        }
        return m_open;
    }
    ~CLoadingApplication()
    {
        if (m_open) {
            m_application.Shutdown();
            m_views.reset();
            ClearEffects();
        }
    }

    // The task, the main thread's part and the first frame; false when the
    // level did not load.
    bool LoadAndDrawFirstFrame()
    {
        // The loading state draws its menu while the task runs.
        Gui::GetGuiMediator()->ShowLoadingMenu(true);
        DrawGui(true);
        CKorvathTestAccess::BuildGame(m_application);
        CGameWorld* world = CGameWorld::GetInstance();
        if (world == nullptr || world->GetLevel() == nullptr) {
            return false;
        }
        Rendering::CRenderer& renderer = m_screen.Renderer();
        world->Update(40, CKorvathTestAccess::Settings(m_application)->showMissionTargets);
        renderer.SetCamera(&CKorvathTestAccess::WorldCamera(m_application));
        renderer.ApplyCamera();
        renderer.Clear();
        world->GetLevel()->Render(renderer);
        renderer.ClearDepth();
        DrawGuiPass(false);
        return true;
    }

    void Leave() { CKorvathTestAccess::LeaveGame(m_application); }

private:
    // A frame of the GUI alone: every open window, or only the loading menu.
    void DrawGui(bool loadingMenu)
    {
        m_screen.Renderer().Clear();
        DrawGuiPass(loadingMenu);
    }
    void DrawGuiPass(bool loadingMenu)
    {
        Rendering::CRenderer& renderer = m_screen.Renderer();
        renderer.SetCamera(&CKorvathTestAccess::GuiCamera(m_application));
        renderer.ApplyCamera();
        if (loadingMenu) {
            RenderGuiLoadingMenu();
        } else {
            RenderGui();
        }
        CRenderList list;
        list.Build(GetGuiState().drawHelper->GetRootNode());
        renderer.DrawRenderList(list);
        glFinish();
        renderer.SwapBuffers();
    }

    CBenchScreen m_screen;
    char m_program[8] = "korvath";
    char* m_argv[2] = {m_program, nullptr};
    std::vector<Application::SDisplayMode> m_modes{{1920, 1080, 32}};
    CKorvath m_application;
    std::unique_ptr<CViewServices> m_views;
    bool m_open = false;
};

void BM_MissionOneToFirstFrame(benchmark::State& state)
{
    CLoadingApplication application;
    if (!application.Open()) {
        state.SkipWithError("no GL context or no installation");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const bool loaded = application.LoadAndDrawFirstFrame();
        times.push_back(Milliseconds(Clock::now() - start));
        state.PauseTiming();
        application.Leave();
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError("mission 1 did not load");
            return;
        }
    }
    // The first load is the player's: later ones find the pictures cached.
    const double cold = times.front();
    state.counters["cold_ms"] = cold;
    state.counters["p99_ms"] = CBenchScreen::P99(times);
    state.counters["ratio_to_floor"] = g_floorP99 > 0.0 ? cold / g_floorP99 : 0.0;
    state.counters["gate_300ms"] = cold < 300.0 ? 1 : 0;
    state.counters["gate_3x"] = g_floorP99 > 0.0 && cold <= 3.0 * g_floorP99 ? 1 : 0;
}
BENCHMARK(BM_MissionOneToFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
