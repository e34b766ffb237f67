/*
 * Reads the three overlay colours from XML and mixes them into the look of a single tile. The
 * colours are loaded once into a plain struct, which ComputeTileLook then takes by reference with
 * the tile's state.
 */
#include "game/view/level/SOverlayColours.h"

#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CLoadErrors.h"
#include "game/prototypes/CPrototypeFile.h"

#include <cstdint>

namespace Korvath::Game {

namespace {

CColor ReadColour(CXmlDocument& document, const std::string& element)
{
    const auto channel = [&](const char* name) {
        // The cast keeps the low byte, so 300 becomes 44 rather than 255.
        return static_cast<std::uint8_t>(document.GetInt((element + "." + name).c_str()));
    };
    return CColor::FromBytes(channel("r"), channel("g"), channel("b"), channel("a"));
}

} // namespace

SOverlayColours SOverlayColours::Read(CXmlDocument& document)
{
    document.ResetToRoot();
    SOverlayColours colours;
    colours.explored = ReadColour(document, "fow_explored");
    colours.hover = ReadColour(document, "highlighted_tile");
    colours.reachable = ReadColour(document, "reachable_tile");
    return colours;
}

SOverlayColours SOverlayColours::Load(const std::string& path)
{
    CXmlDocument document;
    // The collected errors end with this call; a caller sees an unreadable file only as
    // transparent colours.
    Prototypes::CLoadErrors errors;
    if (!Prototypes::CPrototypeFile::ReadDocument(path, document, errors)) {
        return {};
    }
    return Read(document);
}

STileLook ComputeTileLook(int visibility, bool hovered, bool reachable, const SOverlayColours& colours)
{
    STileLook look;
    look.colour = hovered ? colours.hover : CColor(0.0f, 0.0f, 0.0f, 0.0f);
    switch (visibility) {
    case 0:
        // The hover colour's own alpha tints the fog; at full alpha it would
        // cover the tile in plain white.
        look.u0 = 0.5f;
        break;
    // Hovering mixes both colours half and half: alphas of 70 and 110 give 90.
    case 1: look.colour = hovered ? CColor::Lerp(colours.hover, colours.explored, 0.5f) : colours.explored; break;
    default: break;
    }
    // Unhovered, the reachable colour replaces the explored shade entirely. Hovered, it makes up
    // half of the mix, which on an explored tile leaves a quarter each for hover and explored. The
    // edge u0 is untouched, so an unknown tile keeps the fog half.
    if (reachable) {
        look.colour = hovered ? CColor::Lerp(look.colour, colours.reachable, 0.5f) : colours.reachable;
    }
    return look;
}

} // namespace Korvath::Game
