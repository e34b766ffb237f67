/*
 * Renders a face at one pixel size into glyph bitmaps, metrics and kerning with FreeType. BakeFont
 * opens the face, sets the size, takes the line metrics and then tries each byte code from 32 up.
 * CodePointOf translates the codes for both rendering and kerning. Kerning comes last because it
 * pairs the glyphs that were kept.
 */
#include "tools/fontbaker/BakedFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <memory>

namespace {

struct SLibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct SFaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using CLibrary = std::unique_ptr<std::remove_pointer_t<FT_Library>, SLibraryCloser>;
using CFace = std::unique_ptr<std::remove_pointer_t<FT_Face>, SFaceCloser>;

// FreeType measures in 1/64 pixel. Adding 63 before the shift rounds up: 833 (just over 13 pixels)
// becomes 896 >> 6 = 14.
int CeilPixels(FT_Pos value)
{
    return static_cast<int>((value + 63) >> 6);
}

bool RenderGlyph(FT_Face face, std::uint8_t code, int base, SBakedGlyph& glyph)
{
    const std::uint32_t codePoint = CodePointOf(code);
    // Without this check FreeType would draw the face's missing-glyph picture for characters it
    // lacks.
    if (codePoint == 0 || FT_Get_Char_Index(face, codePoint) == 0) {
        return false;
    }
    if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
        return false;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.id = code;
    // Rounds to the nearest pixel: an advance of 600/64 becomes 632 >> 6 = 9.
    glyph.xAdvance = static_cast<int>((slot->advance.x + 32) >> 6);
    // A blank glyph is kept for its advance, with zero size and no coverage.
    if (code == 32 || bitmap.width == 0 || bitmap.rows == 0) {
        return true;
    }
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.xOffset = slot->bitmap_left;
    // Turns a height above the baseline into a distance below the line top: base 14 and bitmap_top
    // 10 give 4. It is negative for a glyph that rises above the line.
    glyph.yOffset = base - slot->bitmap_top;
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width * glyph.height));
    for (int row = 0; row < glyph.height; ++row) {
        for (int column = 0; column < glyph.width; ++column) {
            // FreeType's rows are pitch bytes apart, which may exceed the width; the copy is
            // packed without gaps.
            glyph.coverage[static_cast<std::size_t>(row * glyph.width + column)] =
                bitmap.buffer[row * bitmap.pitch + column];
        }
    }
    return true;
}

void FindKerning(FT_Face face, SBakedFont& font)
{
    if (!FT_HAS_KERNING(face)) {
        return;
    }
    for (const SBakedGlyph& first : font.glyphs) {
        // Both orders of a pair are asked for, since "AV" and "VA" may differ. Ascending glyph ids
        // make the result sorted by first, then second.
        for (const SBakedGlyph& second : font.glyphs) {
            FT_Vector delta{0, 0};
            FT_Get_Kerning(face, FT_Get_Char_Index(face, CodePointOf(static_cast<std::uint8_t>(first.id))),
                           FT_Get_Char_Index(face, CodePointOf(static_cast<std::uint8_t>(second.id))),
                           FT_KERNING_DEFAULT, &delta);
            const int amount = static_cast<int>(delta.x >> 6);
            if (amount != 0) {
                font.kerning.push_back({first.id, second.id, amount});
            }
        }
    }
}

} // namespace

std::uint32_t CodePointOf(std::uint8_t byte)
{
    static constexpr std::uint32_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                               0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // Only this range departs from Unicode: 0x80 looks up entry 0 and gives 0x20AC, the euro sign.
    // Bytes from 160 up equal their code points.
    if (byte >= 0x80 && byte <= 0x9F) {
        return high[byte - 0x80];
    }
    if ((byte >= 32 && byte <= 126) || byte >= 160) {
        return byte;
    }
    return 0;
}

bool BakeFont(const std::string& faceFile, int pixelSize, SBakedFont& font)
{
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        std::fprintf(stderr, "FreeType does not start\n");
        return false;
    }
    const CLibrary library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(rawLibrary, faceFile.c_str(), 0, &rawFace) != 0) {
        std::fprintf(stderr, "%s: not a font FreeType can open\n", faceFile.c_str());
        return false;
    }
    // Declared after the library, so it is destroyed before it; a face must not outlive its
    // library.
    const CFace face(rawFace);
    // Must precede the metrics below, which belong to the chosen size. Width 0 means the same as
    // the height.
    FT_Set_Pixel_Sizes(rawFace, 0, static_cast<FT_UInt>(pixelSize));
    font.size = pixelSize;
    font.lineHeight = CeilPixels(rawFace->size->metrics.height);
    font.base = CeilPixels(rawFace->size->metrics.ascender);
    // An int counter, because a byte could never exceed 255 and the loop would not end.
    for (int code = 32; code <= 255; ++code) {
        SBakedGlyph glyph;
        if (RenderGlyph(rawFace, static_cast<std::uint8_t>(code), font.base, glyph)) {
            font.glyphs.push_back(std::move(glyph));
        }
    }
    FindKerning(rawFace, font);
    return true;
}
