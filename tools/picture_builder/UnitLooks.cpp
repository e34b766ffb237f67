#include "tools/picture_builder/UnitLooks.h"

#include "tools/picture_builder/CFacingPen.h"
#include "tools/picture_builder/SidePalette.h"

#include <algorithm>
#include <map>

namespace PictureBuilder {

namespace {

struct SPalette {
    SColor body;
    SColor dark;
    SColor light;
    SColor metal;
};

SPalette PaletteOf(const SUnitLook& look)
{
    if (look.wreck) {
        return {{58, 54, 50, 255}, {34, 32, 30, 255}, {84, 72, 60, 255}, {40, 38, 36, 255}};
    }
    const SColor body = SideColor(look.side);
    return {body, Shade(body, -45), Shade(body, 45), {64, 64, 60, 255}};
}

bool Has(const SUnitLook& look, const char* word)
{
    return look.variant.find(word) != std::string::npos;
}

void PaintShadow(CCanvas& canvas, SPoint anchor, int radius)
{
    canvas.FillRadial(anchor.x, anchor.y, radius, {0, 0, 0, 90}, {0, 0, 0, 0});
}

void PaintTank(const CFacingPen& pen, const SUnitLook& look, const SPalette& colors)
{
    pen.Box(-15, 15, -12, -7, colors.metal);
    pen.Box(-15, 15, 7, 12, colors.metal);
    pen.Box(-14, 14, -8, 8, colors.body);
    const double barrel = Has(look, "heavy") ? 24 : Has(look, "infanterie") ? 14 : 20;
    if (look.wreck) {
        // The turret blown off its ring, the barrel bent.
        pen.Disc({-2, 0}, 4, colors.dark);
        pen.Line({6, 5}, {12, 12}, 3, colors.metal);
        pen.Disc({8, -12}, 5, colors.body);
        return;
    }
    pen.Line({2, 0}, {barrel, 0}, 3, colors.metal);
    pen.Disc({-2, 0}, 7, colors.light);
    pen.Disc({-4, 2}, 2, colors.dark);
}

void PaintSoldier(const CFacingPen& pen, SLocal at, const SPalette& colors, bool pack)
{
    pen.Line({at.forward + 2, at.side + 3}, {at.forward + 12, at.side + 3}, 1, colors.metal);
    pen.Disc(at, 4, colors.body);
    if (pack) {
        pen.Box(at.forward - 6, at.forward - 2, at.side - 3, at.side + 3, colors.dark);
    }
    pen.Disc({at.forward + 1, at.side}, 2, colors.light);
}

void PaintInfantry(const CFacingPen& pen, const SUnitLook& look, const SPalette& colors)
{
    if (look.type == "infantry_saboteur") {
        PaintSoldier(pen, {0, 0}, colors, true);
        return;
    }
    PaintSoldier(pen, {-6, -10}, colors, false);
    PaintSoldier(pen, {6, 0}, colors, false);
    PaintSoldier(pen, {-6, 10}, colors, false);
}

void PaintArtillery(const CFacingPen& pen, const SUnitLook& look, const SPalette& colors)
{
    if (look.type == "artillery_antiair" || Has(look, "flak")) {
        pen.Box(-10, 10, -10, 10, colors.dark);
        pen.Disc({0, 0}, 7, colors.body);
        pen.Line({0, -3}, {16, -3}, 2, colors.metal);
        pen.Line({0, 3}, {16, 3}, 2, colors.metal);
        return;
    }
    // Trails behind the wheels, the shield (anti-tank gun) or the long barrel.
    pen.Line({-4, -3}, {-18, -9}, 2, colors.dark);
    pen.Line({-4, 3}, {-18, 9}, 2, colors.dark);
    pen.Box(-3, 3, -11, -7, colors.metal);
    pen.Box(-3, 3, 7, 11, colors.metal);
    const bool howitzer = Has(look, "howitzer");
    pen.Line({-2, 0}, {howitzer ? 22.0 : 18.0, 0}, howitzer ? 4 : 3, colors.metal);
    pen.Box(-2, 4, -7, 7, colors.body);
}

void PaintPlane(const CFacingPen& pen, const SUnitLook& look, const SPalette& colors)
{
    const bool bomber = Has(look, "bomber") || Has(look, "stuka");
    const double span = bomber ? 22 : 17;
    pen.Polygon({{-16, 0}, {-12, -2}, {14, -2}, {18, 0}, {14, 2}, {-12, 2}}, colors.body);
    pen.Polygon({{4, -span}, {8, -span}, {10, span}, {4, span}}, colors.light);
    pen.Polygon({{-15, -7}, {-12, -7}, {-11, 7}, {-15, 7}}, colors.light);
    if (bomber) {
        pen.Disc({8, -10}, 2, colors.metal);
        pen.Disc({8, 10}, 2, colors.metal);
    }
    pen.Disc({10, 0}, 2, colors.dark);
}

void PaintShip(const CFacingPen& pen, const SUnitLook& look, const SPalette& colors)
{
    const double length = Has(look, "battleship") || Has(look, "carrier") ? 28 : 22;
    const double beam = Has(look, "transport") || Has(look, "carrier") ? 9 : 7;
    pen.Polygon({{-length, -beam}, {length - 8, -beam}, {length, 0}, {length - 8, beam}, {-length, beam}}, colors.body);
    if (Has(look, "carrier")) {
        pen.Box(-length + 2, length - 6, -beam + 2, beam - 2, colors.dark);
        pen.Line({-length + 4, 0}, {length - 8, 0}, 1, colors.light);
        pen.Box(-4, 6, beam - 3, beam, colors.metal);
        return;
    }
    if (Has(look, "transport")) {
        pen.Box(-length + 4, -6, -5, 5, colors.dark);
        pen.Box(0, 8, -5, 5, colors.dark);
        pen.Box(-10, -4, -3, 3, colors.light);
        return;
    }
    pen.Box(-6, 6, -4, 4, colors.light);
    pen.Disc({length - 12, 0}, 3, colors.metal);
    pen.Line({length - 12, 0}, {length - 2, 0}, 2, colors.metal);
    pen.Disc({-length + 8, 0}, 3, colors.metal);
    pen.Line({-length + 8, 0}, {-length + 1, 0}, 2, colors.metal);
}

void PaintTruck(const CFacingPen& pen, const SUnitLook& look, const SPalette& colors)
{
    pen.Box(-14, 14, -8, -6, colors.metal);
    pen.Box(-14, 14, 6, 8, colors.metal);
    pen.Box(6, 15, -7, 7, colors.body);
    pen.Box(9, 13, -5, 5, colors.light);
    if (Has(look, "fuel")) {
        pen.Polygon({{-14, -5}, {3, -6}, {5, 0}, {3, 6}, {-14, 5}}, colors.dark);
        pen.Line({-12, 0}, {1, 0}, 1, colors.light);
    } else if (Has(look, "ammunition")) {
        pen.Box(-14, 4, -7, 7, colors.dark);
        pen.Box(-12, -6, -5, 0, {150, 118, 64, 255});
        pen.Box(-4, 2, 0, 5, {150, 118, 64, 255});
    } else {
        pen.Box(-14, 4, -7, 7, colors.dark);
        pen.Line({-10, 0}, {12, -10}, 2, {230, 190, 40, 255});
    }
}

void PaintBuilding(const CFacingPen& pen, CCanvas& canvas, SPoint anchor, const SUnitLook& look, const SPalette& colors)
{
    if (Has(look, "airfield")) {
        pen.Box(-26, 26, -6, 6, {96, 96, 90, 255});
        pen.Line({-22, 0}, {22, 0}, 1, {230, 230, 220, 255});
        pen.Box(-10, 4, 8, 18, colors.body);
    } else if (Has(look, "bunker")) {
        pen.Disc({0, 0}, 14, {118, 116, 108, 255});
        pen.Box(8, 13, -6, 6, {20, 20, 20, 255});
        canvas.FillRect(anchor.x - 8, anchor.y - 22, 16, 6, colors.body);
    } else if (Has(look, "fueldepot")) {
        pen.Disc({-8, -8}, 7, colors.light);
        pen.Disc({8, 6}, 7, colors.light);
        pen.Disc({-8, 10}, 5, colors.body);
    } else if (Has(look, "watchtower")) {
        pen.Box(-6, 6, -6, 6, colors.dark);
        const CFacingPen top = pen.Raised(26);
        canvas.FillRect(anchor.x - 2, anchor.y - 26, 4, 26, {70, 56, 40, 255});
        top.Box(-8, 8, -8, 8, colors.body);
    } else {
        pen.Box(-20, 20, -10, 10, colors.body);
        pen.Line({-18, 0}, {18, 0}, 2, colors.dark);
        pen.Box(12, 18, 10, 14, colors.light);
    }
    if (look.wreck) {
        pen.Disc({4, -2}, 6, {24, 22, 20, 200});
    }
}

void PaintBridge(const CFacingPen& pen, const SUnitLook& look)
{
    const bool stone = Has(look, "stone");
    const SColor deck = stone ? SColor{150, 144, 134, 255} : SColor{134, 96, 58, 255};
    const SColor rail = stone ? SColor{110, 104, 96, 255} : SColor{92, 64, 36, 255};
    if (look.wreck) {
        // Both ends still stand; the middle lies in the water.
        pen.Box(-44, -14, -9, 9, deck);
        pen.Box(14, 44, -9, 9, deck);
        pen.Polygon({{-10, -6}, {-2, -9}, {0, 2}, {-8, 7}}, Shade(deck, -50));
        pen.Polygon({{4, -4}, {11, -7}, {12, 6}, {5, 4}}, Shade(deck, -60));
        return;
    }
    pen.Box(-44, 44, -9, 9, deck);
    pen.Box(-44, 44, -10, -7, rail);
    pen.Box(-44, 44, 7, 10, rail);
    if (!stone) {
        for (int plank = -40; plank <= 40; plank += 8) {
            pen.Line({static_cast<double>(plank), -6}, {static_cast<double>(plank), 6}, 1, Shade(deck, -30));
        }
    }
}

} // namespace

bool HasUnitLook(const std::string& type)
{
    static const char* const types[] = {"tank",   "infantry", "infantry_saboteur", "artillery", "artillery_antiair",
                                        "aerial", "ship",     "special_truck",     "building",  "bridge"};
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

void PaintUnitLook(CCanvas& canvas, const SUnitLook& look, SPoint anchor, int facing)
{
    const SPalette colors = PaletteOf(look);
    // Ships fill their frame already; the others are drawn a little larger.
    const double scale = look.type == "ship" ? 1.1 : look.type == "bridge" ? 1.0 : 1.3;
    CFacingPen pen(canvas, anchor, look.type == "building" ? 5 : facing, scale);
    if (look.type == "bridge") {
        PaintBridge(pen, look);
        return;
    }
    if (look.type == "aerial") {
        // Flying: the shadow stays on the ground, the plane above it.
        PaintShadow(canvas, anchor, 18);
        CFacingPen air = pen.Raised(22);
        PaintPlane(air, look, colors);
        return;
    }
    if (look.type != "ship") {
        PaintShadow(canvas, anchor, 22);
    }
    if (look.type == "tank") {
        PaintTank(pen, look, colors);
    } else if (look.type == "infantry" || look.type == "infantry_saboteur") {
        PaintInfantry(pen, look, colors);
    } else if (look.type == "artillery" || look.type == "artillery_antiair") {
        PaintArtillery(pen, look, colors);
    } else if (look.type == "ship") {
        PaintShip(pen, look, colors);
    } else if (look.type == "special_truck") {
        PaintTruck(pen, look, colors);
    } else if (look.type == "building") {
        PaintBuilding(pen, canvas, anchor, look, colors);
    }
}

} // namespace PictureBuilder
