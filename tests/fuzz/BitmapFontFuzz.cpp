// Feeds arbitrary bytes to the bitmap-font reader from memory, then
// measures texts with whatever it kept.
#include "engine/rendering/text/CBitmapFont.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CBitmapFont font;
    font.Read(data, size, "fuzz.fnt", nullptr);
    const char* text = "Panzer \xe4\xf6\xfc AVAW";
    static_cast<void>(font.GetTextWidth(text));
    int remainder = 0;
    static_cast<void>(font.FitText(text, 40, remainder));
    CBitmapFont::SSize measured;
    font.MeasureText(text, &measured);
    static_cast<void>(font.GetPageTexture(0));
    return 0;
}
