// A frame of the main menu at 1920x1080 over no map, as state 3 draws it:
// the GUI pass through the real toolkit, the installation's definitions and
// the German texts, then glFinish and the swap. A GUI-only frame, so the gate
// is p99 below 16.7 ms (counter gate_16_7ms); beside it the floor of a clear
// and swap alone.
#include "app/CGuiMediator.h"
#include "app/Cameras.h"
#include "bench/CBenchScreen.h"
#include "engine/localization/CLocalizationManager.h"
#include "engine/rendering/CCamera.h"
#include "engine/rendering/CRenderList.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/GuiToolkit.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/GuiWidgetClasses.h"

#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <chrono>
#include <functional>
#include <vector>

namespace {

using namespace Korvath::Game::Gui;

constexpr double FrameBudgetMs = 16.7;

// The screen with the toolkit and the mediator; Open is false without a GL
// context or the GUI definitions.
class CMenuScreen : public CBenchScreen {
public:
    bool Open()
    {
        if (!CBenchScreen::Open()) {
            return false;
        }
        Cameras::SetupGui(m_camera, Width, Height);
        Renderer().SetCamera(&m_camera);
        Localization::CLocalizationManager::GetInstance().Init("de");
        Localization::CLocalizationManager::GetInstance().LoadTexts("loka.txt");
        RegisterGuiWidgetClasses();
        m_gui = InitGui(Window(), &Renderer(), "Arial", "./ini/gui.ini");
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
    }

private:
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
    const double p99 = CBenchScreen::P99(frames);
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
