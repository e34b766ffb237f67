// Frames of the widget gallery at 1920x1080: the gallery with a 50-row list,
// a 12-row table and a filled tooltip through RenderGui, against the floor
// of drawing the same quads and texts through the renderer directly; plus
// filling a tooltip of 32 rows and wrapping a label of 4095 bytes.
// Counters: p99_ms, allocs_per_frame (steady frames), ratio_to_floor.
#include "engine/os/gl/GlAttributes.h"
#include "engine/os/window/CWindow.h"
#include "engine/os/window/Video.h"
#include "engine/rendering/CCamera.h"
#include "engine/rendering/CNode.h"
#include "engine/rendering/CRenderList.h"
#include "engine/rendering/CRenderer.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/GuiFonts.h"
#include "gui/core/GuiToolkit.h"
#include "gui/core/GuiTooltip.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/CFontMeasure.h"
#include "gui/widgets/labels/LabelText.h"
#include "gui/widgets/windows/CGUITooltipMenuWindow.h"
#include "tests/gui/gallery/GalleryScene.h"

#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

namespace {

std::atomic<long long> allocations{0};

} // namespace

// Every allocation of the program is counted, so steady frames can show none.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
double floorMeanMs = 0.0; // from BM_GalleryFloor, registered first

Os::LRESULT Ignore(Os::HWND, Os::UINT, Os::WPARAM, Os::LPARAM)
{
    return 0;
}

// The window, the renderer, the GUI camera and the toolkit over the
// gallery's definition files.
class CGalleryContext {
public:
    bool Start()
    {
        if (!Os::StartVideo()) {
            return false;
        }
        Os::SDisplayConfig config;
        config.width = Width;
        config.height = Height;
        config.verticalSync = false;
        Os::SetGlAttributes(config);
        m_window = Os::CWindow::Create({L"bench", Width, Height}, Ignore);
        m_renderer = std::make_unique<Rendering::CRenderer>();
        if (!m_window || !m_renderer->Init(config, m_window.get())) {
            return false;
        }
        std::filesystem::current_path(std::filesystem::path(KV_GAME_DIR) / ".." / "tests" / "gui_gallery");
        CViewVolume volume{0.0f, static_cast<float>(Width), 0.0f, static_cast<float>(Height), 0.1f, 1001.0f};
        m_camera.SetPerspective(false);
        m_camera.SetViewVolume(volume);
        m_camera.SetAxes({0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
        m_camera.SetPosition({0.0f, static_cast<float>(Height), 0.0f});
        m_renderer->SetCamera(&m_camera);
        (void)InitGui(m_window.get(), m_renderer.get(), "Arial", KV_GAME_DIR "/ini/gui.ini");
        return true;
    }

    ~CGalleryContext()
    {
        (void)ShutdownGui();
        if (m_renderer) {
            static_cast<void>(m_renderer->Release());
        }
    }

    void Draw(Rendering::CNode* root)
    {
        m_renderer->ApplyCamera();
        m_renderer->Clear();
        m_list.Build(root);
        m_renderer->DrawRenderList(m_list);
        glFinish();
        m_renderer->SwapBuffers();
    }

private:
    std::unique_ptr<Os::CWindow> m_window;
    std::unique_ptr<Rendering::CRenderer> m_renderer;
    CCamera m_camera;
    CRenderList m_list;
};

STooltipRow TooltipRow(int number, int layout)
{
    STooltipRow row;
    row.element = GwidHash(("GWID_LABELFIELD_GENERIC" + std::to_string(1 + number % 16)).c_str());
    row.text = "Zeile " + std::to_string(number) + ": Treibstoff 80, Munition 12";
    row.layout = layout;
    return row;
}

STooltipContent TooltipContent(int rows)
{
    STooltipContent content;
    content.x = 1500;
    content.y = 600;
    for (int i = 0; i < rows; ++i) {
        content.rows.push_back(TooltipRow(i, i % 3 == 2 ? 3 : 0));
    }
    return content;
}

void OpenScene()
{
    WidgetGallery::OpenGallery(50, 12);
    OpenGuiTooltip(GwidHash("GWID_MENU_TOOLTIPSBUYMENU"), "GWID_MENU_TOOLTIPSBUYMENU", TooltipContent(10));
    if (CGUIBasicWindow* tooltip = FindGuiWindow(GwidHash("GWID_MENU_TOOLTIPSBUYMENU"))) {
        tooltip->SetVisible(true);
    }
}

struct SFrameTimes {
    std::vector<double> ms;
    double Mean() const
    {
        double total = 0.0;
        for (double frame : ms) {
            total += frame;
        }
        return ms.empty() ? 0.0 : total / static_cast<double>(ms.size());
    }
    double P99()
    {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
};

void GuiFrame(CGalleryContext& context)
{
    SetGuiFrameTime(16);
    (void)UpdateGui();
    RenderGui();
    context.Draw(GetGuiState().drawHelper->GetRootNode());
}

void BM_GalleryFloor(benchmark::State& state)
{
    CGalleryContext context;
    if (!context.Start()) {
        state.SkipWithError("no GL context");
        return;
    }
    OpenScene();
    RenderGui(); // the drawables of one frame, drawn again and again
    context.Draw(GetGuiState().drawHelper->GetRootNode());
    SFrameTimes times;
    times.ms.reserve(100000);
    long long frames = 0;
    const long long before = allocations.load();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        context.Draw(GetGuiState().drawHelper->GetRootNode());
        times.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        ++frames;
    }
    const long long allocated = allocations.load() - before;
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
    floorMeanMs = times.Mean();
    state.counters["mean_ms"] = floorMeanMs;
    state.counters["p99_ms"] = times.P99();
}

void BM_GalleryFrame(benchmark::State& state)
{
    CGalleryContext context;
    if (!context.Start()) {
        state.SkipWithError("no GL context");
        return;
    }
    OpenScene();
    for (int warm = 0; warm < 10; ++warm) {
        GuiFrame(context);
    }
    SFrameTimes times;
    times.ms.reserve(100000);
    long long frames = 0;
    const long long before = allocations.load();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        GuiFrame(context);
        times.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        ++frames;
    }
    const long long allocated = allocations.load() - before;
    const double mean = times.Mean();
    state.counters["mean_ms"] = mean;
    state.counters["p99_ms"] = times.P99();
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
    state.counters["ratio_to_floor"] = floorMeanMs > 0.0 ? mean / floorMeanMs : 0.0;
}

void BM_TooltipFill(benchmark::State& state)
{
    CGalleryContext context;
    if (!context.Start()) {
        state.SkipWithError("no GL context");
        return;
    }
    (void)OpenGuiWindow(GwidHash("GWID_MENU_TOOLTIPSBUYMENU"), "GWID_MENU_TOOLTIPSBUYMENU");
    auto* tooltip = dynamic_cast<CGUITooltipMenuWindow*>(FindGuiWindow(GwidHash("GWID_MENU_TOOLTIPSBUYMENU")));
    const STooltipContent content = TooltipContent(32);
    SFrameTimes times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        tooltip->SetContent(content);
        times.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["p99_ms"] = times.P99();
}

void BM_LabelWrap(benchmark::State& state)
{
    CGalleryContext context;
    if (!context.Start()) {
        state.SkipWithError("no GL context");
        return;
    }
    const Widgets::CFontMeasure measure(FindGuiFont(SGUIFontDescription{}));
    std::string text;
    while (text.size() < 4095) {
        text += "Nachschub ";
    }
    text.resize(4095);
    SFrameTimes times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Widgets::WrapLabelText(text, 300, measure));
        times.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["p99_ms"] = times.P99();
}

BENCHMARK(BM_GalleryFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TooltipFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelWrap)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
