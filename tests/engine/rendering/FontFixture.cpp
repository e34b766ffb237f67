/*
 * Assembles a binary bitmap font in memory: the signature, a version byte, then numbered blocks
 * for info, common data, pages, glyphs and, if there are pairs, kerning. Each block is first built
 * in its own string, because its length is written ahead of its content.
 */
#include "tests/engine/rendering/FontFixture.h"

namespace RenderTest {
namespace {

void Put(std::string& out, std::uint32_t value, int bytes)
{
    // Lowest byte first whatever the host's order: 0x0102 in two bytes gives 02 01. Higher bytes
    // are dropped.
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

void Block(std::string& out, int type, const std::string& content, std::vector<std::size_t>* offsets)
{
    if (offsets) {
        // Taken before the type byte, so the first block reports 4. The list is not cleared; pass
        // an empty one.
        offsets->push_back(out.size());
    }
    Put(out, static_cast<std::uint32_t>(type), 1);
    Put(out, static_cast<std::uint32_t>(content.size()), 4);
    out += content;
}

} // namespace

std::string BuildFont(const SFontSpec& spec, std::vector<std::size_t>* offsets)
{
    std::string out = "BMF";
    out.push_back(3);
    std::string info;
    Put(info, static_cast<std::uint16_t>(spec.size), 2);
    // The explicit length is needed, since a bare literal would end at its first zero byte.
    info += std::string("\0\0", 2);
    Put(info, 100, 2);
    info += std::string("\1\0\0\0\0\1\1\0", 8);
    info += spec.name;
    info.push_back('\0');
    Block(out, 1, info, offsets);

    std::string common;
    for (std::uint16_t v :
         {spec.lineHeight, spec.base, spec.pageWidth, spec.pageHeight, static_cast<std::uint16_t>(spec.pages.size())}) {
        Put(common, v, 2);
    }
    common += std::string("\0\0\4\4\4", 5);
    Block(out, 2, common, offsets);

    std::string pages;
    for (const std::string& page : spec.pages) {
        pages += page;
        pages.push_back('\0');
    }
    Block(out, 3, pages, offsets);

    std::string chars;
    for (const SGlyphSpec& g : spec.glyphs) {
        Put(chars, g.id, 4);
        for (std::uint16_t v : {g.x, g.y, g.width, g.height}) {
            Put(chars, v, 2);
        }
        for (std::int16_t v : {g.xOffset, g.yOffset, g.xAdvance}) {
            // The cast keeps a negative offset's two's complement, so -1 becomes FF FF.
            Put(chars, static_cast<std::uint16_t>(v), 2);
        }
        // Completes a record of 20 bytes; no count is stored, only the block's length tells how
        // many follow.
        chars += std::string("\0\x0F", 2);
    }
    Block(out, 4, chars, offsets);

    if (!spec.kerning.empty()) {
        std::string kerning;
        for (const SKerningSpec& k : spec.kerning) {
            Put(kerning, k.first, 4);
            Put(kerning, k.second, 4);
            Put(kerning, static_cast<std::uint16_t>(k.amount), 2);
        }
        Block(out, 5, kerning, offsets);
    }
    return out;
}

std::vector<SGlyphSpec> EvenGlyphs(const std::string& characters)
{
    std::vector<SGlyphSpec> glyphs;
    std::uint16_t x = 1;
    for (char c : characters) {
        // Glyphs start at 1, 10, 19 and so on, one empty column apart. Without the cast,
        // characters above 127 could turn into huge ids.
        glyphs.push_back({static_cast<unsigned char>(c), x, 2, 8, 12, 1, 3, 10});
        x = static_cast<std::uint16_t>(x + 9);
    }
    return glyphs;
}

} // namespace RenderTest
