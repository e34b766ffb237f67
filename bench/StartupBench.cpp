// Start-up: from spawning the game to its main menu (the state marker line
// that KV_E2E_MARKERS prints), splash screens skipped by an installation
// without data/splash.xml; beside it the floor, a bare 1920x1080 GL window
// through the engine's window layer up to its first swap. Counters: p99_ms
// of both, ratio_to_floor on the start-up. Run headless (offscreen driver).
#include "engine/os/gl/CGlContext.h"
#include "engine/os/gl/GlAttributes.h"
#include "engine/os/window/CWindow.h"
#include "engine/os/window/Video.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Takes the time of two start-ups, first a bare GL window inside this process, then the game as a
// child process. The window's result is left in g_floorP99, which the second benchmark divides by,
// so the order of registration matters. For the game, a temporary folder of links stands in for
// the installation, and StartToMainMenu reads the child's standard output through a pipe until the
// awaited line appears, then kills it.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration time)
{
    return std::chrono::duration<double, std::milli>(time).count();
}

// Works on a copy, so the caller's list keeps its order. For the 10 runs used here the index is
// 990 / 100 = 9, the slowest run.
double P99(std::vector<double> ms)
{
    if (ms.empty()) {
        return 0.0;
    }
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

// Stays 0 if the window benchmark did not run or failed; the ratio and the 12x gate then report 0.
double g_floorP99 = 0.0;

void BM_BareGlWindowFirstFrame(benchmark::State& state)
{
    std::vector<double> times;
    for (auto _ : state) {
        // Taken before the video starts, so its initialisation counts as part of the floor.
        const Clock::time_point start = Clock::now();
        if (!Os::StartVideo()) {
            state.SkipWithError("no video");
            return;
        }
        {
            Os::SetGlAttributes(Os::SDisplayConfig{});
            auto window = Os::CWindow::Create({L"Floor", 1920, 1080}, nullptr);
            Os::CGlContext context;
            if (!window || !context.Create(window->SdlWindow())) {
                state.SkipWithError("no GL window");
                return;
            }
            window->Show();
            context.SwapBuffers();
            times.push_back(Milliseconds(Clock::now() - start));
            (void)context.Release();
        }
        // Window and context ended with the block above. Stopping the video as well makes the next
        // pass start from nothing.
        Os::StopVideo();
    }
    g_floorP99 = P99(times);
    state.counters["p99_ms"] = g_floorP99;
}
BENCHMARK(BM_BareGlWindowFirstFrame)->Iterations(10)->Unit(benchmark::kMillisecond);

// The installation with every entry linked except data/splash.xml.
fs::path InstallationWithoutSplash()
{
    const fs::path game = KV_GAME_DIR;
    const fs::path copy = fs::temp_directory_path() / "kv_bench_startup_game";
    // Links left by an earlier run would make create_symlink throw.
    fs::remove_all(copy);
    fs::create_directories(copy / "data");
    for (const auto& entry : fs::directory_iterator(game)) {
        // The data folder is made as a real one so that a single entry can be left out; everything
        // else is linked whole.
        if (entry.path().filename() != "data") {
            fs::create_symlink(entry.path(), copy / entry.path().filename());
        }
    }
    for (const auto& entry : fs::directory_iterator(game / "data")) {
        if (entry.path().filename() != "splash.xml") {
            fs::create_symlink(entry.path(), copy / "data" / entry.path().filename());
        }
    }
    return copy;
}

// Milliseconds from the spawn to the line "state 3", or a negative value.
double StartToMainMenu(const fs::path& folder, const fs::path& documents)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1.0;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Set in this process, because the child receives its environment through environ. This must
    // happen before the spawn.
    setenv("KV_E2E_MARKERS", "1", 1);
    setenv("KV_SEED", "1", 1);
    setenv("KV_DOCUMENTS_DIR", documents.c_str(), 1);
    std::string program = KV_GAME_DIR "/../korvath";
    char* argv[] = {program.data(), nullptr};
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copy of the write end. If this one stayed open, fgets would wait
    // forever after a child that ended without the line, instead of seeing the end of output.
    close(pipeEnds[1]);
    double result = -1.0;
    if (spawned == 0) {
        FILE* output = fdopen(pipeEnds[0], "r");
        char line[256];
        while (output && std::fgets(line, sizeof line, output)) {
            // Compares the whole line with its line break, so "state 30" does not match. If the
            // output ends first, the result stays -1.
            if (std::string(line) == "state 3\n") {
                result = Milliseconds(Clock::now() - start);
                break;
            }
        }
        kill(child, SIGKILL);
        int status = 0;
        // Collects the killed child, so it is gone before the next run starts and leaves no
        // zombie.
        waitpid(child, &status, 0);
        if (output) {
            std::fclose(output);
        }
    } else {
        // Without a child no stream has taken over the read end, so it is closed directly.
        close(pipeEnds[0]);
    }
    return result;
}

void BM_StartToMainMenu(benchmark::State& state)
{
    if (!fs::exists(KV_GAME_DIR "/../korvath")) {
        state.SkipWithError("build the korvath target first");
        return;
    }
    const fs::path folder = InstallationWithoutSplash();
    const fs::path documents = fs::temp_directory_path() / "kv_bench_startup_documents";
    std::vector<double> times;
    for (auto _ : state) {
        const double ms = StartToMainMenu(folder, documents);
        if (ms < 0.0) {
            state.SkipWithError("the game did not reach the main menu");
            return;
        }
        times.push_back(ms);
    }
    const double p99 = P99(times);
    state.counters["p99_ms"] = p99;
    state.counters["ratio_to_floor"] = g_floorP99 > 0.0 ? p99 / g_floorP99 : 0.0;
    state.counters["gate_1s"] = p99 < 1000.0 ? 1 : 0;
    // With a floor of 50 ms the limit is 600 ms.
    state.counters["gate_12x"] = g_floorP99 > 0.0 && p99 <= 12.0 * g_floorP99 ? 1 : 0;
    // Removes the links themselves, not the files they point to.
    fs::remove_all(folder);
}
BENCHMARK(BM_StartToMainMenu)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
