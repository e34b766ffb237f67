/*
 * Draws small scenes through a renderer with a live GL context and checks what comes out: pixels,
 * GL state read back with glGet, draw counts and the registry of GL names. A typical test hangs
 * quads under a local root node, calls DrawScene and probes a few pixels inside and outside the
 * expected areas. Several tests alter GL directly, so that a later read shows whether the renderer
 * sent its state again. The worker tests build or sweep resources on a second thread, while GL
 * names are deleted by a draw on the thread that has the context.
 */
#include "engine/rendering/effects/CBaseEffect.h"
#include "engine/rendering/effects/CProgram.h"
#include "engine/rendering/images/CImage.h"
#include "engine/rendering/math/Matrix4.h"
#include "engine/rendering/quads/CColoredQuad.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "engine/rendering/resources/CIndexBuffer.h"
#include "engine/rendering/resources/CTexture.h"
#include "engine/rendering/resources/CVertexBuffer.h"
#include "engine/rendering/text/CText.h"
#include "tests/support/render/GlFixture.h"
#include "tests/support/CTempFolder.h"

#include <GL/glew.h>

#include <atomic>
#include <thread>

namespace {

using namespace Rendering;
using Support::GlFixture;

// Colours are written as 0xRRGGBB, the form in which PixelAt results are compared.
constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t Red = 0xFF0000;
constexpr std::uint32_t Green = 0x00FF00;

// Hangs a 100 x 50 quad under root with its lower left corner at (x, y). At (120, 0) it covers
// columns 120 to 219, clear of a quad at (0, 0), which ends at column 99; the tests with two areas
// probe columns 50 and 170 for that reason.
CColoredQuad* MakeQuad(CRenderer* renderer, CNode& root, float x, float y, const CColor& color, bool outline = false)
{
    auto* quad = new CColoredQuad(renderer, 100, 50, {0.0f, 0.0f}, outline);
    quad->SetColor(color);
    quad->GetLocalTransform()->SetTranslation({x, y, 0.0f});
    root.AddChild(quad, true);
    return quad;
}

// A renderable over borrowed buffers with an effect of the caller's choice.
class CPlainRenderable : public CRenderableBase {
public:
    // The tests pass the index buffer of a hidden quad, so the vertices must follow that quad's
    // corner order.
    CPlainRenderable(CVertexBuffer* vertices, CIndexBuffer* indices, IEffect* effect)
    {
        SetVertexBuffer(vertices);
        SetIndexBuffer(indices);
        AddEffect(effect);
    }
};

using RendererGlTest = GlFixture;

TEST_F(RendererGlTest, ARedQuadLandsOnItsPixels)
{
    CNode root;
    MakeQuad(m_renderer.get(), root, 20, 10, CColor(1.0f, 0.0f, 0.0f, 1.0f));
    DrawScene(&root);
    const auto pixels = ReadPixels();
    // y = 10..60 from the bottom is rows 68..117 from the top.
    EXPECT_EQ(PixelAt(pixels, 20, 117), Red);
    // The far corner is the last covered pixel: column 20 + 100 - 1 = 119, and row 127 - 59 = 68
    // counted from the top.
    EXPECT_EQ(PixelAt(pixels, 119, 68), Red);
    // These four probes lie one pixel beyond the left, right, bottom and top edges, so a quad
    // shifted or grown by a single pixel fails.
    EXPECT_EQ(PixelAt(pixels, 19, 100), Black);
    EXPECT_EQ(PixelAt(pixels, 120, 100), Black);
    EXPECT_EQ(PixelAt(pixels, 50, 118), Black);
    EXPECT_EQ(PixelAt(pixels, 50, 67), Black);
    EXPECT_EQ(m_renderer->GetDrawCount(), 1u);
}

TEST_F(RendererGlTest, StateBlocksReachGlOnlyWhenTheyChange)
{
    // Changed behind the renderer's back: a block sent again would undo it.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // Default blocks are expected to equal what the renderer has already sent, so none of these
    // four calls may touch GL and both manual changes must survive.
    m_renderer->SetDepthState(SDepthState{});
    m_renderer->SetCullState(SCullState{});
    m_renderer->SetBlendState(SBlendState{});
    m_renderer->SetStencilState(SStencilState{});
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));

    SBlendState blend;
    blend.blendEnabled = true;
    m_renderer->SetBlendState(blend);
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)); // only the blend block went out

    struct Case {
        int code;
        GLint function;
    };
    // Each code differs from the one before it, so every round counts as a change. The depth block
    // goes out whole, which also turns the depth test back on after the manual glDisable.
    for (const Case c : {Case{3, GL_EQUAL}, Case{2, GL_LEQUAL}, Case{6, GL_GREATER}}) {
        SDepthState depth;
        depth.function = c.code;
        m_renderer->SetDepthState(depth);
        GLint function = 0;
        glGetIntegerv(GL_DEPTH_FUNC, &function);
        EXPECT_EQ(function, c.function) << c.code;
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    }
    // The cull block has not changed so far, so the manual glEnable must still stand after the
    // blend and depth blocks were sent.
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));

    SStencilState stencil;
    stencil.enabled = true;
    // The codes are the engine's own numbers and each field has its own table: 2 gives GL_REPLACE
    // as a stencil operation but GL_LEQUAL as a depth function.
    stencil.function = 7;
    stencil.passOp = 2;
    m_renderer->SetStencilState(stencil);
    GLint pass = 0;
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &pass);
    EXPECT_EQ(pass, GL_REPLACE);
    SCullState cull;
    cull.enabled = true;
    // Culling without cullBack means that front faces are dropped, hence GL_FRONT below.
    cull.cullBack = false;
    m_renderer->SetCullState(cull);
    GLint face = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &face);
    EXPECT_EQ(face, GL_FRONT);
}

TEST_F(RendererGlTest, HiddenRenderablesAreSkippedInsideTheFrustum)
{
    CNode root;
    CColoredQuad* quad = MakeQuad(m_renderer.get(), root, 20, 10, CColor(1.0f, 0.0f, 0.0f, 1.0f));
    // The quad stands well inside the view, so only the visibility flag can account for a draw
    // count of zero.
    quad->SetVisible(false);
    DrawScene(&root);
    EXPECT_EQ(PixelAt(ReadPixels(), 50, 100), Black);
    EXPECT_EQ(m_renderer->GetDrawCount(), 0u);

    quad->SetVisible(true);
    // Now the quad is visible again and only its place can keep it from being drawn: x = 400 lies
    // past the 256 pixel wide view.
    quad->GetLocalTransform()->SetTranslation({400, 10, 0}); // outside the right plane
    DrawScene(&root);
    EXPECT_EQ(m_renderer->GetDrawCount(), 0u);
}

// Both quads run the same shaders with different colours. If a colour lived only in the shared
// program, the value set last would show on both.
TEST_F(RendererGlTest, EffectsOverOneProgramPairKeepTheirOwnValues)
{
    CNode root;
    MakeQuad(m_renderer.get(), root, 0, 0, CColor(1.0f, 0.0f, 0.0f, 1.0f));
    MakeQuad(m_renderer.get(), root, 120, 0, CColor(0.0f, 1.0f, 0.0f, 1.0f));
    DrawScene(&root);
    const auto pixels = ReadPixels();
    EXPECT_EQ(PixelAt(pixels, 50, 100), Red);
    EXPECT_EQ(PixelAt(pixels, 170, 100), Green);
}

TEST_F(RendererGlTest, ModelViewProjectionIsProjectionTimesViewTimesModel)
{
    CNode root;
    CColoredQuad* quad = MakeQuad(m_renderer.get(), root, 30, 20, CColor());
    // Scaling on top of the translation makes the order of multiplication matter; a swapped
    // product would give other numbers.
    quad->GetLocalTransform()->SetScale(0.5f);
    DrawScene(&root);
    CVertexProgram* program = m_renderer->GetVertexProgram("data/shaders/VertexColor.cg");
    ASSERT_EQ(program->GetBuiltIns().size(), 1u);
    // This is the value left in the program by the draw above, so the scene has to be drawn before
    // it is read.
    const float* actual = program->GetBuiltIns()[0].parameter->GetValue();

    // The products are row-major, so the translation sits in elements 3 and 7: here -0.765625 for
    // x and -0.6875 for y.
    float model[16], viewModel[16], expected[16];
    quad->GetWorldTransform()->GetMatrix(model);
    MultiplyMatrix(m_renderer->GetViewMatrix(), model, viewModel);
    MultiplyMatrix(m_renderer->GetProjectionMatrix(), viewModel, expected);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(actual[i], expected[i]) << i;
    }
    // (30, 20) is the lower left corner: x = 30/128 - 1, y = 20/64 - 1.
    EXPECT_FLOAT_EQ(expected[3], 30.0f / 128.0f - 1.0f);
    EXPECT_FLOAT_EQ(expected[7], 20.0f / 64.0f - 1.0f);
}

TEST_F(RendererGlTest, ABrokenProgramDrawsNothingAndTheNextEffectUsesItsOwn)
{
    Support::CTempFolder folder;
    folder.WriteFile("Broken.cg", "void Fragment() { gl_FragColor = nonsense; }\n");
    CNode root;
    CColoredQuad* donor = MakeQuad(m_renderer.get(), root, 0, 0, CColor(0.0f, 1.0f, 0.0f, 1.0f));
    // The donor only lends its buffers. Hidden, it adds neither green pixels nor a draw to the
    // count.
    donor->SetVisible(false);
    // The first fragment program exists but does not compile, the second has no file at all; both
    // must end in a skipped draw.
    for (const std::string& fragment : {folder / "Broken.cg", folder / "Missing.cg"}) {
        auto* broken =
            new CPlainRenderable(donor->GetVertexBuffer(), donor->GetIndexBuffer(),
                                 new CBaseEffect("data/shaders/VertexColor.cg", fragment.c_str(), m_renderer.get()));
        root.AddChild(broken, true);
    }
    // Added after the two broken renderables, this quad shows that a failed effect does not spoil
    // the one that follows.
    MakeQuad(m_renderer.get(), root, 120, 0, CColor(1.0f, 0.0f, 0.0f, 1.0f));
    DrawScene(&root);
    const auto pixels = ReadPixels();
    EXPECT_EQ(PixelAt(pixels, 50, 100), Black);
    EXPECT_EQ(PixelAt(pixels, 170, 100), Red);
    // Only the red quad counts; a renderable whose program failed is not a draw.
    EXPECT_EQ(m_renderer->GetDrawCount(), 1u);
}

TEST_F(RendererGlTest, EachSamplerReadsTheUnitItsTextureWasBoundOn)
{
    Support::CTempFolder folder;
    folder.WriteFile("Two.cg", "// param_first_ param_second_\n"
                               "uniform sampler2D first;\nuniform sampler2D second;\n"
                               "void Fragment() { gl_FragColor = vec4(texture2D(first, vec2(0.5)).r,"
                               " texture2D(second, vec2(0.5)).g, 0.0, 1.0); }\n");
    const auto plain = [this](std::uint8_t r, std::uint8_t g) {
        // make_unique zeroes the array, so the blue byte stays 0 without being set.
        auto pixels = std::make_unique<std::uint8_t[]>(3);
        pixels[0] = r;
        pixels[1] = g;
        return m_renderer->CreateTexture(m_renderer->CreateImage(std::move(pixels), CImage::FormatRgb, 1, 1));
    };
    CNode root;
    CColoredQuad* donor = MakeQuad(m_renderer.get(), root, 0, 0, CColor());
    donor->SetVisible(false);
    auto* effect = new CBaseEffect("data/shaders/VertexColor.cg", (folder / "Two.cg").c_str(), m_renderer.get());
    effect->GetFragmentParameter("first")->SetTexture(plain(255, 0));
    effect->GetFragmentParameter("second")->SetTexture(plain(0, 255));
    root.AddChild(new CPlainRenderable(donor->GetVertexBuffer(), donor->GetIndexBuffer(), effect), true);
    DrawScene(&root);
    EXPECT_EQ(PixelAt(ReadPixels(), 50, 100), 0xFFFF00u);
}

TEST_F(RendererGlTest, ADepthOverrideHoldsOnlyForItsDraw)
{
    CNode root;
    CColoredQuad* quad = MakeQuad(m_renderer.get(), root, 0, 0, CColor());
    // The changed depth block counts for the draw only together with overrideDepth.
    quad->GetEffect()->depth.testEnabled = false;
    quad->GetEffect()->overrideDepth = true;
    DrawScene(&root);
    EXPECT_EQ(m_renderer->GetDrawCount(), 1u);
    // The renderer's remembered block and the real GL state are checked separately, because
    // restoring one without the other would make later state changes go wrong.
    EXPECT_TRUE(m_renderer->GetDepthState().testEnabled);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(RendererGlTest, OnlyClientMemoryShowsWritesAfterTheFirstDraw)
{
    for (const bool client : {true, false}) {
        CNode root;
        CColoredQuad* donor = MakeQuad(m_renderer.get(), root, 0, 0, CColor());
        donor->SetVisible(false);
        CVertexFormat format;
        format.SetPosition(1);
        // This flag is the only difference between the two rounds: true lets GL read the vertices
        // from the program's own memory at each draw.
        format.clientMemory = client;
        CVertexBuffer* vertices = m_renderer->CreateVertexBuffer(format, 4);
        for (unsigned i = 0; i < 4; ++i) {
            // Copying the donor's corners in their order keeps them matched to the donor's index
            // buffer.
            std::copy_n(donor->GetVertexBuffer()->GetVertex(i).position, 3, vertices->GetVertex(i).position);
        }
        // The positions were written straight into the buffer, so the sphere has to be computed
        // from them by hand before the renderable is drawn.
        vertices->UpdateBoundingSphere();
        auto* effect =
            new CBaseEffect("data/shaders/VertexColor.cg", "data/shaders/FragmentColor.cg", m_renderer.get());
        const float red[4] = {1, 0, 0, 1};
        effect->GetFragmentParameter("InColor")->SetVector4(red);
        root.AddChild(new CPlainRenderable(vertices, donor->GetIndexBuffer(), effect), true);
        DrawScene(&root);
        for (unsigned i = 0; i < 4; ++i) {
            // This write comes after the first draw and moves the quad from columns 0 to 99 over
            // to 120 to 219. Client memory shows it at the new place; otherwise the vertices taken
            // at the first draw stay in use and the quad remains at the old one.
            vertices->GetVertex(i).position[0] += 120.0f;
        }
        DrawScene(&root);
        const auto pixels = ReadPixels();
        EXPECT_EQ(PixelAt(pixels, 50, 100), client ? Black : Red) << client;
        EXPECT_EQ(PixelAt(pixels, 170, 100), client ? Red : Black) << client;
    }
}

TEST_F(RendererGlTest, AChangedImageIsUploadedOnceWithFreshMipmaps)
{
    auto red = std::make_unique<std::uint8_t[]>(16);
    for (int i = 0; i < 4; ++i) {
        red[i * 4] = 255;
        red[i * 4 + 3] = 255;
    }
    CImage* image = m_renderer->CreateImage(std::move(red), CImage::FormatRgba, 2, 2);
    CTexture* texture = m_renderer->CreateTexture(image);
    // The first bind uploads the red picture, so there is an old mipmap chain that could wrongly
    // survive.
    m_renderer->BindTexture(texture, 0);
    auto green = std::make_unique<std::uint8_t[]>(16);
    for (int i = 0; i < 4; ++i) {
        green[i * 4 + 1] = 255;
        green[i * 4 + 3] = 255;
    }
    image->SetData(std::move(green));
    // The test raises the flag itself after replacing the bytes; the next bind sees it, uploads
    // the image and clears it again.
    image->SetChanged(true);
    m_renderer->BindTexture(texture, 0);
    EXPECT_FALSE(image->IsChanged());
    // Level 1 of a 2 x 2 picture is a single texel, so four bytes hold it. Averaged from the new
    // pixels it is green, whereas a stale level would still be red. Starting from zeros, a read
    // that wrote nothing would fail the green check.
    std::uint8_t level1[4] = {0, 0, 0, 0};
    glGetTexImage(GL_TEXTURE_2D, 1, GL_RGBA, GL_UNSIGNED_BYTE, level1);
    EXPECT_EQ(level1[0], 0);
    EXPECT_EQ(level1[1], 255);
    m_renderer->UnbindTexture(0);
}

TEST_F(RendererGlTest, ASweepOnAWorkerLeavesTheGlNamesToTheNextDraw)
{
    CNode root;
    auto* sprite = new CTexturedQuad(m_renderer->CreateTexture(m_renderer->CreateImage(
                                         std::make_unique<std::uint8_t[]>(12), CImage::FormatRgb, 2, 2)),
                                     m_renderer.get(), {0.0f, 0.0f}, {1, 1}, false, false);
    root.AddChild(sprite, true);
    DrawScene(&root);
    // The name is copied now because the sprite and its texture are gone by the time it is checked
    // again.
    const GLuint name = sprite->GetTexture()->GetImplementation()->GetName();
    ASSERT_TRUE(glIsTexture(name));
    root.RemoveAllChildren();

    // The worker has no current GL context, so the sweep can only queue the name for deletion. The
    // texture must therefore still exist after the join.
    std::thread worker([this] { m_renderer->SweepResources(); });
    worker.join();
    // At least one rather than exactly one, since the sweep may queue other names of the removed
    // sprite too.
    EXPECT_GE(m_renderer->GetNameRegistry().GetPendingCount(), 1u);
    EXPECT_TRUE(glIsTexture(name));
    // A draw of the empty scene is enough: it runs on the context's thread and deletes the queued
    // names.
    DrawScene(&root);
    EXPECT_EQ(m_renderer->GetNameRegistry().GetPendingCount(), 0u);
    EXPECT_FALSE(glIsTexture(name));
}

TEST_F(RendererGlTest, AWorkerBuildsAndSweepsWhileTheLoadingScreenDraws)
{
    CNode loading;
    MakeQuad(m_renderer.get(), loading, 10, 10, CColor(0.0f, 1.0f, 0.0f, 1.0f));
    loading.AddChild(new CText("Laden", m_renderer->GetFont("Arial16"), CColor(), CText::AlignLeft, CText::AlignTop,
                               m_renderer.get()),
                     true);
    // The flag is read by the drawing thread while the worker sets it, hence the atomic.
    std::atomic<bool> done{false};
    std::thread worker([this, &done] {
        for (int round = 0; round < 40; ++round) {
            CNode built;
            MakeQuad(m_renderer.get(), built, 0, 0, CColor());
            for (const char* text : {"Panzer", "Infanterie", "Artillerie"}) {
                built.AddChild(new CText(text, m_renderer->GetFont("Arial_bold16"), CColor(), CText::AlignCentre,
                                         CText::AlignMiddle, m_renderer.get()),
                               true);
            }
            built.AddChild(
                new CTexturedQuad("data/fonts/Arial12_0.png", m_renderer.get(), {0.5f, 0.5f}, {1, 1}, false, false),
                true);
            // Emptying the node before the sweep leaves that round's resources unreferenced, so
            // every round both creates and discards some while frames are being drawn.
            built.RemoveAllChildren();
            m_renderer->SweepResources();
        }
        done = true;
    });
    int frames = 0;
    while (!done) {
        DrawScene(&loading);
        ++frames;
    }
    worker.join();
    // The worker may queue names after the last frame of the loop. This draw, made after the join,
    // clears them, so the pending count can be expected to be exactly zero.
    DrawScene(&loading);
    EXPECT_EQ(PixelAt(ReadPixels(), 50, 100), Green);
    // At least one frame must have started before the worker finished, or nothing would have run
    // side by side.
    EXPECT_GT(frames, 0);
    EXPECT_EQ(m_renderer->GetNameRegistry().GetPendingCount(), 0u);
}

TEST_F(RendererGlTest, ReleaseDeletesEveryGlObject)
{
    CNode root;
    MakeQuad(m_renderer.get(), root, 0, 0, CColor());
    DrawScene(&root);
    // Without live names at this point, the zero after Release would prove nothing.
    EXPECT_GT(m_renderer->GetNameRegistry().GetLiveCount(), 0u);
    EXPECT_TRUE(m_renderer->Release());
    EXPECT_EQ(m_renderer->GetNameRegistry().GetLiveCount(), 0u);
    EXPECT_EQ(m_renderer->GetNameRegistry().GetPendingCount(), 0u);
}

} // namespace

namespace {

using RendererCameraTest = GlFixture;

// Hands back only element 0 of GL's current projection matrix, the x scale. It is 1 for an
// identity matrix, which is how the test below recognises a projection that was not sent.
void ProjectionAfterFirstRow(float* out)
{
    float m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    *out = m[0];
}

TEST_F(RendererCameraTest, OnlyWhatChangedIsSentAgain)
{
    // The first apply after a switch leaves the camera's own flags; this one clears them.
    m_renderer->ApplyCamera();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity(); // behind the renderer's back
    m_camera.MoveRight(10);
    m_renderer->SetCamera(&m_camera); // the same camera: no full upload
    m_renderer->ApplyCamera();
    float scaleX = 0;
    ProjectionAfterFirstRow(&scaleX);
    // Only the view changed with the move, so the identity loaded by hand must still be there.
    EXPECT_FLOAT_EQ(scaleX, 1.0f);
    float view[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, view);
    // Moving the camera right by 10 shifts the world left by 10.
    EXPECT_FLOAT_EQ(view[12], -10.0f); // column-major: the x translation

    // A copy has the same values but is another object, and that alone makes the renderer treat it
    // as a switch.
    CCamera other = m_camera;
    m_renderer->SetCamera(&other);
    m_renderer->ApplyCamera();
    // Coming back from another camera sends everything again, so the identity loaded next is
    // overwritten although m_camera itself has not been altered.
    m_renderer->SetCamera(&m_camera);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    m_renderer->ApplyCamera();
    ProjectionAfterFirstRow(&scaleX);
    // The view spans Width units over the clip range of 2, so a width of 256 gives 0.0078125.
    EXPECT_FLOAT_EQ(scaleX, 2.0f / Width);
}

TEST_F(RendererCameraTest, ViewportIsCutFromTheWindowByFractions)
{
    m_camera.viewportRight = 0.5f;
    // Writing the field directly raises no flag, so the change has to be marked by hand for
    // ApplyCamera to send the viewport.
    m_camera.changed |= CCamera::ChangedViewport;
    m_renderer->ApplyCamera();
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], Width / 2);
    EXPECT_EQ(viewport[3], Height);
}

} // namespace
