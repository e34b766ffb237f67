/*
 * Checks how CText turns a string and a bitmap font into one quad of four vertices and six indices
 * per character, with index buffers shared by text length and a vertex buffer kept across
 * rebuilds. The fixture writes a font of known metrics and its page into a sandbox, then loads it
 * through the renderer, so expected positions can be worked out by hand. The last test drives
 * CTextEffect by elapsed milliseconds and needs no glyphs.
 */
#include "engine/rendering/CRenderer.h"
#include "engine/rendering/effects/CBaseEffect.h"
#include "engine/rendering/resources/CIndexBuffer.h"
#include "engine/rendering/resources/CVertexBuffer.h"
#include "engine/rendering/text/CBitmapFont.h"
#include "engine/rendering/text/CTextEffect.h"
#include "tests/engine/rendering/FontFixture.h"
#include "tests/engine/rendering/PictureFixtures.h"
#include "tests/support/CSandboxFolder.h"

#include <gtest/gtest.h>

namespace {

using Rendering::CText;

class CTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RenderTest::SFontSpec spec;
        spec.glyphs = RenderTest::EvenGlyphs("abcdefHELLOWORLD");
        sandbox.WriteFile("data/fonts/test.fnt", RenderTest::BuildFont(spec));
        // Four bytes per texel; 64 x 32 must match the page size that the font spec states by
        // default.
        const std::vector<std::uint8_t> page(64 * 32 * 4, 255);
        sandbox.WriteFile("data/fonts/test_0.png", RenderTest::EncodePng(page, 64, 32, RenderTest::EPngKind::Rgba8));
        // Both files have to exist by now: the font is found by name, and its page list names
        // test_0.png.
        font = renderer.GetFont("test");
    }

    float FirstLeft(const CText& text) const { return text.GetVertexBuffer()->GetVertex(1).position[0] - 1.0f; }

    // Declared before the renderer, so the folder is set up first and outlives it.
    Support::CSandboxFolder sandbox;
    Rendering::CRenderer renderer;
    CBitmapFont* font = nullptr;
};

TEST_F(CTextTest, TextsOfOneLengthShareTheirIndexBuffer)
{
    const CText first("HELLO", font, CColor(), 0, 0, &renderer);
    const CText second("WORLD", font, CColor(), 0, 0, &renderer);
    const CText longer("HELLOW", font, CColor(), 0, 0, &renderer);
    EXPECT_EQ(first.GetIndexBuffer(), second.GetIndexBuffer());
    // The buffer's name ends in the character count, which is what lets HELLO and WORLD share one.
    EXPECT_EQ(first.GetIndexBuffer(), renderer.FindIndexBuffer("ibuf-text-5"));
    EXPECT_EQ(longer.GetIndexBuffer(), renderer.FindIndexBuffer("ibuf-text-6"));
    const std::uint32_t* indices = longer.GetIndexBuffer()->GetIndices();
    // The second quad's corners start at vertex 4, so this is the pattern 0 1 2, 0 3 1 shifted by
    // 4: two triangles that share the diagonal from bottom right to top left.
    const std::uint32_t expected[6] = {4, 5, 6, 4, 7, 5};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(indices[6 + k], expected[k]);
    }
}

TEST_F(CTextTest, PenStartsByAlignment)
{
    struct Case {
        const char* text;
        int horizontal;
        int vertical;
        float x;
        float y;
    };
    // Glyph offsets are (1, 3); the font size is 16.
    for (const Case c : {Case{"abcdefab", CText::AlignRight, 0, -80, 0}, Case{"abcdefab", CText::AlignLeft, 0, 0, 0},
                         Case{"ab", CText::AlignCentre, 1, -10, 8}, Case{"abc", CText::AlignCentre, 2, -10, 16}}) {
        // Right alignment moves the pen back by the full width, 8 * 10 = 80. Centred, three
        // characters start at -10 just as two do, not at -15. Vertical 0, 1 and 2 lower the pen by
        // none, half and all of the font size.
        const CText text(c.text, font, CColor(), c.horizontal, c.vertical, &renderer);
        const CVertex& topLeft = text.GetVertexBuffer()->GetVertex(1);
        EXPECT_FLOAT_EQ(topLeft.position[0], c.x + 1.0f) << c.text;
        EXPECT_FLOAT_EQ(topLeft.position[1], c.y + 3.0f) << c.text;
    }
}

TEST_F(CTextTest, GlyphQuadsCarryTheirPageRectangles)
{
    const CText text("ab", font, CColor(), CText::AlignLeft, CText::AlignTop, &renderer);
    // 'b' sits at (10, 2) on the 64 x 32 page, 8 x 12, drawn from pen x 10.
    const float expected[4][4] = {{19, 15, 18 / 64.0f, 14 / 32.0f},
                                  {11, 3, 10 / 64.0f, 2 / 32.0f},
                                  {11, 15, 10 / 64.0f, 14 / 32.0f},
                                  {19, 3, 18 / 64.0f, 2 / 32.0f}};
    for (unsigned k = 0; k < 4; ++k) {
        // Vertices 4 to 7 are the second character's, in the order bottom right, top left, bottom
        // left, top right. The right edge is pen 10 + offset 1 + width 8 = 19, the bottom 0 + 3 +
        // 12 = 15.
        const CVertex& v = text.GetVertexBuffer()->GetVertex(4 + k);
        EXPECT_FLOAT_EQ(v.position[0], expected[k][0]) << k;
        EXPECT_FLOAT_EQ(v.position[1], expected[k][1]) << k;
        EXPECT_FLOAT_EQ(v.texCoords[0][0], expected[k][2]) << k;
        EXPECT_FLOAT_EQ(v.texCoords[0][1], expected[k][3]) << k;
    }
}

TEST_F(CTextTest, RebuildsKeepOneEffectAndReuseTheBuffer)
{
    CText text("abc", font, CColor(), 0, 0, &renderer);
    const Rendering::CVertexBuffer* vertices = text.GetVertexBuffer();
    for (const char* content : {"cba", "bca", "abc"}) {
        text.SetText(content);
        text.BuildGeometry();
    }
    // The constructor built once and the loop three times, so appending instead of replacing would
    // leave four effects.
    EXPECT_EQ(text.GetEffectCount(), 1u);
    EXPECT_EQ(text.GetVertexBuffer(), vertices);
    // A fourth character needs 16 vertices where 12 were enough, so here only the count is checked
    // and not that the buffer is the same one.
    text.SetText("abcd");
    text.BuildGeometry();
    EXPECT_EQ(text.GetEffectCount(), 1u);
    EXPECT_EQ(text.GetVertexBuffer()->GetVertexCount(), 16u);
}

TEST_F(CTextTest, NothingIsBuiltWithoutFontOrText)
{
    const CText noFont("abc", renderer.GetFont("missing"), CColor(), 0, 0, &renderer);
    const CText empty("", font, CColor(), 0, 0, &renderer);
    const CText nullFont("abc", nullptr, CColor(), 0, 0, &renderer);
    // A font that was not found, an empty string and a null font pointer all have to end the same
    // way, without a crash in the constructor.
    for (const CText* text : {&noFont, &empty, &nullFont}) {
        EXPECT_EQ(text->GetVertexBuffer(), nullptr);
        EXPECT_EQ(text->GetEffectCount(), 0u);
    }
}

TEST(CTextEffectTest, FloatsUpAndFadesAfterItsDelay)
{
    Support::CSandboxFolder sandbox;
    Rendering::CRenderer renderer;
    CTextEffect text("12", renderer.GetFont("missing"), CColor(1.0f, 0.0f, 0.0f, 1.0f), 1, 1, &renderer);
    text.GetLocalTransform()->SetTranslation({5, 10, 0});
    text.SetBaseScale(2.0f);
    text.Start(500, true);
    const float startY = 40.0f;
    EXPECT_FALSE(text.IsEnabled());
    // Update takes the time since the last call, so the calls add up to 499, 1250, 2000 and 2001
    // ms. After the 500 ms delay the effect runs for 1500 ms: (1250 - 500) / 1500 = 0.5.
    EXPECT_FALSE(text.Update(499));
    EXPECT_FALSE(text.IsEnabled());
    EXPECT_FALSE(text.Update(751)); // 1250 ms: e = 0.5
    EXPECT_TRUE(text.IsEnabled());
    EXPECT_FLOAT_EQ(text.GetLocalTransform()->translation.y, startY - 7.5f);
    EXPECT_FLOAT_EQ(text.GetLocalTransform()->translation.z, -100.0f);
    EXPECT_FLOAT_EQ(text.GetLocalTransform()->scale, 3.0f);
    // The fade is not linear: 1 - e * e gives 0.75 at half time and 0 at the end.
    EXPECT_FLOAT_EQ(text.GetColor().a, 0.75f);
    EXPECT_FLOAT_EQ(text.GetColor().r, 1.0f);
    EXPECT_FALSE(text.Update(750)); // 2000 ms: the last visible moment
    EXPECT_FLOAT_EQ(text.GetColor().a, 0.0f);
    // The end itself still counts as running; Update first returns true one millisecond past it.
    EXPECT_TRUE(text.Update(1));
}

} // namespace
