// Frames of the widget gallery at 1920x1080: the gallery with a 50-row list,
// a 12-row table and a filled tooltip through RenderGui, against the floor
// of drawing the same quads and texts through the renderer directly; plus
// filling a tooltip of 32 rows and wrapping a label of 4095 bytes.
// Counters: p99_ms, allocs_per_frame (steady frames), ratio_to_floor.
#include "bench/CGuiGalleryScreen.h"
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

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

// Running total for the whole process; benchmarks read it before and after their loop and use the
// difference.
std::atomic<long long> allocations{0};

} // namespace

// Every allocation of the program is counted, so steady frames can show none.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    // Relaxed order is enough because only the sum matters and no other data is published through
    // this counter.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failed allocation here, so a request for
    // zero bytes asks for one.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// Memory from the operator new above comes from malloc, so both delete forms must hand it to free.
[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

double floorMeanMs = 0.0; // from BM_GalleryFloor, registered first

// The gallery's screen and one render list for its frames.
class CGalleryContext {
public:
    bool Start() { return m_screen.Open(); }

    void Draw(Rendering::CNode* root)
    {
        m_screen.Renderer().ApplyCamera();
        m_screen.Renderer().Clear();
        m_list.Build(root);
        m_screen.Renderer().DrawRenderList(m_list);
        // Waits until the GPU has finished, so the time taken around Draw includes the drawing
        // itself and not just the queuing of commands.
        glFinish();
        m_screen.Renderer().SwapBuffers();
    }

private:
    CGuiGalleryScreen m_screen;
    CRenderList m_list;
};

STooltipRow TooltipRow(int number, int layout)
{
    STooltipRow row;
    // Element names cycle through the suffixes 1 to 16: row 0 gets 1, row 15 gets 16 and row 16
    // gets 1 again, so a 32-row tooltip uses each name twice.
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
        // Every third row gets layout 3, the rest 0: with 10 rows these are rows 2, 5 and 8.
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

// P99 sorts the samples in place, so frame order is lost after it; Mean does not depend on the
// order.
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
    double P99() { return CBenchScreen::P99(ms); }
};

void GuiFrame(CGalleryContext& context)
{
    // A fixed step instead of the measured time gives the toolkit the same elapsed time in each
    // frame, however fast the machine is.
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
    // Reserved before the counter is read, so storing samples does not show up as allocations per
    // frame. The room lasts for 100000 frames; beyond that, growth of the vector would be counted.
    times.ms.reserve(100000);
    long long frames = 0;
    const long long before = allocations.load();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Neither UpdateGui nor RenderGui runs here, so the loop measures only building the list,
        // drawing and swapping. BM_GalleryFrame adds the toolkit's own work to the same Draw.
        context.Draw(GetGuiState().drawHelper->GetRootNode());
        times.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        ++frames;
    }
    const long long allocated = allocations.load() - before;
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
    // The library may call this function several times with growing iteration counts; the last
    // call's mean is the one that stays for BM_GalleryFrame.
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
    // Ten untimed frames let first-use work and buffer growth happen before times and allocations
    // are counted.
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
    // Stays 0 when the floor has not run, for example when a filter selects only this benchmark. A
    // mean of 3 ms over a floor of 2 ms gives 1.5.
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
    // Built once outside the loop, so the timing covers SetContent and not the making of the row
    // strings.
    const STooltipContent content = TooltipContent(32);
    SFrameTimes times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        tooltip->SetContent(content);
        // The end time is taken before push_back stores the value, so growth of the vector stays
        // out of the sample.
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
    // The loop adds 10 bytes at a time and stops at 4100; the cut to 4095 leaves the last word as
    // "Nachs".
    text.resize(4095);
    SFrameTimes times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Keeps the compiler from dropping the call because its result is unused.
        benchmark::DoNotOptimize(Widgets::WrapLabelText(text, 300, measure));
        times.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["p99_ms"] = times.P99();
}

// Benchmarks run in the order of registration, so this line must stay ahead of BM_GalleryFrame,
// which divides by the mean stored here.
BENCHMARK(BM_GalleryFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TooltipFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelWrap)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
