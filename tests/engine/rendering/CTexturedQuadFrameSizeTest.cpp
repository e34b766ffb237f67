// A textured quad whose frame is given as a size in texture coordinates
// instead of the grid's share: its size, and which texels a frame shows.
#include "engine/rendering/CNode.h"
#include "engine/rendering/images/CImage.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "tests/support/render/GlFixture.h"

#include <gtest/gtest.h>

#include <memory>

using Rendering::CImage;
using Rendering::CNode;
using Rendering::CTexturedQuad;

namespace {

class TexturedQuadFrameSize : public Support::GlFixture {
protected:
    // A 100 x 40 picture of five 20-pixel stripes, stripe i of grey 40 * i + 40.
    CTexturedQuad* MakeStripes(CTexturedQuad::SGrid grid, CVector2 frameSize)
    {
        auto pixels = std::make_unique<std::uint8_t[]>(100 * 40 * 3);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 100; ++x) {
                for (int c = 0; c < 3; ++c) {
                    pixels[(y * 100 + x) * 3 + c] = static_cast<std::uint8_t>(40 * (x / 20) + 40);
                }
            }
        }
        CImage* image = m_renderer->CreateImage(std::move(pixels), CImage::FormatRgb, 100, 40);
        return new CTexturedQuad(m_renderer->CreateTexture(image), m_renderer.get(), {0.0f, 0.0f}, grid, false, false,
                                 frameSize);
    }
};

TEST_F(TexturedQuadFrameSize, ZeroTakesTheGridsShare)
{
    std::unique_ptr<CTexturedQuad> quad(MakeStripes({2, 1}, {0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(quad->GetWidth(), 50.0f);
    EXPECT_FLOAT_EQ(quad->GetHeight(), 40.0f);
    EXPECT_FLOAT_EQ(quad->GetFrameSize().x, 0.5f);
}

TEST_F(TexturedQuadFrameSize, AGivenSizeSetsTheQuadAndTheFrameStep)
{
    std::unique_ptr<CTexturedQuad> quad(MakeStripes({5, 4}, {0.2f, 0.25f}));
    EXPECT_FLOAT_EQ(quad->GetWidth(), 20.0f);
    EXPECT_FLOAT_EQ(quad->GetHeight(), 10.0f);
    EXPECT_EQ(quad->GetFrameCount(), 20);
    EXPECT_FLOAT_EQ(quad->GetFrameSize().y, 0.25f);
}

TEST_F(TexturedQuadFrameSize, AFrameShowsItsOwnStripe)
{
    // Two columns in the grid, but each frame one stripe wide: frame 3 is
    // column 1 of row 1 of a grid whose steps are 0.2 across.
    CNode root;
    CTexturedQuad* quad = MakeStripes({4, 1}, {0.2f, 1.0f});
    root.AddChild(quad, true);
    quad->SetFrame(3);
    quad->GetLocalTransform()->SetTranslation({10.0f, 10.0f, 0.0f});
    DrawScene(&root);
    const auto pixels = ReadPixels();
    // Frame 3 starts at u = 0.6: the fourth stripe, grey 160.
    EXPECT_EQ(PixelAt(pixels, 20, Height - 30) & 0xFFFFFFu, 0xA0A0A0u);
}

} // namespace
