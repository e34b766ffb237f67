// A frame of the main menu at 1920x1080 over no map, as state 3 draws it:
// the GUI pass through the real toolkit, the installation's definitions and
// the German texts, then glFinish and the swap. A GUI-only frame, so the gate
// is p99 below 16.7 ms (counter gate_16_7ms); beside it the floor of a clear
// and swap alone.
#include "app/CGuiMediator.h"
#include "app/Cameras.h"
#include "engine/localization/CLocalizationManager.h"
#include "engine/os/gl/GlAttributes.h"
#include "engine/os/window/CWindow.h"
#include "engine/os/window/Video.h"
#include "engine/rendering/CCamera.h"
#include "engine/rendering/CRenderList.h"
#include "engine/rendering/CRenderer.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/GuiToolkit.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/GuiWidgetClasses.h"

#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace Korvath::Game::Gui;

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr double FrameBudgetMs = 16.7;

Os::LRESULT Ignore(Os::HWND, Os::UINT, Os::WPARAM, Os::LPARAM)
{
    return 0;
}

// The window, the renderer at the GUI camera and the toolkit with the
// mediator; Open is false without a GL context or the GUI definitions.
class CMenuScreen {
public:
    bool Open()
    {
        std::filesystem::current_path(KV_GAME_DIR);
        if (!Os::StartVideo()) {
            return false;
        }
        Os::SDisplayConfig config;
        config.verticalSync = false;
        Os::SetGlAttributes(config);
        m_window = Os::CWindow::Create({L"bench", Width, Height}, Ignore);
        m_renderer = std::make_unique<Rendering::CRenderer>();
        if (!m_window || !m_renderer->Init(config, m_window.get())) {
            return false;
        }
        Cameras::SetupGui(m_camera, Width, Height);
        m_renderer->SetCamera(&m_camera);
        Localization::CLocalizationManager::GetInstance().Init("de");
        Localization::CLocalizationManager::GetInstance().LoadTexts("loka.txt");
        RegisterGuiWidgetClasses();
        m_gui = InitGui(m_window.get(), m_renderer.get(), "Arial", "./ini/gui.ini");
        if (!m_gui) {
            return false;
        }
        CreateGuiMediator(&m_camera);
        return true;
    }
    ~CMenuScreen()
    {
        if (m_gui) {
            DestroyGuiMediator();
            static_cast<void>(ShutdownGui());
        }
        if (m_renderer) {
            static_cast<void>(m_renderer->Release());
        }
    }

    Rendering::CRenderer& Renderer() { return *m_renderer; }

private:
    std::unique_ptr<Os::CWindow> m_window;
    std::unique_ptr<Rendering::CRenderer> m_renderer;
    CCamera m_camera;
    bool m_gui = false;
};

void TimeFrames(benchmark::State& state, CMenuScreen& screen, const std::function<void()>& draw)
{
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        screen.Renderer().ApplyCamera();
        screen.Renderer().Clear();
        draw();
        glFinish();
        screen.Renderer().SwapBuffers();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    const double p99 = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["p99_ms"] = p99;
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["gate_16_7ms"] = p99 < FrameBudgetMs ? 1 : 0;
}

void BM_MainMenuFrame(benchmark::State& state)
{
    CMenuScreen screen;
    if (!screen.Open()) {
        state.SkipWithError("no GL context or no GUI definitions");
        return;
    }
    GetGuiMediator()->ShowMainMenu(true);
    GetGuiMediator()->SetVersionLabel(4);
    TimeFrames(state, screen, [&screen] {
        RenderGui();
        CRenderList list;
        list.Build(GetGuiState().drawHelper->GetRootNode());
        screen.Renderer().DrawRenderList(list);
    });
}
BENCHMARK(BM_MainMenuFrame)->Iterations(400)->Unit(benchmark::kMillisecond);

void BM_ClearAndSwapFloor(benchmark::State& state)
{
    CMenuScreen screen;
    if (!screen.Open()) {
        state.SkipWithError("no GL context or no GUI definitions");
        return;
    }
    TimeFrames(state, screen, [] {});
}
BENCHMARK(BM_ClearAndSwapFloor)->Iterations(400)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
