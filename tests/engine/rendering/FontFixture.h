// Hand-built bitmap font files for the font and text tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace RenderTest {

struct SGlyphSpec {
    std::uint32_t id;
    std::uint16_t x, y, width, height;
    std::int16_t xOffset, yOffset, xAdvance;
};

struct SKerningSpec {
    std::uint32_t first, second;
    std::int16_t amount;
};

struct SFontSpec {
    std::int16_t size = 16;
    std::string name = "Arial";
    std::uint16_t lineHeight = 19;
    std::uint16_t base = 15;
    std::uint16_t pageWidth = 64;
    std::uint16_t pageHeight = 32;
    std::vector<std::string> pages = {"test_0.png"};
    std::vector<SGlyphSpec> glyphs;
    std::vector<SKerningSpec> kerning; // no block when empty
};

// The file's bytes; offsets[k] is where block k + 1 starts.
std::string BuildFont(const SFontSpec& spec, std::vector<std::size_t>* offsets = nullptr);

// Glyphs of advance 10 for the given characters, 8 x 12 pixels each.
std::vector<SGlyphSpec> EvenGlyphs(const std::string& characters);

} // namespace RenderTest
