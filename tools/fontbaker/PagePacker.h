// Places glyphs on one page in shelves, with a 1-pixel gap between glyphs
// and a 1-pixel empty border (linear filtering would bleed otherwise).
#pragma once

#include "tools/fontbaker/BakedFont.h"

// Grows the square page 256, 512, ... up to maxSize until every glyph fits;
// false when even that is too small.
bool PackPage(SBakedFont& font, int maxSize);

// White RGBA pixels with the coverage in alpha, rows from the top.
std::vector<std::uint8_t> DrawPage(const SBakedFont& font);
