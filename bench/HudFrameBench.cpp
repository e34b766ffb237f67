// The in-game frame of mission 1 at 1920x1080 with the HUD open (the
// controller, the minimap, the unit panel, the switch-units panel and a map
// tooltip) against the same frame with every GUI
// window hidden, in alternating blocks of the same run so that the load of
// the machine falls on both alike. Counters: hud_p99_ms, bare_p99_ms and
// ratio, with the gates hud below 16.7 ms and ratio at most 1.5, and the
// medians beside them.
#include "app/CGuiMediator.h"
#include "bench/CBenchGame.h"
#include "gui/core/CGUIBasicWindow.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGameWorld.h"
#include "gui/core/SGUIState.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int Blocks = 10;
constexpr int FramesPerBlock = 30;
constexpr double TooltipDelayMs = 2000.0;

void ShowGui(bool show)
{
    for (CGUIBasicWindow* window : GetGuiState().openWindows) {
        window->SetVisible(show);
    }
}

// Beside the controller and the minimap of the game's start: the human's
// first stack in the unit panel and under a map tooltip, and the
// switch-units panel.
void OpenHud()
{
    Korvath::Game::Gui::CGuiMediator& gui = *Korvath::Game::Gui::GetGuiMediator();
    Korvath::Game::CGameWorld* world = Korvath::Game::CGameWorld::GetInstance();
    std::vector<Korvath::Game::CUnitCommander*> stacks;
    world->GetUnits(world->GetViewingPlayer(), stacks);
    if (!stacks.empty()) {
        gui.ShowUnitPanel(stacks.front());
        gui.ShowMapTooltip(world->GetLevel(), stacks.front()->GetMapTile(), true);
    }
    gui.ShowSwitchUnits(true);
}

void BM_HudAgainstBareMap(benchmark::State& state)
{
    CBenchGame game;
    if (const std::string error = game.Open("kv_bench_hud_frame"); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    OpenHud();
    // The first frames build the GUI's texts and the map's caches, and the
    // map tooltip opens after its delay.
    double warmUp = 0.0;
    while (warmUp < TooltipDelayMs + 500.0) {
        warmUp += game.TimedFrame();
    }
    // The HUD's top-level windows, to see that they all opened.
    state.counters["windows"] = static_cast<double>(GetGuiState().openWindows.size());
    std::vector<double> hud;
    std::vector<double> bare;
    for (auto _ : state) {
        for (int block = 0; block < Blocks; ++block) {
            const bool withGui = block % 2 == 0;
            ShowGui(withGui);
            std::vector<double>& times = withGui ? hud : bare;
            for (int i = 0; i < FramesPerBlock; ++i) {
                times.push_back(game.TimedFrame());
            }
        }
    }
    ShowGui(true);
    std::sort(hud.begin(), hud.end());
    std::sort(bare.begin(), bare.end());
    state.counters["hud_p50_ms"] = hud[hud.size() / 2];
    state.counters["bare_p50_ms"] = bare[bare.size() / 2];
    const double hudP99 = CBenchScreen::P99(hud);
    const double bareP99 = CBenchScreen::P99(bare);
    const double ratio = bareP99 > 0.0 ? hudP99 / bareP99 : 0.0;
    state.counters["hud_p99_ms"] = hudP99;
    state.counters["bare_p99_ms"] = bareP99;
    state.counters["ratio"] = ratio;
    state.counters["gate_16_7ms"] = hudP99 < 16.7 ? 1 : 0;
    state.counters["gate_ratio"] = ratio <= 1.5 ? 1 : 0;
}
BENCHMARK(BM_HudAgainstBareMap)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
