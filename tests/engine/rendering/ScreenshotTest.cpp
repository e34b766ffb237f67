/*
 * Builds small scenes of quads and texts, draws them through the GL fixture and compares the
 * pixels with golden pictures found by name. The textures are generated in code and encoded into a
 * temporary folder first. A test adds its nodes to a root and calls DrawScene, then ExpectScreen,
 * which reads whatever the screen holds at that moment.
 */
#include "engine/rendering/effects/CBaseEffect.h"
#include "engine/rendering/effects/CEffectParameter.h"
#include "engine/rendering/quads/CBigQuad.h"
#include "engine/rendering/quads/CColoredQuad.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "engine/rendering/text/CTextEffect.h"
#include "tests/engine/rendering/PictureFixtures.h"
#include "tests/support/render/ExpectScreen.h"
#include "tests/support/render/GlFixture.h"
#include "tests/support/CTempFolder.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using namespace Rendering;

// Screens are compared with pictures under tests/engine/rendering/golden.
class ScreenshotTest : public Support::GlFixture {
protected:
    void ExpectScreen(const std::string& name)
    {
        Support::ExpectScreen(std::string(KV_SOURCE_DIR) + "/tests/engine/rendering/golden", name, ReadPixels(), Width,
                              Height);
    }

    // A disc of the colour, opaque inside and soft towards its rim.
    std::string WriteDisc(const std::string& name, int size, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        std::vector<std::uint8_t> rgba;
        // Pixels are numbered 0 to size - 1, so the middle of 64 pixels is 31.5. The size must be
        // above 1, because distances are divided by this value.
        const float centre = (static_cast<float>(size) - 1.0f) / 2.0f;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float d = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre) / centre;
                // Opaque up to 0.6 of the radius, then falling evenly to nothing at the rim: d =
                // 0.8 gives 0.2 / 0.4 = 0.5, stored as 127. The corners of the square have d above
                // 1 and stay transparent.
                const float alpha = d < 0.6f ? 1.0f : d > 1.0f ? 0.0f : (1.0f - d) / 0.4f;
                rgba.insert(rgba.end(), {r, g, b, static_cast<std::uint8_t>(alpha * 255.0f)});
            }
        }
        m_pictures.WriteFile(name, RenderTest::EncodePng(rgba, size, size, RenderTest::EPngKind::Rgba8));
        return m_pictures / name;
    }

    // A sheet of 2 x 2 frames: red, green / blue, yellow, rows from the top.
    std::string WriteSheet(const std::string& name)
    {
        const std::uint8_t colours[4][3] = {{220, 30, 30}, {30, 200, 30}, {40, 40, 230}, {230, 220, 40}};
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Integer division finds the frame: x = 20, y = 5 gives 0 * 2 + 1, green, and x =
                // 5, y = 20 gives 1 * 2 + 0, blue.
                const std::uint8_t* c = colours[(y / 16) * 2 + x / 16];
                // The outer ring of each 16 x 16 frame is transparent, so the colours of
                // neighbouring frames are two clear pixels apart in the sheet.
                const bool edge = x % 16 == 0 || y % 16 == 0 || x % 16 == 15 || y % 16 == 15;
                rgba.insert(rgba.end(), {c[0], c[1], c[2], static_cast<std::uint8_t>(edge ? 0 : 255)});
            }
        }
        m_pictures.WriteFile(name, RenderTest::EncodePng(rgba, 32, 32, RenderTest::EPngKind::Rgba8));
        return m_pictures / name;
    }

    // Lives as long as the fixture, so the written files are still there while a test loads and
    // draws them.
    Support::CTempFolder m_pictures;
};

TEST_F(ScreenshotTest, ColouredAndTexturedQuads)
{
    CNode root;
    auto* back = new CColoredQuad(m_renderer.get(), 236, 108, {0.0f, 0.0f}, false);
    back->SetColor(CColor(0.15f, 0.25f, 0.4f, 1.0f));
    back->GetLocalTransform()->SetTranslation({10, 10, -1});
    root.AddChild(back, true);
    auto* outline = new CColoredQuad(m_renderer.get(), 60, 40, {0.5f, 0.5f}, true);
    outline->SetColor(CColor(1.0f, 1.0f, 0.0f, 1.0f));
    outline->GetLocalTransform()->SetTranslation({200, 64, 0});
    root.AddChild(outline, true);
    auto* half = new CColoredQuad(m_renderer.get(), 50, 50, {0.0f, 0.0f}, false);
    // This square lies within the area of the back quad, so at alpha 0.5 the picture also records
    // how the two blend.
    half->SetColor(CColor(1.0f, 1.0f, 1.0f, 0.5f));
    half->GetLocalTransform()->SetTranslation({110, 20, 1});
    root.AddChild(half, true);
    auto* disc = new CTexturedQuad(WriteDisc("disc.png", 64, 240, 120, 20), m_renderer.get(), {0.5f, 0.5f}, {1, 1},
                                   false, false);
    disc->GetLocalTransform()->SetTranslation({60, 64, 2});
    root.AddChild(disc, true);
    DrawScene(&root);
    ExpectScreen("quads");
}

TEST_F(ScreenshotTest, SpriteFramesByOffsetParameter)
{
    CNode root;
    const std::string sheet = WriteSheet("sheet.png");
    for (int frame = 0; frame < 4; ++frame) {
        auto* sprite = new CTexturedQuad(sheet, m_renderer.get(), {0.0f, 0.0f}, {2, 2}, false, false);
        sprite->SetFrame(frame);
        // A 16-pixel frame scaled by 3 is 48 wide, so a step of 56 leaves a gap of 8: the sprites
        // stand at x = 20, 76, 132 and 188.
        sprite->GetLocalTransform()->SetTranslation({20.0f + 56.0f * static_cast<float>(frame), 40, 0});
        sprite->GetLocalTransform()->SetScale(3.0f);
        root.AddChild(sprite, true);
    }
    DrawScene(&root);
    ExpectScreen("sprite_frames");
}

TEST_F(ScreenshotTest, BigPictureInTiles)
{
    // Red follows x up to 229 and green follows 2 * y up to 198, so neither wraps around in a
    // byte, and a misplaced piece would break the gradients. Blue adds a check pattern of 10-pixel
    // squares: x = 25, y = 5 gives 2 + 0, even, so 60.
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 230; ++x) {
            rgb.insert(rgb.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y * 2),
                                   static_cast<std::uint8_t>((x / 10 + y / 10) % 2 ? 200 : 60)});
        }
    }
    m_pictures.WriteFile("map.jpg", RenderTest::EncodeJpeg(rgb, 230, 100, 3));
    CNode root;
    // The picture is no multiple of 64 x 48: 230 leaves 38 after three columns and 100 leaves 4
    // after two rows, so the cut-off tiles at the edges are drawn too.
    auto* big = new CBigQuad(m_pictures / "map.jpg", m_renderer.get(), {0.0f, 0.0f}, 64, 48, false, true);
    big->GetLocalTransform()->SetTranslation({13, 14, 0});
    root.AddChild(big, true);
    DrawScene(&root);
    ExpectScreen("big_picture");
}

TEST_F(ScreenshotTest, TextInTwoFontsAndAFloatingTextMidFade)
{
    UsePixelCamera(true);
    CNode root;
    // The umlauts are single bytes, not UTF-8. The literal is split because a hexadecimal escape
    // takes every hex digit that follows, and the "e" would otherwise become part of \xDF.
    auto* regular = new CText("Gr\xFC\xDF"
                              "e aus \xC4gypten",
                              m_renderer->GetFont("Arial16"), CColor(1.0f, 1.0f, 1.0f, 1.0f), CText::AlignLeft,
                              CText::AlignTop, m_renderer.get());
    regular->GetLocalTransform()->SetTranslation({8, 8, 0});
    root.AddChild(regular, true);
    auto* bold = new CText("Panzer -25", m_renderer->GetFont("Arial_bold20"), CColor(1.0f, 0.8f, 0.2f, 1.0f),
                           CText::AlignRight, CText::AlignTop, m_renderer.get());
    bold->GetLocalTransform()->SetTranslation({248, 40, 0});
    root.AddChild(bold, true);
    auto* floating = new CTextEffect("+100", m_renderer->GetFont("Arial_bolditalic16"), CColor(0.3f, 1.0f, 0.3f, 1.0f),
                                     CText::AlignCentre, CText::AlignMiddle, m_renderer.get());
    floating->GetLocalTransform()->SetTranslation({128, 60, 0}); // starts 30 below, rises to here
    // The times are passed in by hand instead of coming from a clock, so the fade is caught at the
    // same moment in every run.
    floating->Start(0, false);
    floating->Update(750); // half way: 7.5 up, alpha 0.75
    root.AddChild(floating, true);
    DrawScene(&root);
    ExpectScreen("texts");
}

} // namespace
