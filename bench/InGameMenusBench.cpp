// The in-game menus' hot paths: the fight log's rows over 500 attacks, and
// the save menu's page over a folder of 1000 saves beside a bare listing of
// the same folder. Counters: p99_ms per benchmark, ratio_to_floor for the list.
#include "app/CSaveLoadMenu.h"
#include "app/FightLogRows.h"
#include "game/world/SFightLogEntry.h"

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

} // namespace

BENCHMARK_MAIN();
