/*
 * Builds coloured, textured and tiled quads from generated pictures and checks their corners,
 * texture coordinates, passes, visibility and culling. A sandbox supplies the pictures and a copy
 * of the shaders, and one renderer per test loads them. Textured quads keep the first frame's
 * coordinates in their vertices and reach other frames through the TexCoordOffset parameter of
 * each effect.
 */
#include "engine/rendering/CRenderer.h"
#include "engine/rendering/effects/CBaseEffect.h"
#include "engine/rendering/effects/CEffectParameter.h"
#include "engine/rendering/quads/CBigQuad.h"
#include "engine/rendering/quads/CColoredQuad.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "engine/rendering/resources/CIndexBuffer.h"
#include "engine/rendering/resources/CTexture.h"
#include "engine/rendering/resources/CVertexBuffer.h"
#include "tests/engine/rendering/PictureFixtures.h"
#include "tests/support/CSandboxFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace Rendering;

class CQuadTest : public ::testing::Test {
protected:
    // The effects look their parameters up in the real shader sources.
    void SetUp() override
    {
        // The recursive copy creates only the last folder of its target, so data has to exist
        // beforehand.
        std::filesystem::create_directories(sandbox / "data");
        std::filesystem::copy(std::string(KV_SOURCE_DIR) + "/content/data/shaders", sandbox / "data/shaders",
                              std::filesystem::copy_options::recursive);
    }

    // A picture file of the size; every pixel's red and green bytes are its
    // column and row divided by 16, so tiles can be told apart.
    void WritePicture(const char* path, int width, int height, bool rgba)
    {
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Four bytes are stored per pixel for either kind. The column and row marks fit a
                // byte up to 4095 pixels; beyond that they would wrap and tiles could look alike.
                pixels.insert(pixels.end(), {static_cast<std::uint8_t>(x / 16), static_cast<std::uint8_t>(y / 16), 0,
                                             static_cast<std::uint8_t>(rgba ? 128 : 255)});
            }
        }
        sandbox.WriteFile(path, RenderTest::EncodePng(pixels, width, height,
                                                      rgba ? RenderTest::EPngKind::Rgba8 : RenderTest::EPngKind::Rgb8));
    }

    Support::CSandboxFolder sandbox;
    CRenderer renderer;
};

// Corners run from lower left to lower right, upper right and upper left; the texture coordinate
// checks rely on the same order.
void ExpectCorners(const CVertexBuffer& buffer, const float (&corners)[4][2])
{
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(buffer.GetVertex(i).position[0], corners[i][0]) << i;
        EXPECT_FLOAT_EQ(buffer.GetVertex(i).position[1], corners[i][1]) << i;
    }
}

TEST_F(CQuadTest, ColoredQuadCornersAndOutline)
{
    CColoredQuad filled(&renderer, 100, 50, {0.5f, 0.5f}, false);
    // The origin is a fraction of the size: 0.5 of 100 by 50 puts the corners at -50 to 50 and -25
    // to 25.
    ExpectCorners(*filled.GetVertexBuffer(), {{-50, -25}, {50, -25}, {50, 25}, {-50, 25}});
    EXPECT_EQ(filled.GetIndexBuffer()->GetDrawCount(), 6u);
    filled.SetWidth(10);
    // A new width rewrites the corners around the same origin and leaves the height alone.
    ExpectCorners(*filled.GetVertexBuffer(), {{-5, -25}, {5, -25}, {5, 25}, {-5, 25}});

    CColoredQuad outline(&renderer, 100, 50, {0.0f, 0.0f}, true);
    const std::uint32_t* indices = outline.GetIndexBuffer()->GetIndices();
    // Four corners and the first one again, which closes the outline; the filled quad needs two
    // triangles of three.
    EXPECT_EQ(outline.GetIndexBuffer()->GetDrawCount(), 5u);
    EXPECT_EQ(indices[0], indices[4]);
    EXPECT_EQ(outline.GetEffect()->primitive, 2);
}

TEST_F(CQuadTest, GridFramesAndFlips)
{
    WritePicture("sheet.png", 256, 128, false);
    struct Case {
        bool flipX;
        bool flipY;
        float left, right, bottom, top;
    };
    // Four columns and two rows give each frame 0.25 by 0.5 of the sheet. Texture rows count
    // downwards, so the unflipped bottom edge has the larger value, and a flip swaps the two edges
    // of its axis.
    for (const Case c : {Case{false, false, 0, 0.25f, 0.5f, 0}, Case{true, true, 0.25f, 0, 0, 0.5f}}) {
        CTexturedQuad quad("sheet.png", &renderer, {0.0f, 0.0f}, {4, 2}, c.flipX, c.flipY);
        EXPECT_FLOAT_EQ(quad.GetWidth(), 64.0f);
        EXPECT_FLOAT_EQ(quad.GetHeight(), 64.0f);
        EXPECT_EQ(quad.GetFrameCount(), 8);
        const CVertexBuffer& v = *quad.GetVertexBuffer();
        EXPECT_FLOAT_EQ(v.GetVertex(0).texCoords[0][0], c.left);
        EXPECT_FLOAT_EQ(v.GetVertex(1).texCoords[0][0], c.right);
        EXPECT_FLOAT_EQ(v.GetVertex(0).texCoords[0][1], c.bottom);
        EXPECT_FLOAT_EQ(v.GetVertex(3).texCoords[0][1], c.top);
        quad.SetFrame(5);
        const float* offset = quad.GetFirstEffect()->GetVertexParameter("TexCoordOffset")->GetValue();
        // Frame 5 is column 5 % 4 = 1 and row 5 / 4 = 1, which gives 0.25 and 0.5. Flipping does
        // not change the offset.
        EXPECT_FLOAT_EQ(offset[0], 0.25f);
        EXPECT_FLOAT_EQ(offset[1], 0.5f);
    }
}

TEST_F(CQuadTest, PicturesWithSoftAlphaGetTwoPassesAndBothFollowTheFrame)
{
    // PNGs always decode to RGBA; JPEGs are the RGB pictures.
    sandbox.WriteFile("rgb.jpg", RenderTest::EncodeJpeg(std::vector<std::uint8_t>(32 * 32 * 3, 99), 32, 32, 3));
    WritePicture("rgba.png", 32, 32, true);
    CTexturedQuad opaque("rgb.jpg", &renderer, {0.5f, 0.5f}, {2, 2}, false, false);
    EXPECT_EQ(opaque.GetEffectCount(), 1u);
    EXPECT_FALSE(opaque.GetFirstEffect()->overrideBlend);
    // An RGBA picture whose every texel, filtered too, passes the first
    // pass's alpha test has no soft edges to blend: one pass. 180 / 255 is
    // one step of rounding above the reference 0.7, 179 is not.
    std::vector<std::uint8_t> full(16 * 16 * 4, 255);
    // Byte 7 is the alpha of the second pixel, so a single texel decides between one pass and two.
    full[7] = 179;
    sandbox.WriteFile("edge.png", RenderTest::EncodePng(full, 16, 16, RenderTest::EPngKind::Rgba8));
    full[7] = 180;
    sandbox.WriteFile("full.png", RenderTest::EncodePng(full, 16, 16, RenderTest::EPngKind::Rgba8));
    CTexturedQuad whole("full.png", &renderer, {0.5f, 0.5f}, {1, 1}, false, false);
    EXPECT_EQ(whole.GetEffectCount(), 1u);
    EXPECT_EQ(whole.GetSecondEffect(), nullptr);
    // A single-pass picture keeps the alpha function that the first of two passes uses below.
    EXPECT_EQ(whole.GetFirstEffect()->blend.alphaFunction, 5);
    EXPECT_EQ(CTexturedQuad("edge.png", &renderer, {0.5f, 0.5f}, {1, 1}, false, false).GetEffectCount(), 2u);

    CTexturedQuad soft("rgba.png", &renderer, {0.5f, 0.5f}, {2, 2}, false, false);
    ASSERT_EQ(soft.GetEffectCount(), 2u);
    const CBaseEffect& first = *soft.GetFirstEffect();
    const CBaseEffect& second = *soft.GetSecondEffect();
    EXPECT_EQ(first.blend.alphaFunction, 5);
    EXPECT_FLOAT_EQ(first.blend.alphaReference, 0.7f);
    EXPECT_EQ(second.blend.alphaFunction, 1);
    EXPECT_TRUE(second.overrideDepth);
    // The pass for soft edges must not write depth, or half-transparent texels would hide things
    // behind them that are drawn later.
    EXPECT_FALSE(second.depth.writeEnabled);
    soft.SetFrame(3);
    for (const CBaseEffect* effect : {&first, &second}) {
        const float* offset = effect->GetVertexParameter("TexCoordOffset")->GetValue();
        // Frame 3 of a 2 by 2 grid is column 1, row 1. If only one effect were moved, the two
        // passes would show different frames on top of each other.
        EXPECT_FLOAT_EQ(offset[0], 0.5f);
        EXPECT_FLOAT_EQ(offset[1], 0.5f);
    }
}

TEST_F(CQuadTest, BigPictureIsCutIntoTilesAndTheWholeIsSwept)
{
    WritePicture("big.png", 2500, 1100, false);
    for (const bool flipY : {false, true}) {
        CBigQuad big("big.png", &renderer, {0.0f, 0.0f}, 1024, 1024, false, flipY);
        // 2500 is cut into 1024 + 1024 + 452 and 1100 into 1024 + 76: three columns by two bands.
        // Edge tiles keep their smaller size instead of being padded.
        ASSERT_EQ(big.GetTiles().size(), 6u);
        EXPECT_EQ(big.GetChildCount(), 6u);
        struct Tile {
            float width, height, x, y;
            std::uint8_t firstRow; // the green byte of its top left pixel
        };
        // Cut order: the top band (1024 high) first, then the bottom band (76).
        const Tile top[3] = {{1024, 1024, 0, 76, 0}, {1024, 1024, 1024, 76, 0}, {452, 1024, 2048, 76, 0}};
        // The bottom band starts at picture row 1024, whose green byte is 1024 / 16 = 64.
        const Tile bottom[3] = {{1024, 76, 0, 0, 64}, {1024, 76, 1024, 0, 64}, {452, 76, 2048, 0, 64}};
        for (std::size_t i = 0; i < 6; ++i) {
            Tile t = i < 3 ? top[i] : bottom[i - 3];
            if (flipY) {
                // Flipping has to reverse the placing of the bands as well as each tile; otherwise
                // each band would be mirrored in its old place.
                t.y = i < 3 ? 0 : 1024; // the bottom band is placed on top
            }
            const CTexturedQuad& tile = *big.GetTiles()[i];
            EXPECT_FLOAT_EQ(tile.GetWidth(), t.width) << i;
            EXPECT_FLOAT_EQ(tile.GetHeight(), t.height) << i;
            EXPECT_FLOAT_EQ(tile.GetLocalTransform()->translation.x, t.x) << i;
            EXPECT_FLOAT_EQ(tile.GetLocalTransform()->translation.y, t.y) << i;
            // Each tile has an image of its own, whose first pixel shows where it was cut. flipY
            // leaves that data unchanged.
            EXPECT_EQ(tile.GetTexture()->GetImage()->GetData()[1], t.firstRow) << i;
        }
    }
    // The full picture was swept: asking again decodes a new image.
    sandbox.WriteFile("big.png",
                      RenderTest::EncodePng(std::vector<std::uint8_t>(16, 255), 2, 2, RenderTest::EPngKind::Rgba8));
    // A picture still held from before would report a width of 2500.
    EXPECT_EQ(renderer.GetImage("big.png")->GetSize(0), 2);
}

TEST_F(CQuadTest, SetVisibleStopsAtAPlainChild)
{
    CColoredQuad parent(&renderer, 1, 1, {0, 0}, false);
    auto* direct = new CColoredQuad(&renderer, 1, 1, {0, 0}, false);
    auto* plain = new CNode;
    auto* below = new CColoredQuad(&renderer, 1, 1, {0, 0}, false);
    parent.AddChild(direct, true);
    parent.AddChild(plain, true);
    plain->AddChild(below, true);
    parent.SetVisible(false);
    EXPECT_FALSE(parent.GetVisible());
    EXPECT_FALSE(direct->GetVisible());
    // Hiding passes from quad to quad, and a plain node in between ends it. A quad below such a
    // node has to be hidden separately.
    EXPECT_TRUE(below->GetVisible());
}

TEST_F(CQuadTest, CullingScalesTheSphereCentreWithTheTransform)
{
    CColoredQuad quad(&renderer, 10, 10, {0.0f, 0.0f}, false); // sphere centre (5, 5), radius 7.07
    // The test sets the world transform directly, since that is what IsVisible reads; no parent or
    // local transform takes part. The five other planes give 1 for any point and so reject
    // nothing.
    quad.GetWorldTransform()->SetScale(10.0f);
    // Only the plane x <= 100 (a = -1, d = 100): the scaled quad spans 0..100,
    // its centre at 50 with radius 70.7; an unscaled centre would be at 5.
    SPlane planes[6] = {{-1, 0, 0, 100}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    quad.GetWorldTransform()->SetTranslation({120, 0, 0});
    // The centre at x = 170 is 70 units outside the plane, just less than the radius of 70.7.
    EXPECT_TRUE(quad.IsVisible(planes)); // 120 + 50 - 70.7 < 100: still overlaps
    quad.GetWorldTransform()->SetTranslation({200, 0, 0});
    // Here the centre is at 250, 150 units outside and far beyond the radius.
    EXPECT_FALSE(quad.IsVisible(planes));
}

} // namespace
