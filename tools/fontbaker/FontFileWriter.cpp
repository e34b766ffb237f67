/*
 * Serialises a baked font in the binary BMFont layout. Each block's content is gathered in its own
 * string first, because Block writes the length ahead of the content. Glyph places and the page
 * size are copied as they stand, so packing must be done before.
 */
#include "tools/fontbaker/FontFileWriter.h"

namespace {

// Little-endian whatever the host's byte order: 300 in two bytes becomes 2C 01.
void Put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

void PutSigned16(std::string& out, int value)
{
    // Narrowing to 16 bits keeps the two's complement pattern, so -1 is written as FF FF.
    Put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)), 2);
}

void Block(std::string& out, int type, const std::string& content)
{
    Put(out, static_cast<std::uint32_t>(type), 1);
    // The length counts the content alone, not the five bytes of type and length.
    Put(out, static_cast<std::uint32_t>(content.size()), 4);
    out += content;
}

} // namespace

std::string WriteFontFile(const SBakedFont& font, const std::string& faceName, const std::string& pageName)
{
    std::string out = "BMF";
    out.push_back(3);

    std::string info;
    PutSigned16(info, font.size);
    Put(info, 0, 1);   // bit field
    Put(info, 0, 1);   // character set
    Put(info, 100, 2); // vertical stretch
    Put(info, 1, 1);   // anti-aliased
    Put(info, 0, 4);   // padding
    Put(info, 1, 1);   // spacing
    Put(info, 1, 1);
    Put(info, 0, 1); // outline
    info += faceName;
    info.push_back('\0');
    Block(out, 1, info);

    std::string common;
    // The final 1 is the number of pages.
    for (int value : {font.lineHeight, font.base, font.pageWidth, font.pageHeight, 1}) {
        Put(common, static_cast<std::uint32_t>(value), 2);
    }
    Put(common, 0, 1); // bit field
    // Alpha, red, green, blue: the glyph is in alpha, and the colours are constantly one.
    for (int channel : {0, 4, 4, 4}) {
        Put(common, static_cast<std::uint32_t>(channel), 1);
    }
    Block(out, 2, common);

    Block(out, 3, pageName + std::string(1, '\0'));

    std::string characters;
    // Each record takes 4 + 8 + 6 + 2 = 20 bytes. No count is stored; a reader divides the block
    // length by 20.
    for (const SBakedGlyph& g : font.glyphs) {
        Put(characters, g.id, 4);
        for (int value : {g.x, g.y, g.width, g.height}) {
            Put(characters, static_cast<std::uint32_t>(value), 2);
        }
        for (int value : {g.xOffset, g.yOffset, g.xAdvance}) {
            PutSigned16(characters, value);
        }
        Put(characters, 0, 1);  // page
        Put(characters, 15, 1); // all channels
    }
    Block(out, 4, characters);

    // Without pairs the block is left out altogether; otherwise each pair takes 10 bytes.
    if (!font.kerning.empty()) {
        std::string kerning;
        for (const SBakedKerning& k : font.kerning) {
            Put(kerning, k.first, 4);
            Put(kerning, k.second, 4);
            PutSigned16(kerning, k.amount);
        }
        Block(out, 5, kerning);
    }
    return out;
}
