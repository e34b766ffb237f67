/*
 * Paints the pictures of the in-game panels: two flags, three status lights and a side view for
 * each unit prototype. Flags and lights come from constants, while the side views follow the units
 * XML, so a new unit there gets a picture without a change here if its type has a side view. The
 * three steps run in order and stop at the first failure, whose message is in the error text.
 * Units are checked and written one at a time, so a bad entry leaves the views of the units before
 * it in place.
 */
#include "tools/picture_builder/HudPictures.h"

#include "tools/picture_builder/CCanvas.h"
#include "tools/picture_builder/SidePalette.h"
#include "tools/picture_builder/UnitSideViews.h"

#include "engine/xml/CXmlDocument.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace PictureBuilder {

namespace {

std::string Lower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The emblems match the small owner flags of the status strip.
bool PaintControllerFlags(const CPictureFolders& folders, std::string& error)
{
    const int w = ControllerFlagWidth;
    const int h = ControllerFlagHeight;
    const int cx = w / 2;
    const int cy = h / 2;
    // Both flags share this ground: a dark border of 2 pixels around a gradient from a lightened
    // side colour down to the colour itself.
    const auto field = [w, h](CCanvas& canvas, int side) {
        canvas.FillRect(0, 0, w, h, {20, 20, 20, 255});
        const SColor color = SideColor(side);
        // The sum is an int and is capped before the cast: 230 + 40 gives 255, where a bare cast
        // of 270 would wrap to 14.
        const auto lighter = [](uint8_t v) { return static_cast<uint8_t>(std::min(255, v + 40)); };
        canvas.FillVerticalGradient(2, 2, w - 4, h - 4, {lighter(color.r), lighter(color.g), lighter(color.b), 255},
                                    color);
    };
    CCanvas american(w, h);
    field(american, 0);
    const SPoint diamond[] = {{cx, cy - 16}, {cx + 20, cy}, {cx, cy + 16}, {cx - 20, cy}};
    american.FillPolygon(diamond, {240, 220, 130, 255});

    CCanvas german(w, h);
    field(german, 1);
    german.FillCircle(cx, cy, 16, {225, 225, 215, 255});
    german.FillCircle(cx, cy, 7, SideColor(1));

    return folders.Write(american, "graphics/gui/labelfields/ControllerFlag_USA.png", error) &&
           folders.Write(german, "graphics/gui/labelfields/ControllerFlag_GER.png", error);
}

// 0: off (nothing to do), 1: armed, 3: waiting for the cooldown.
bool PaintStatusLights(const CPictureFolders& folders, std::string& error)
{
    struct SLight {
        const char* file;
        SColor inner;
        SColor outer;
    };
    const SLight lights[] = {
        {"graphics/gui/labelfields/StatusLight_off.png", {96, 100, 92, 255}, {44, 46, 42, 255}},
        {"graphics/gui/labelfields/StatusLight_armed.png", {190, 255, 150, 255}, {40, 160, 30, 255}},
        {"graphics/gui/labelfields/StatusLight_waiting.png", {255, 170, 150, 255}, {190, 30, 20, 255}},
    };
    const int c = StatusLightSize / 2;
    for (const SLight& light : lights) {
        CCanvas canvas(StatusLightSize, StatusLightSize);
        canvas.FillCircle(c, c, c - 1, {24, 24, 22, 255});
        // With c = 12 the glow is centred at (10, 10) and the glint at (8, 8), both up and left of
        // the disc's centre, as if lit from there.
        canvas.FillRadial(c - 2, c - 2, c - 3, light.inner, light.outer);
        canvas.FillCircle(c - 4, c - 4, 2, {255, 255, 255, 150});
        if (!folders.Write(canvas, light.file, error)) {
            return false;
        }
    }
    return true;
}

// Expects a lower-case name and matches the tag anywhere in it: "truck_ger" gives 1, a name with
// neither tag gives 2. "_usa" is tested first and wins if both occur.
int SideOfName(const std::string& lowerName)
{
    if (lowerName.find("_usa") != std::string::npos) {
        return 0;
    }
    return lowerName.find("_ger") != std::string::npos ? 1 : 2;
}

bool PaintUnitViews(const CPictureFolders& folders, std::string& error)
{
    const std::filesystem::path path = folders.GetContentFile("data/prototypes/units.xml");
    std::ifstream file(path, std::ios::binary);
    CXmlDocument document;
    if (!document.ParseStream(file)) {
        error = path.string() + ": cannot read the prototypes";
        return false;
    }
    if (!document.EnterChild("unit")) {
        return true;
    }
    do {
        const std::string type = document.GetString("type");
        const std::string name = document.GetString("name");
        // The type is checked before painting so that the message can name both the type and the
        // unit.
        if (!HasSideView(type)) {
            error = path.string() + ": no side view for the unit type \"" + type + "\" of " + name;
            return false;
        }
        // The name becomes a file name: it must stay one.
        if (name.empty() || name.find_first_of("/\\.") != std::string::npos) {
            error = path.string() + ": the unit name \"" + name + "\" is no picture name";
            return false;
        }
        CCanvas canvas(UnitViewWidth, UnitViewHeight);
        PaintSideView(canvas, {type, Lower(name), SideOfName(Lower(name))});
        // The file keeps the name's own case; only the painter gets the lower-case form.
        if (!folders.Write(canvas, "graphics/gui/labelfields/" + name + ".png", error)) {
            return false;
        }
    } while (document.NextSibling("unit"));
    return true;
}

} // namespace

bool PaintHudPictures(const CPictureFolders& folders, std::string& error)
{
    return PaintControllerFlags(folders, error) && PaintStatusLights(folders, error) && PaintUnitViews(folders, error);
}

} // namespace PictureBuilder
