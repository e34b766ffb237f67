// Frames of a scene like the in-game map at 1920x1080: a big picture in
// tiles, an overlay of fog cells in one buffer, 100 unit sprites with texts.
// Reports frames per second and the 99th-percentile frame time.
#include "engine/os/gl/GlAttributes.h"
#include "engine/os/window/CWindow.h"
#include "engine/os/window/Video.h"
#include "engine/rendering/CCamera.h"
#include "engine/rendering/CRenderList.h"
#include "engine/rendering/CRenderer.h"
#include "engine/rendering/effects/CBaseEffect.h"
#include "engine/rendering/effects/CEffectParameter.h"
#include "engine/rendering/images/CImage.h"
#include "engine/rendering/quads/CBigQuad.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "engine/rendering/resources/CIndexBuffer.h"
#include "engine/rendering/resources/CVertexBuffer.h"
#include "engine/rendering/text/CText.h"

#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Rendering;

// Draws an artificial map scene in a real window and times each frame from applying the camera to
// the end of the buffer swap. BM_MapFrame sets up video, window, renderer and camera in that
// order, and BuildScene then hangs the layers picked by a bit mask under one root node. Each
// iteration rebuilds the render list from that tree and draws it, so walking the nodes is part of
// the cost. Positions are in pixels, and z rises from 1 for the overlay to 2 for sprites and 3 for
// texts. The scene has to be gone before the renderer is released.
constexpr int Width = 1920;
constexpr int Height = 1080;

Os::LRESULT Ignore(Os::HWND, Os::UINT, Os::WPARAM, Os::LPARAM)
{
    return 0;
}

// Fills rows of pixels with a colour pattern that wraps at 256, so x = 40 gives 280 and is stored
// as 24. Three colour bytes are written for each pixel, so channels must be at least 3. The disc
// flag matters only with 4 channels, where the fourth is alpha.
std::unique_ptr<std::uint8_t[]> Pattern(int width, int height, int channels, bool disc)
{
    auto pixels = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(width * height * channels));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * channels;
            p[0] = static_cast<std::uint8_t>(x * 7);
            p[1] = static_cast<std::uint8_t>(y * 5);
            p[2] = static_cast<std::uint8_t>((x ^ y) & 0xFF);
            if (channels == 4) {
                const float d = std::hypot(x - width / 2.0f, y - height / 2.0f) / (width / 2.0f);
                // Here d is the distance from the centre in half widths. Alpha stays at 255 up to
                // about d = 0.5, is 128 at d = 0.75 and reaches 0 at d = 1. The clamp keeps the
                // value within a byte on both sides.
                p[3] = static_cast<std::uint8_t>(disc ? std::clamp((1.0f - d) * 512.0f, 0.0f, 255.0f) : 255.0f);
            }
        }
    }
    return pixels;
}

// Bits that can be combined: 7 is 1 + 2 + 4. The value 0 builds an empty scene and so shows what
// clearing, finishing and swapping cost alone.
enum : int {
    LayerPicture = 1,
    LayerOverlay = 2,
    LayerUnits = 4,
    LayerAll = 7
};

// The map picture: 3000 x 2000 pixels in tiles of at most 1024.
void BuildPicture(CRenderer& renderer, CNode& root)
{
    // The image is made first, under the name that the quad below is built from. With at most 1024
    // pixels a side, 3000 x 2000 splits into 3 columns and 2 rows.
    renderer.CreateImage3D(Pattern(3000, 2000, 3, false), CImage::FormatRgb, 3000, 2000, 1, "bench/map.jpg");
    root.AddChild(new CBigQuad("bench/map.jpg", &renderer, {0.0f, 0.0f}, 1024, 1024, false, true), true);
}

// The fog picture: the left half a cell mask in alpha, the right half fog.
CTexture* FogTexture(CRenderer& renderer)
{
    auto pixels = std::make_unique<std::uint8_t[]>(128 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            std::uint8_t* p = pixels.get() + (y * 128 + x) * 4;
            // Both halves get the same cell shape, since x = 70 counts as 6 again. They differ
            // only in colour.
            const int cx = x % 64;
            // A diamond stretched in y and cut off at top and bottom. In the middle row, y = 32,
            // columns 3 to 61 are inside; at y = 0 the second term is already 16, which leaves
            // columns 19 to 45.
            const bool inside = std::abs(cx - 32) + std::abs(y - 32) / 2 < 30;
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(x < 64 ? 255 : 90);
            p[3] = static_cast<std::uint8_t>(inside ? 255 : 0);
        }
    }
    return renderer.CreateTexture(renderer.CreateImage(std::move(pixels), CImage::FormatRgba, 128, 64));
}

// The overlay over the map: one buffer of 30 x 20 cells, drawn at once.
class COverlay : public CRenderableBase {
public:
    static constexpr int Columns = 30;
    static constexpr int Rows = 20;

    explicit COverlay(CRenderer& renderer)
    {
        CVertexFormat format;
        format.SetPosition(1);
        format.SetColor(0, 2);
        format.SetTexCoord(0, 2);
        // Four vertices and six indices a cell, so 600 cells need 2400 vertices and 3600 indices.
        // WriteCell relies on exactly these sizes.
        CVertexBuffer* vertices = renderer.CreateVertexBuffer(format, Columns * Rows * 4);
        CIndexBuffer* indices = renderer.CreateIndexBuffer(Columns * Rows * 6);
        for (int cell = 0; cell < Columns * Rows; ++cell) {
            WriteCell(*vertices, indices->GetIndices(), cell);
        }
        // Comes after the loop, because the sphere has to enclose the positions written there.
        vertices->UpdateBoundingSphere();
        SetVertexBuffer(vertices);
        SetIndexBuffer(indices);
        // The shader paths are relative and work because BM_MapFrame has made the game's folder
        // the current one.
        auto* effect = new CBaseEffect("data/shaders/VertexFOW.cg", "data/shaders/FragmentFOW.cg", &renderer);
        effect->blend.blendEnabled = true;
        effect->overrideBlend = true;
        effect->GetFragmentParameter("texture0")->SetTexture(FogTexture(renderer));
        AddEffect(effect);
    }

private:
    static void WriteCell(CVertexBuffer& vertices, std::uint32_t* indices, int cell)
    {
        // Cell 31 is column 1, row 1 and starts at 64, 56. Rows are 56 apart but cells are 64
        // high, so neighbouring rows overlap by 8. The 30 columns fill the width of 1920 exactly.
        const float x = static_cast<float>(cell % Columns) * 64.0f;
        const float y = static_cast<float>(cell / Columns) * 56.0f;
        // Because 30 is divisible by 3, the fog cells line up as whole columns 0, 3, 6 and so on.
        const bool fog = cell % 3 == 0;
        // Fog cells read the right half of the texture, u from 0.5 to 1, the others the left half.
        const float u = fog ? 0.5f : 0.0f;
        const float corners[4][4] = {
            {x, y, u, 1}, {x + 64, y, u + 0.5f, 1}, {x + 64, y + 64, u + 0.5f, 0}, {x, y + 64, u, 0}};
        for (int k = 0; k < 4; ++k) {
            CVertex& v = vertices.GetVertex(static_cast<unsigned>(cell * 4 + k));
            v.position[0] = corners[k][0];
            v.position[1] = corners[k][1];
            v.position[2] = 1.0f;
            const float colour[4] = {0.1f, 0.1f, 0.2f, fog ? 0.3f : 0.0f};
            std::copy_n(colour, 4, v.colors[0]);
            v.texCoords[0][0] = corners[k][2];
            v.texCoords[0][1] = corners[k][3];
        }
        // Indices count over the whole buffer: cell 2 starts at vertex 8 and writes 8, 9, 10, 8,
        // 10, 11 into slots 12 to 17, two triangles sharing a diagonal.
        const std::uint32_t base = static_cast<std::uint32_t>(cell * 4);
        const std::uint32_t order[6] = {0, 1, 2, 0, 2, 3};
        for (int k = 0; k < 6; ++k) {
            indices[cell * 6 + k] = base + order[k];
        }
    }
};

void BuildOverlay(CRenderer& renderer, CNode& root)
{
    root.AddChild(new COverlay(renderer), true);
}

// 100 stacks: a soft-edged sprite frame and a text each.
void BuildUnits(CRenderer& renderer, CNode& root)
{
    // One texture and one font serve all 100 units, so the layer measures many small nodes rather
    // than many resources.
    CTexture* sprite =
        renderer.CreateTexture(renderer.CreateImage(Pattern(256, 64, 4, true), CImage::FormatRgba, 256, 64));
    CBitmapFont* font = renderer.GetFont("Arial_bold16");
    for (int i = 0; i < 100; ++i) {
        // Ten units a row: unit 37 is column 7, row 3 and stands at 1340, 360. The last one, at
        // 1700, 960, is still inside the picture.
        const float x = 80.0f + static_cast<float>(i % 10) * 180.0f;
        const float y = 60.0f + static_cast<float>(i / 10) * 100.0f;
        auto* unit = new CTexturedQuad(sprite, &renderer, {0.5f, 0.5f}, {4, 1}, false, false);
        unit->SetFrame(i % 4);
        unit->GetLocalTransform()->SetTranslation({x, y, 2.0f});
        root.AddChild(unit, true);
        // As 7 and 10 share no factor, the ten labels of a row show ten different digits; unit 3
        // reads 1/10.
        auto* label = new CText(std::to_string(i * 7 % 10) + "/10", font, CColor(1.0f, 1.0f, 1.0f, 1.0f),
                                CText::AlignCentre, CText::AlignMiddle, &renderer);
        label->GetLocalTransform()->SetTranslation({x, y - 40.0f, 3.0f});
        root.AddChild(label, true);
    }
}

void BuildScene(CRenderer& renderer, CNode& root, int layers)
{
    if (layers & LayerPicture) {
        BuildPicture(renderer, root);
    }
    if (layers & LayerOverlay) {
        BuildOverlay(renderer, root);
    }
    if (layers & LayerUnits) {
        BuildUnits(renderer, root);
    }
}

void BM_MapFrame(benchmark::State& state)
{
    // Changes the folder for the whole process and must precede the loading of shaders by relative
    // path.
    std::filesystem::current_path(KV_GAME_DIR);
    if (!Os::StartVideo()) {
        state.SkipWithError("no video");
        return;
    }
    Os::SDisplayConfig config;
    config.width = Width;
    config.height = Height;
    // With vertical sync the swap would wait for the display and hide the real frame time.
    config.verticalSync = false;
    // GL attributes take effect when a window is created, so they are set before it.
    Os::SetGlAttributes(config);
    auto window = Os::CWindow::Create({L"bench", Width, Height}, Ignore);
    auto renderer = std::make_unique<CRenderer>();
    if (!window || !renderer->Init(config, window.get())) {
        state.SkipWithError("no GL context");
        return;
    }
    CCamera camera;
    camera.SetAxes({0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    // The volume is as wide and high as the window, which makes one unit one pixel.
    camera.SetViewVolume({0.0f, static_cast<float>(Width), 0.0f, static_cast<float>(Height), 1.0f, 100.0f});
    camera.SetPerspective(false);
    renderer->SetCamera(&camera);
    {
        // The inner block ends the life of the node tree and the render list before Release() is
        // called on the renderer below.
        CNode root;
        BuildScene(*renderer, root, static_cast<int>(state.range(0)));
        CRenderList list;
        std::vector<double> frames;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            camera.MoveRight(0.0f);
            renderer->ApplyCamera();
            renderer->Clear();
            list.Build(&root);
            renderer->DrawRenderList(list);
            // Waits until the GPU has carried out the commands. Without it the time would cover
            // little more than handing them over.
            glFinish();
            renderer->SwapBuffers();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(frames.begin(), frames.end());
        // Position in the sorted times: 200 frames give index 198, 50 frames give 49, the slowest.
        const std::size_t p99 = std::min(frames.size() - 1, frames.size() * 99 / 100);
        double total = 0.0;
        for (double f : frames) {
            total += f;
        }
        // The mean rate over all frames: 500 frames in 2000 ms are 250 per second.
        state.counters["fps"] = 1000.0 * static_cast<double>(frames.size()) / total;
        state.counters["p99_ms"] = frames[p99];
        state.counters["draws"] = renderer->GetDrawCount() / static_cast<double>(frames.size());
        renderer->ResetDrawCount();
    }
    static_cast<void>(renderer->Release());
}

// Argument: the layers drawn (1 picture, 2 overlay, 4 units and texts).
BENCHMARK(BM_MapFrame)
    ->Arg(0)
    ->Arg(LayerAll)
    ->Arg(LayerPicture)
    ->Arg(LayerOverlay)
    ->Arg(LayerUnits)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
