/*
 * Gives each render test its own window, renderer and pixel-sized camera. SetUp builds them in
 * order of dependence and switches the working folder; TearDown undoes this even when SetUp
 * stopped halfway. A test draws a scene into the back buffer and reads it from there, so no swap
 * may come between DrawScene and ReadPixels.
 */
#include "tests/support/render/GlFixture.h"

#include "engine/os/gl/GlAttributes.h"
#include "engine/os/window/Video.h"
#include "engine/rendering/CRenderList.h"

#include <GL/glew.h>

namespace Support {
namespace {

Os::LRESULT Ignore(Os::HWND, Os::UINT, Os::WPARAM, Os::LPARAM)
{
    return 0;
}

} // namespace

void GlFixture::SetUp()
{
    ASSERT_TRUE(Os::StartVideo());
    Os::SDisplayConfig config;
    config.width = Width;
    config.height = Height;
    config.verticalSync = false;
    Os::SetGlAttributes(config);
    m_window = Os::CWindow::Create({L"render test", Width, Height}, Ignore);
    ASSERT_NE(m_window, nullptr);
    m_renderer = std::make_unique<Rendering::CRenderer>();
    ASSERT_TRUE(m_renderer->Init(config, m_window.get()));
    // Saved only after the asserts above have passed, so an empty path tells TearDown that the
    // folder was not changed.
    m_previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(KV_GAME_DIR);
    UsePixelCamera(false);
}

void GlFixture::TearDown()
{
    if (!m_previousFolder.empty()) {
        std::filesystem::current_path(m_previousFolder);
    }
    // Null when SetUp failed before creating the renderer, as TearDown runs after a fatal failure
    // in SetUp too.
    if (m_renderer) {
        EXPECT_TRUE(m_renderer->Release());
    }
    // The renderer was initialised with the window, so it goes first.
    m_renderer.reset();
    m_window.reset();
    // Video stays up: Mesa frees its driver state only at process exit.
}

void GlFixture::UsePixelCamera(bool yDown)
{
    // From z = 20 looking along -z, the planes at 1 and 100 keep z from 19 down to -80 visible.
    m_camera.SetPosition({0.0f, 0.0f, 20.0f});
    m_camera.SetAxes({0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    CViewVolume volume;
    volume.left = 0.0f;
    volume.right = static_cast<float>(Width);
    // Swapping bottom and top flips the y axis. With a height of 128 and yDown, y = 0 lies on the
    // top edge and y = 128 on the bottom edge.
    volume.bottom = yDown ? static_cast<float>(Height) : 0.0f;
    volume.top = yDown ? 0.0f : static_cast<float>(Height);
    volume.nearPlane = 1.0f;
    volume.farPlane = 100.0f;
    m_camera.SetViewVolume(volume);
    m_camera.SetPerspective(false);
    m_renderer->SetCamera(&m_camera);
    m_renderer->ApplyCamera();
}

void GlFixture::DrawScene(Rendering::CNode* root)
{
    m_renderer->ApplyCamera();
    m_renderer->Clear();
    CRenderList list;
    list.Build(root);
    m_renderer->DrawRenderList(list);
}

std::vector<std::uint8_t> GlFixture::ReadPixels() const
{
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(Width * Height * 4));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> rows(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(Width * 4);
    // GL delivers the bottom row first, so the rows are copied in reverse: with 128 rows, output
    // row 0 comes from row 127.
    for (int y = 0; y < Height; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<long>(row * static_cast<std::size_t>(Height - 1 - y)), row,
                    rows.begin() + static_cast<long>(row * static_cast<std::size_t>(y)));
    }
    return rows;
}

std::uint32_t GlFixture::PixelAt(const std::vector<std::uint8_t>& pixels, int x, int y) const
{
    const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) * 4;
    // Packs the colour as 0xRRGGBB and drops alpha, so pure red reads 0xFF0000. Coordinates are
    // not checked against the window.
    return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
}

} // namespace Support
