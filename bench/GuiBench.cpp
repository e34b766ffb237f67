// The GUI toolkit at 1920x1080 through the GUI camera, on the gallery's
// main-menu-sized window (600 x 680, eight buttons with pictures and texts,
// two labels), each beside its floor:
//   BM_GuiOpenCold    open from the definition files (textures warm), then
//                     close with discard; floor BM_GuiOpenFloor reads the
//                     same files with fopen/getc as often as the reader
//                     opens them. Target: cold <= 3 x floor.
//   BM_GuiOpenCached  close into the cache and open again. Target: <= 1/20
//                     of a cold open.
//   BM_GuiFrame       RenderGui, the render list, the draw and glFinish;
//                     floor BM_GuiFrameFloor draws the same quads and texts
//                     placed once under one node. Target: <= 1.5 x floor,
//                     p99 < 16.7 ms.
#include "bench/CGuiGalleryScreen.h"
#include "engine/rendering/CNode.h"
#include "engine/rendering/CRenderList.h"
#include "engine/rendering/CRenderer.h"
#include "engine/rendering/quads/CColoredQuad.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "engine/rendering/text/CText.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/GuiToolkit.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/core/SGUIState.h"
#include "tests/gui/GalleryWindows.h"

#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace Rendering;

constexpr const char* MainMenu = "GWID_MENU_GALLERYMAIN";

// The screen and the toolkit every benchmark shares.
CGuiGalleryScreen* g_screen = nullptr;

bool StartScreen()
{
    if (g_screen) {
        return true;
    }
    GetGuiWindowCreators() = GuiTest::GalleryCreators();
    auto screen = std::make_unique<CGuiGalleryScreen>();
    if (!screen->Open()) {
        return false;
    }
    g_screen = screen.release();
    return true;
}

void StopScreen()
{
    delete g_screen;
    g_screen = nullptr;
}

class CFrameTimes {
public:
    void Start() { m_start = std::chrono::steady_clock::now(); }
    void Stop()
    {
        m_times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count());
    }
    void Report(benchmark::State& state)
    {
        if (!m_times.empty()) {
            state.counters["p99_ms"] = CBenchScreen::P99(m_times);
        }
    }

private:
    std::chrono::steady_clock::time_point m_start;
    std::vector<double> m_times;
};

GWID MainId()
{
    return GwidHash(MainMenu);
}

void BM_GuiOpenCold(benchmark::State& state)
{
    if (!StartScreen()) {
        state.SkipWithError("no GL context");
        return;
    }
    // Warm the textures and fonts once.
    (void)OpenGuiWindow(MainId(), MainMenu);
    CloseGuiWindow(MainId(), true);
    CFrameTimes times;
    for (auto _ : state) {
        times.Start();
        (void)OpenGuiWindow(MainId(), MainMenu);
        CloseGuiWindow(MainId(), true);
        times.Stop();
    }
    times.Report(state);
}

// How often one open of the main menu opens each definition file: three
// reads of the common lines per window, two more for a parent with
// children, one for a parent without.
struct SFileReads {
    const char* path;
    int opens;
};
constexpr SFileReads MainMenuReads[] = {
    {"ini/gui/NewMenues.txt", 3 + 2}, {"ini/gui/SimpleButtons.txt", 8 * 3}, {"ini/gui/LabelFields.txt", 2 * (3 + 1)}};

void BM_GuiOpenFloor(benchmark::State& state)
{
    if (!StartScreen()) {
        state.SkipWithError("no GL context");
        return;
    }
    CFrameTimes times;
    for (auto _ : state) {
        times.Start();
        long characters = 0;
        for (const SFileReads& file : MainMenuReads) {
            for (int i = 0; i < file.opens; ++i) {
                std::FILE* stream = std::fopen(file.path, "rb");
                if (!stream) {
                    continue;
                }
                for (int c = std::getc(stream); c != EOF; c = std::getc(stream)) {
                    ++characters;
                }
                std::fclose(stream);
            }
        }
        benchmark::DoNotOptimize(characters);
        times.Stop();
    }
    times.Report(state);
}

void BM_GuiOpenCached(benchmark::State& state)
{
    if (!StartScreen()) {
        state.SkipWithError("no GL context");
        return;
    }
    (void)OpenGuiWindow(MainId(), MainMenu);
    CFrameTimes times;
    for (auto _ : state) {
        times.Start();
        CloseGuiWindow(MainId(), false);
        (void)OpenGuiWindow(MainId(), MainMenu);
        times.Stop();
    }
    CloseGuiWindow(MainId(), true);
    times.Report(state);
}

void DrawFrame(CNode* root, CRenderList& list)
{
    g_screen->Renderer().ApplyCamera();
    g_screen->Renderer().Clear();
    list.Build(root);
    g_screen->Renderer().DrawRenderList(list);
    glFinish();
}

void BM_GuiFrame(benchmark::State& state)
{
    if (!StartScreen()) {
        state.SkipWithError("no GL context");
        return;
    }
    (void)OpenGuiWindow(MainId(), MainMenu);
    CRenderList list;
    CFrameTimes times;
    for (auto _ : state) {
        times.Start();
        RenderGui();
        DrawFrame(GetGuiState().drawHelper->GetRootNode(), list);
        times.Stop();
    }
    state.counters["drawables"] = static_cast<double>(list.GetCount());
    CloseGuiWindow(MainId(), true);
    times.Report(state);
}

// A copy of what the window tree attaches, each at its place on screen.
CNode* CopyPlaced(CRenderableBase* drawable)
{
    CRenderer* renderer = &g_screen->Renderer();
    CNode* copy = nullptr;
    if (auto* picture = dynamic_cast<CTexturedQuad*>(drawable)) {
        auto* quad = new CTexturedQuad(picture->GetTexture(), renderer, {0.0f, 0.0f}, picture->GetGrid(), false, true,
                                       picture->GetFrameSize());
        quad->SetWidth(picture->GetWidth());
        quad->SetHeight(picture->GetHeight());
        quad->SetFrame(picture->GetFrame());
        copy = quad;
    } else if (auto* plain = dynamic_cast<CColoredQuad*>(drawable)) {
        auto* quad = new CColoredQuad(renderer, plain->GetWidth(), plain->GetHeight(), {0.0f, 0.0f}, false);
        quad->SetColor(plain->GetColor());
        copy = quad;
    } else if (auto* text = dynamic_cast<CText*>(drawable)) {
        auto* line =
            new CText(text->GetText(), text->GetFont(), text->GetColor(), CText::AlignLeft, CText::AlignTop, renderer);
        line->BuildGeometry();
        copy = line;
    }
    if (copy) {
        copy->GetLocalTransform()->SetTranslation(drawable->GetWorldTransform()->translation);
    }
    return copy;
}

void BM_GuiFrameFloor(benchmark::State& state)
{
    if (!StartScreen()) {
        state.SkipWithError("no GL context");
        return;
    }
    (void)OpenGuiWindow(MainId(), MainMenu);
    RenderGui();
    CRenderList list;
    list.Build(GetGuiState().drawHelper->GetRootNode());
    CNode root;
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        if (CNode* copy = CopyPlaced(list.Get(i))) {
            root.AddChild(copy, true);
        }
    }
    CloseGuiWindow(MainId(), true);
    CFrameTimes times;
    for (auto _ : state) {
        times.Start();
        DrawFrame(&root, list);
        times.Stop();
    }
    state.counters["drawables"] = static_cast<double>(list.GetCount());
    times.Report(state);
}

BENCHMARK(BM_GuiOpenCold)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_GuiOpenFloor)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_GuiOpenCached)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_GuiFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GuiFrameFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("KV_HEADLESS", "1", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopScreen();
    return 0;
}
