/*
 * Stores the screen of one scene, draws a different one and checks that restoring brings back the
 * stored pixels. Also checks that restoring is refused before a store and after the viewport
 * changed.
 */
#include "engine/rendering/CScreenCopy.h"
#include "engine/rendering/quads/CColoredQuad.h"
#include "tests/support/render/GlFixture.h"

namespace {

using namespace Rendering;

using ScreenCopyTest = Support::GlFixture;

TEST_F(ScreenCopyTest, AStoredScreenIsPutBackOverWhatWasDrawnSince)
{
    CNode root;
    auto* quad = new CColoredQuad(m_renderer.get(), 100, 50, {0.0f, 0.0f}, false);
    quad->SetColor(CColor(1.0f, 0.0f, 0.0f, 1.0f));
    quad->GetLocalTransform()->SetTranslation({20.0f, 10.0f, 0.0f});
    root.AddChild(quad, true);
    DrawScene(&root);
    const std::vector<std::uint8_t> stored = ReadPixels();
    CScreenCopy copy(*m_renderer);
    ASSERT_TRUE(copy.Store());

    quad->SetColor(CColor(0.0f, 1.0f, 0.0f, 1.0f));
    quad->GetLocalTransform()->SetTranslation({60.0f, 40.0f, 0.0f});
    DrawScene(&root);
    // Without this a Restore that does nothing could pass, as the two scenes might look the same.
    ASSERT_NE(ReadPixels(), stored);
    ASSERT_TRUE(copy.Restore());
    EXPECT_EQ(ReadPixels(), stored);
}

TEST_F(ScreenCopyTest, NothingIsPutBackWithoutACopyOfTheSameViewport)
{
    CScreenCopy copy(*m_renderer);
    m_renderer->ApplyCamera();
    EXPECT_FALSE(copy.Restore());
    ASSERT_TRUE(copy.Store());
    m_camera.viewportRight = 0.5f;
    // The viewport field is written directly, so its changed bit is set by hand before
    // ApplyCamera.
    m_camera.changed |= CCamera::ChangedViewport;
    m_renderer->ApplyCamera();
    EXPECT_FALSE(copy.Restore());
}

} // namespace
