// A hidden window with a real GL context (offscreen EGL on llvmpipe), an
// initialised renderer and the installation folder as the working folder.
#pragma once

#include "engine/os/window/CWindow.h"
#include "engine/rendering/CCamera.h"
#include "engine/rendering/CRenderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Rendering {
class CNode;
}

namespace Support {

class GlFixture : public ::testing::Test {
protected:
    // The window's size in pixels; derived fixtures pass their own.
    explicit GlFixture(int width = 256, int height = 128)
        : Width(width)
        , Height(height)
    {}

    void SetUp() override;
    void TearDown() override;

    // An orthographic camera with one unit per pixel; y up from the bottom
    // edge, or down from the top edge.
    void UsePixelCamera(bool yDown);
    // Clears, builds the list from root and draws it (no swap).
    void DrawScene(Rendering::CNode* root);
    // The back buffer as RGBA rows from the top.
    std::vector<std::uint8_t> ReadPixels() const;
    // One pixel, x from the left, y from the top.
    std::uint32_t PixelAt(const std::vector<std::uint8_t>& pixels, int x, int y) const;

    const int Width;
    const int Height;
    std::unique_ptr<Os::CWindow> m_window;
    std::unique_ptr<Rendering::CRenderer> m_renderer;
    CCamera m_camera;

private:
    std::filesystem::path m_previousFolder;
};

} // namespace Support
