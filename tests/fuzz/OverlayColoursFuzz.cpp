// Feeds arbitrary text as "ini/colors.xml" to the overlay's colours: every
// channel must come out as a byte's share of one.
#include "engine/xml/CXmlDocument.h"
#include "game/view/level/SOverlayColours.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CXmlDocument xml;
    if (!xml.ParseBuffer(text.c_str())) {
        return 0;
    }
    const Korvath::Game::SOverlayColours colours = Korvath::Game::SOverlayColours::Read(xml);
    for (const CColor& colour : {colours.hover, colours.explored, colours.reachable}) {
        for (float channel : {colour.r, colour.g, colour.b, colour.a}) {
            if (!(channel >= 0.0f && channel <= 1.0f)) {
                std::abort();
            }
        }
    }
    return 0;
}
