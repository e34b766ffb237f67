/*
 * Writes small generated font files into a sandbox folder and reads them back through the
 * renderer, checking kerning, text widths, page names and what survives a damaged file. Fonts are
 * looked up by bare name and kept by the renderer, so a test that loads several files gives each
 * its own name. EvenGlyphs makes every character advance 10 units, and the expected widths are
 * built on that.
 */
#include "engine/rendering/CRenderer.h"
#include "engine/rendering/resources/CTexture.h"
#include "engine/rendering/text/CBitmapFont.h"
#include "tests/engine/rendering/FontFixture.h"
#include "tests/support/CSandboxFolder.h"

#include <gtest/gtest.h>

namespace {

using RenderTest::SFontSpec;

class CBitmapFontTest : public ::testing::Test {
protected:
    // The file has to be written before GetFont is called, because a name that was not found is
    // remembered as an empty font. The tests borrow the returned pointer and do not delete it.
    CBitmapFont* Load(const SFontSpec& spec, const char* name = "test")
    {
        sandbox.WriteFile(std::string("data/fonts/") + name + ".fnt", RenderTest::BuildFont(spec));
        return renderer.GetFont(name);
    }

    // Declared before the renderer, so the folder is created first and removed only after the
    // renderer is gone.
    Support::CSandboxFolder sandbox;
    Rendering::CRenderer renderer;
};

TEST_F(CBitmapFontTest, KerningIsKeyedByThePairInOrder)
{
    SFontSpec spec;
    // Byte 0xE4 is negative where char is signed. The text lookups must treat it as 228 to meet
    // the glyph and the kerning pair stored under that number.
    spec.glyphs = RenderTest::EvenGlyphs("AV\xE4");
    spec.kerning = {{'A', 'V', -2}, {0xE4, 'A', 3}};
    const CBitmapFont* font = Load(spec);
    EXPECT_EQ(font->GetKerning('A', 'V'), -2);
    EXPECT_EQ(font->GetKerning('V', 'A'), 0);
    // 10 + 10 - 2: the pair's kerning is added to the two advances.
    EXPECT_EQ(font->GetTextWidth("AV"), 18u);
    EXPECT_EQ(font->GetKerning(0xE4, 'A'), 3);
    ASSERT_NE(font->FindGlyph(0xE4), nullptr);
    // The literal is split because "\xE4A" would be read as one longer hex escape.
    EXPECT_EQ(font->GetTextWidth("\xE4"
                                 "A"),
              23u);
    EXPECT_EQ(font->GetFontName(), "Arial");
    EXPECT_EQ(font->GetCommon().lineHeight, 19);
}

TEST_F(CBitmapFontTest, FitTextCountsTheCharacterThatCrossesTheWidth)
{
    SFontSpec spec;
    spec.glyphs = RenderTest::EvenGlyphs("abc");
    const CBitmapFont* font = Load(spec);
    struct Case {
        const char* text;
        unsigned width;
        int count;
        int remainder;
    };
    // Widths are subtracted until nothing is left. With "abc" and 15, a leaves 5 and b leaves -5,
    // so b is counted and the count is 2. With 20, b leaves exactly 0 and c is not reached. The
    // '?' has no glyph: it takes no width but is still counted, so "a?c" gives 3.
    for (const Case c : {Case{"abc", 15, 2, -5}, Case{"abc", 20, 2, 0}, Case{"", 15, 0, 15}, Case{"ab", 100, 2, 80},
                         Case{"a?c", 15, 3, -5}}) {
        // Starts at a value no case expects, so the empty text also proves that remainder is
        // written.
        int remainder = 99;
        EXPECT_EQ(font->FitText(c.text, c.width, remainder), c.count) << c.text << " " << c.width;
        EXPECT_EQ(remainder, c.remainder) << c.text << " " << c.width;
    }
    CBitmapFont::SSize size;
    font->MeasureText("abc", &size);
    EXPECT_EQ(size.width, 30u);
    // The height is not the common block's lineHeight, which is 19 for these fixture fonts.
    EXPECT_EQ(size.height, 16);
}

TEST_F(CBitmapFontTest, PagesBlockSizeDividesIntoNamesOfTheFirstLength)
{
    SFontSpec spec;
    // Both names have ten characters, so with the closing zero each takes 11 bytes and a block of
    // 22 holds two. Names of different lengths would break that division.
    spec.pages = {"abcdefghij", "klmnopqrst"};
    const CBitmapFont* font = Load(spec);
    EXPECT_EQ(font->GetPageCount(), 2);
    ASSERT_EQ(font->GetPageNames().size(), 2u);
    EXPECT_EQ(font->GetPageNames()[1], "klmnopqrst");
    // No picture was written for the page, yet a texture object named after it must exist.
    ASSERT_NE(font->GetPageTexture(1), nullptr);
    EXPECT_EQ(font->GetPageTexture(1)->GetName(), "data/fonts/klmnopqrst");
}

TEST_F(CBitmapFontTest, ACutFileKeepsWhatCameBeforeTheCut)
{
    SFontSpec spec;
    spec.glyphs = RenderTest::EvenGlyphs("AB");
    spec.kerning = {{'A', 'B', -1}};
    std::vector<std::size_t> blocks;
    const std::string whole = RenderTest::BuildFont(spec, &blocks);
    struct Case {
        std::size_t length;
        std::size_t glyphs;
        int pages;
        bool textures;
    };
    // The third case has read its page name but has no texture: page textures appear only once the
    // character block is complete. A missing or cut kerning block does not hold them back, and
    // leaves every pair at 0.
    const Case cases[] = {
        {blocks[0] + 9, 0, 0, false},      // inside block 1
        {blocks[2] + 7, 0, 0, false},      // inside block 3
        {blocks[3] + 5 + 30, 1, 1, false}, // inside block 4, after the first record
        {blocks[4], 2, 1, true},           // exactly after block 4
        {blocks[4] + 12, 2, 1, true},      // inside block 5
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh name for each case, since a repeated one would return the font cached from the
        // case before.
        const std::string name = "cut" + std::to_string(n++);
        sandbox.WriteFile("data/fonts/" + name + ".fnt", whole.substr(0, c.length));
        const CBitmapFont* font = renderer.GetFont(name);
        EXPECT_EQ(font->GetGlyphCount(), c.glyphs) << c.length;
        EXPECT_EQ(font->GetPageCount(), c.pages) << c.length;
        EXPECT_EQ(font->GetPageTexture(0) != nullptr, c.textures) << c.length;
        EXPECT_EQ(font->GetKerning('A', 'B'), 0) << c.length;
    }
}

TEST_F(CBitmapFontTest, DamagedSizesAreRefused)
{
    std::vector<std::size_t> blocks;
    SFontSpec spec;
    spec.glyphs = RenderTest::EvenGlyphs("A");
    std::string small = RenderTest::BuildFont(spec, &blocks);
    small[blocks[0] + 1] = 13; // block 1 shorter than its fixed fields
    std::string huge = RenderTest::BuildFont(spec, &blocks);
    for (int i = 1; i <= 4; ++i) {
        huge[blocks[3] + static_cast<std::size_t>(i)] = static_cast<char>(0x7F); // 2 GB of characters
    }
    SFontSpec longPageSpec;
    longPageSpec.pages = {std::string(300, 'p')};
    const std::string longPage = RenderTest::BuildFont(longPageSpec);
    int n = 0;
    for (const std::string& file : {small, huge, longPage}) {
        const std::string name = "bad" + std::to_string(n++);
        sandbox.WriteFile("data/fonts/" + name + ".fnt", file);
        const CBitmapFont* font = renderer.GetFont(name);
        // Up to one glyph is allowed because a record that lies wholly in the file may be kept.
        // The missing page texture is the result all three files share.
        EXPECT_LE(font->GetGlyphCount(), 1u);
        EXPECT_EQ(font->GetPageTexture(0), nullptr);
    }
}

TEST_F(CBitmapFontTest, AMissingFileGivesOneEmptyCachedFont)
{
    CBitmapFont* font = renderer.GetFont("nowhere");
    // The failed load is cached too: the same pointer comes back, and callers can use it without a
    // null check.
    EXPECT_EQ(renderer.GetFont("nowhere"), font);
    EXPECT_EQ(font->GetGlyphCount(), 0u);
    EXPECT_EQ(font->GetTextWidth("abc"), 0u);
    EXPECT_EQ(font->GetPageTexture(0), nullptr);
}

} // namespace
