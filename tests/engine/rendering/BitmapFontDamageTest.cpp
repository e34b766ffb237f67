// A damaged font keeps what was read before the damage, and says which
// block of which file broke off.
#include "engine/rendering/text/CBitmapFont.h"
#include "tests/engine/rendering/FontFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(BitmapFontDamage, F2_ACutFontNamesTheFileAndTheBlockThatBrokeOff)
{
    // Each entry of blocks is the offset of a block's type byte; four bytes of size follow it,
    // then the contents. So blocks[3] + 5 + 30 leaves one whole 20-byte character record and half
    // of the next, hence one glyph, and blocks[4] + 12 leaves 7 bytes of a 10-byte kerning pair.
    RenderTest::SFontSpec spec;
    spec.glyphs = RenderTest::EvenGlyphs("AB");
    spec.kerning = {{'A', 'B', -1}};
    std::vector<std::size_t> blocks;
    const std::string whole = RenderTest::BuildFont(spec, &blocks);
    const struct {
        std::size_t length;
        const char* block; // null: whole
        std::size_t glyphs;
    } cases[] = {
        {2, "signature", 0},
        {blocks[0] + 9, "info block", 0},
        {blocks[1] + 3, "common block", 0},
        {blocks[2] + 7, "page block", 0},
        {blocks[3] + 5 + 30, "character block", 1},
        {blocks[4] + 12, "kerning block", 2},
        {whole.size(), nullptr, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        CBitmapFont font;
        font.Read(reinterpret_cast<const std::uint8_t*>(whole.data()), c.length, "data/fonts/cut.fnt", nullptr);
        // Only the start of the message is compared, so its ending is free to change. For the
        // whole file expected is empty and matches anything; the empty() check below is what
        // decides that case.
        const std::string expected =
            c.block == nullptr ? "" : std::string("data/fonts/cut.fnt: damaged font, the ") + c.block;
        EXPECT_EQ(expected, font.GetLoadError().substr(0, expected.size()));
        EXPECT_EQ(c.block == nullptr, font.GetLoadError().empty());
        EXPECT_EQ(c.glyphs, font.GetGlyphCount());
    }
}

TEST(BitmapFontDamage, F2_AnInfoBlockLongerThanTheFileIsRefusedAtOnce)
{
    RenderTest::SFontSpec spec;
    spec.glyphs = RenderTest::EvenGlyphs("A");
    std::vector<std::size_t> blocks;
    std::string file = RenderTest::BuildFont(spec, &blocks);
    for (int i = 1; i <= 4; ++i) {
        // The size is little-endian after the type byte, so it becomes 0x7FF0F0F0, still positive
        // as a signed 32-bit number.
        file[blocks[0] + static_cast<std::size_t>(i)] = static_cast<char>(i == 4 ? 0x7F : 0xF0); // near 2 GB
    }
    CBitmapFont font;
    font.Read(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), "big.fnt", nullptr);
    EXPECT_EQ("big.fnt: damaged font, the info block", font.GetLoadError().substr(0, 37));
    EXPECT_EQ(0u, font.GetGlyphCount());
    EXPECT_TRUE(font.GetFontName().empty());
}

} // namespace
