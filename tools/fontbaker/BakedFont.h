// A font baked for one size: glyph bitmaps, metrics and kerning of the
// single-byte code page (Windows-1252) that the game's texts use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SBakedGlyph {
    std::uint32_t id = 0; // the byte code
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0; // down from the line top
    int xAdvance = 0;
    std::vector<std::uint8_t> coverage; // width x height, rows from the top
    int x = 0;                          // place on the page, set by the packer
    int y = 0;
};

struct SBakedKerning {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    int amount = 0;
};

struct SBakedFont {
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    std::vector<SBakedGlyph> glyphs;    // ascending id
    std::vector<SBakedKerning> kerning; // non-zero pairs, sorted
    int pageWidth = 0;
    int pageHeight = 0;
};

// The Unicode code point of a Windows-1252 byte; 0 for the unused codes.
std::uint32_t CodePointOf(std::uint8_t byte);

// Renders every code 32..126 and 128..255 that the face has; false with a
// message on stderr when FreeType cannot open the face.
bool BakeFont(const std::string& faceFile, int pixelSize, SBakedFont& font);
