// The in-game menus' hot paths: the fight log's rows over 500 attacks, the
// save menu's page over a folder of 1000 saves beside a bare listing of the
// same folder, and the frame of mission 1 at 1920x1080 with the buy menu and
// a full fight log open beside the same frame without them (alternating
// blocks of one run, so the machine's load falls on both alike). Counters:
// p99_ms per benchmark, ratio_to_floor for the list and the frame.
#include "app/CGuiMediator.h"
#include "app/CSaveLoadMenu.h"
#include "app/FightLogRows.h"
#include "app/GuiWidgetNames.h"
#include "bench/CBenchGame.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGameWorld.h"
#include "game/world/SFightLogEntry.h"
#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/GuiWindowStack.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;
namespace fs = std::filesystem;

class CBenchLooks final : public IFightLogLooks {
public:
    std::string Text(const std::string& key) const override { return key; }
    std::string UnitName(const Korvath::Prototypes::CPrototypeUnit*) const override { return "Einheit"; }
    uint32_t StyleColour(const std::string&, const CPlayer*) const override { return 0xFFFFFFFFu; }
};

// Milliseconds of each iteration, for the p99 counter.
class CTimes {
public:
    void Add(std::chrono::steady_clock::duration time)
    {
        m_ms.push_back(std::chrono::duration<double, std::milli>(time).count());
    }
    double P99()
    {
        if (m_ms.empty()) {
            return 0.0;
        }
        std::sort(m_ms.begin(), m_ms.end());
        return m_ms[std::min(m_ms.size() - 1, m_ms.size() * 99 / 100)];
    }

private:
    std::vector<double> m_ms;
};

void BM_FightLogRefresh500(benchmark::State& state)
{
    std::vector<SFightLogEntry> log(500);
    for (std::size_t i = 0; i < log.size(); ++i) {
        log[i].attackerId = static_cast<int>(i) + 1;
        log[i].details = {{"heavy", nullptr, nullptr, 25, SFightLogDetail::Hit},
                          {"", nullptr, nullptr, -1, SFightLogDetail::Missed}};
    }
    const CBenchLooks looks;
    CTimes times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(BuildFightLogView(log, 250, 0, true, looks));
        times.Add(std::chrono::steady_clock::now() - start);
    }
    state.counters["p99_ms"] = times.P99();
}
BENCHMARK(BM_FightLogRefresh500);

// A folder of 1000 saves, made once.
const std::string& SaveFolder()
{
    static const std::string folder = [] {
        const fs::path path = fs::temp_directory_path() / "kv_bench_saves";
        fs::create_directories(path);
        for (int i = 0; i < 1000; ++i) {
            std::ofstream(path / ("Mission-01-01-2009-00-00-" + std::to_string(i) + ".sav")) << "save";
        }
        return path.string();
    }();
    return folder;
}

double g_floorMs = 0.0;

void BM_SaveListFloor1000(benchmark::State& state)
{
    CTimes times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::size_t files = 0;
        // One status query per entry, as any listing that sorts by creation
        // time needs.
        for (const fs::directory_entry& entry : fs::directory_iterator(SaveFolder())) {
            files += fs::is_regular_file(entry.status()) ? 1 : 0;
        }
        benchmark::DoNotOptimize(files);
        times.Add(std::chrono::steady_clock::now() - start);
    }
    g_floorMs = times.P99();
    state.counters["p99_ms"] = g_floorMs;
}
BENCHMARK(BM_SaveListFloor1000);

void BM_SaveListFill1000(benchmark::State& state)
{
    Korvath::App::CSaveLoadMenu menu(SaveFolder());
    menu.Open(true, {});
    CTimes times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(menu.Fill());
        times.Add(std::chrono::steady_clock::now() - start);
    }
    const double p99 = times.P99();
    state.counters["p99_ms"] = p99;
    state.counters["ratio_to_floor"] = g_floorMs > 0.0 ? p99 / g_floorMs : 0.0;
}
BENCHMARK(BM_SaveListFill1000);

// The barracks of the first mission chosen, as a click on it does, and the
// fight log filled with attacks of the first unit types.
bool OpenBuyMenuAndFightLog()
{
    CGuiMediator& gui = *GetGuiMediator();
    CGameWorld& world = *CGameWorld::GetInstance();
    std::vector<CUnitCommander*> stacks;
    world.GetUnits(world.GetViewingPlayer(), stacks);
    const auto barracks = std::find_if(stacks.begin(), stacks.end(), [&world](const CUnitCommander* stack) {
        return stack->GetPrototype() && world.IsBuyingPlace(stack->GetPrototype()->GetName());
    });
    if (barracks == stacks.end()) {
        return false;
    }
    gui.ShowStackMenus(*barracks);
    const auto& database = *Korvath::Prototypes::CPrototypeDatabase::GetInstance();
    for (int e = 0; e < 20; ++e) {
        SFightLogEntry entry;
        entry.attackerId = e + 1;
        entry.attacker = database.GetUnitPrototype(0);
        entry.target = database.GetUnitPrototype(1);
        entry.details = {{"heavy", world.GetViewingPlayer(), entry.attacker, 25, SFightLogDetail::Hit},
                         {"", nullptr, entry.target, -1, SFightLogDetail::MemberDestroyed}};
        world.GetFightLog().push_back(std::move(entry));
    }
    gui.RefreshFightLog(20);
    return true;
}

void ShowMenus(bool show)
{
    for (const GWID menu : {GWID_MENU_BUYMENU, GWID_MENU_TOOLTIPSFIGHTLOG, GWID_MENU_HIDEFIGHTLOG}) {
        if (CGUIBasicWindow* window = FindGuiWindow(menu)) {
            window->SetVisible(show);
        }
    }
}

void BM_FrameBuyAndFightLog(benchmark::State& state)
{
    constexpr int Blocks = 10;
    constexpr int FramesPerBlock = 30;
    CBenchGame game;
    if (const std::string error = game.Open("kv_bench_ingame_menus"); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!OpenBuyMenuAndFightLog()) {
        state.SkipWithError("the first mission has no barracks");
        return;
    }
    for (int i = 0; i < 30; ++i) {
        static_cast<void>(game.TimedFrame());
    }
    std::vector<double> menus;
    std::vector<double> bare;
    for (auto _ : state) {
        for (int block = 0; block < Blocks; ++block) {
            const bool open = block % 2 == 0;
            ShowMenus(open);
            std::vector<double>& times = open ? menus : bare;
            for (int i = 0; i < FramesPerBlock; ++i) {
                times.push_back(game.TimedFrame());
            }
        }
    }
    ShowMenus(true);
    const double p99 = CBenchScreen::P99(menus);
    const double bareP99 = CBenchScreen::P99(bare);
    state.counters["p99_ms"] = p99;
    state.counters["bare_p99_ms"] = bareP99;
    state.counters["ratio_to_floor"] = bareP99 > 0.0 ? p99 / bareP99 : 0.0;
}
BENCHMARK(BM_FrameBuyAndFightLog)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
