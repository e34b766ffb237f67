/*
 * Lays glyph rectangles out left to right in shelves on a square page, then draws their coverage
 * into an RGBA image. PackPage repeats the whole layout at each doubled size, so positions from a
 * failed attempt are overwritten, and DrawPage relies on the positions and page size that the
 * successful attempt left in the font.
 */
#include "tools/fontbaker/PagePacker.h"

namespace {

bool PackInto(SBakedFont& font, int size)
{
    int x = 1;
    int y = 1;
    int shelfHeight = 0;
    for (SBakedGlyph& glyph : font.glyphs) {
        // Blank glyphs take no room, and DrawPage copies no pixel for them.
        if (glyph.width == 0 || glyph.height == 0) {
            glyph.x = glyph.y = 0;
            continue;
        }
        // The extra 1 keeps the right border free: on a 256 page a glyph 20 wide fits at x = 235
        // but wraps at 236.
        if (x + glyph.width + 1 > size) {
            x = 1;
            y += shelfHeight + 1;
            shelfHeight = 0;
        }
        if (x + glyph.width + 1 > size || y + glyph.height + 1 > size) {
            return false;
        }
        glyph.x = x;
        glyph.y = y;
        x += glyph.width + 1;
        if (glyph.height > shelfHeight) {
            shelfHeight = glyph.height;
        }
    }
    return true;
}

} // namespace

bool PackPage(SBakedFont& font, int maxSize)
{
    for (int size = 256; size <= maxSize; size *= 2) {
        if (PackInto(font, size)) {
            font.pageWidth = font.pageHeight = size;
            return true;
        }
    }
    return false;
}

std::vector<std::uint8_t> DrawPage(const SBakedFont& font)
{
    const auto width = static_cast<std::size_t>(font.pageWidth);
    std::vector<std::uint8_t> rgba(width * static_cast<std::size_t>(font.pageHeight) * 4, 255);
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 0;
    }
    for (const SBakedGlyph& glyph : font.glyphs) {
        for (int row = 0; row < glyph.height; ++row) {
            for (int column = 0; column < glyph.width; ++column) {
                const std::size_t at =
                    (static_cast<std::size_t>(glyph.y + row) * width + static_cast<std::size_t>(glyph.x + column)) * 4;
                rgba[at + 3] = glyph.coverage[static_cast<std::size_t>(row * glyph.width + column)];
            }
        }
    }
    return rgba;
}
