/*
 * Paints a unit's side view in three layers: a land or sea background, the silhouette, and a
 * border on top. A table maps the unit type to a painter function and a background, and the same
 * table answers whether a type has a view at all. The painter receives a view object that bundles
 * the canvas, the request and three shades of the side's colour, and it picks details by searching
 * the variant for words. Coordinates are fixed pixels measured up from the ground line or the
 * waterline, and later shapes cover earlier ones, so the order of the drawing calls matters.
 */
#include "tools/picture_builder/UnitSideViews.h"

#include "tools/picture_builder/Shapes.h"
#include "tools/picture_builder/SidePalette.h"

#include <array>
#include <vector>

namespace PictureBuilder {

namespace {

// The ground line every land unit stands on, and the ships' waterline.
constexpr int Ground = 104;
constexpr int Waterline = 98;
constexpr SColor Tyre = {34, 34, 32, 255};
constexpr SColor Metal = {70, 70, 66, 255};
constexpr SColor Glass = {190, 215, 225, 255};
constexpr SColor Skin = {214, 170, 130, 255};

// body is the plain side colour; dark and light are the same colour shifted by 50 either way.
struct SPalette {
    SColor body;
    SColor dark;
    SColor light;
};

// Holds references to the canvas and the request, so it must not outlive the PaintSideView call
// that builds it.
struct SView {
    CCanvas& canvas;
    const SSideView& unit;
    SPalette colors;

    // Plain substring search, case-sensitive: the word may sit anywhere in the variant, which has
    // to be lower case already.
    bool Has(const char* word) const { return unit.variant.find(word) != std::string::npos; }
    void Polygon(std::initializer_list<SPoint> points, SColor color) const
    {
        const std::vector<SPoint> list(points);
        canvas.FillPolygon(list, color);
    }
    void Line(SPoint from, SPoint to, int width, SColor color) const
    {
        const std::array<SPoint, 2> points = {from, to};
        canvas.StrokePolyline(points, width, color);
    }
    void Wheel(int x, int y, int radius) const
    {
        canvas.FillCircle(x, y, radius, Tyre);
        // The hub has half the radius, rounded down: a wheel of 7 gets a hub of 3.
        canvas.FillCircle(x, y, radius / 2, Metal);
    }
};

// The sky ends exactly where the soil begins. On a canvas 128 high the soil gets 24 rows, so the
// canvas must be taller than Ground.
void PaintLand(CCanvas& canvas)
{
    const int width = canvas.GetWidth();
    canvas.FillVerticalGradient(0, 0, width, Ground, {150, 172, 186, 255}, {206, 210, 192, 255});
    canvas.FillVerticalGradient(0, Ground, width, canvas.GetHeight() - Ground, {104, 112, 72, 255}, {72, 80, 50, 255});
}

// Same split as on land but at the waterline, 6 pixels higher, which leaves 30 rows of water on a
// canvas 128 high.
void PaintSea(CCanvas& canvas)
{
    const int width = canvas.GetWidth();
    canvas.FillVerticalGradient(0, 0, width, Waterline, {150, 172, 186, 255}, {196, 206, 206, 255});
    canvas.FillVerticalGradient(0, Waterline, width, canvas.GetHeight() - Waterline, {60, 96, 136, 255},
                                {34, 58, 92, 255});
}

// Four bars, 2 pixels thick, laid over whatever the background and the unit left at the edges.
void PaintFrame(CCanvas& canvas)
{
    const int w = canvas.GetWidth();
    const int h = canvas.GetHeight();
    canvas.FillRect(0, 0, w, 2, {30, 30, 26, 255});
    canvas.FillRect(0, h - 2, w, 2, {30, 30, 26, 255});
    canvas.FillRect(0, 0, 2, h, {30, 30, 26, 255});
    canvas.FillRect(w - 2, 0, 2, h, {30, 30, 26, 255});
}

// Draws one figure around the column x, facing right. Everything above the legs hangs from hip and
// shoulder, so crouching lowers it as a whole: the hip moves from 80 to 88 and the top of the
// helmet from 43 to 51.
void PaintSoldier(const SView& v, int x, bool crouched)
{
    const int hip = crouched ? Ground - 16 : Ground - 24;
    const int shoulder = hip - 22;
    const SColor cloth = crouched ? v.colors.dark : v.colors.body;
    if (crouched) {
        v.Polygon({{x - 4, hip}, {x + 10, hip}, {x + 12, Ground}, {x + 6, Ground}, {x + 4, hip + 6}}, v.colors.dark);
        v.Polygon({{x - 6, hip}, {x + 2, hip}, {x - 8, Ground}, {x - 14, Ground}}, v.colors.dark);
    } else {
        v.Polygon({{x - 6, hip}, {x, hip}, {x - 4, Ground}, {x - 10, Ground}}, v.colors.dark);
        v.Polygon({{x, hip}, {x + 6, hip}, {x + 10, Ground}, {x + 4, Ground}}, v.colors.dark);
    }
    // Reaches 2 pixels below the hip to cover the joint with the legs drawn before it.
    v.Polygon({{x - 8, shoulder}, {x + 8, shoulder}, {x + 7, hip + 2}, {x - 7, hip + 2}}, cloth);
    v.canvas.FillCircle(x + 1, shoulder - 7, 6, Skin);
    // Must follow the head, whose upper part it covers.
    v.Polygon({{x - 8, shoulder - 9}, {x + 10, shoulder - 9}, {x + 7, shoulder - 15}, {x - 5, shoulder - 15}},
              v.colors.dark);
    if (crouched) {
        // The charge under the arm, its fuse up.
        v.canvas.FillRect(x + 8, hip - 12, 12, 9, {120, 90, 50, 255});
        v.Line({x + 20, hip - 12}, {x + 26, hip - 20}, 2, {40, 36, 30, 255});
    } else {
        v.Line({x - 10, shoulder + 14}, {x + 22, shoulder - 6}, 3, {82, 58, 36, 255});
        // The arm comes after the weapon so that it lies across it.
        v.Line({x + 6, shoulder + 4}, {x + 12, shoulder + 1}, 4, cloth);
    }
}

void PaintInfantry(const SView& v)
{
    const bool saboteur = v.unit.type == "infantry_saboteur";
    if (saboteur) {
        PaintSoldier(v, 90, true);
        return;
    }
    // 40 pixels apart, with the middle soldier on the centre of a canvas 192 wide.
    for (const int x : {56, 96, 136}) {
        PaintSoldier(v, x, false);
    }
}

// left and right bound the flat top and bottom edges; the pointed ends stick out 8 pixels further
// on both sides.
void PaintTracks(const SView& v, int left, int right)
{
    v.Polygon({{left, Ground - 22},
               {right, Ground - 22},
               {right + 8, Ground - 10},
               {right, Ground},
               {left, Ground},
               {left - 8, Ground - 10}},
              Tyre);
    // Wheels sit 16 pixels apart and stop 4 pixels before the right end. The default tank with 40
    // and 146 gets seven, at 46 to 142; the light one with 54 and 132 gets five.
    for (int x = left + 6; x <= right - 4; x += 16) {
        v.Wheel(x, Ground - 9, 7);
    }
}

// Size words change hull, turret and gun, while "infanterie" changes only the gun, to a short
// thick one. With no such word the hull runs from 40 to 146, the turret from 66 to 116, and the
// barrel starts at 112 and ends at 156.
void PaintTank(const SView& v)
{
    const bool heavy = v.Has("heavy");
    const bool light = v.Has("light");
    const bool infantry = v.Has("infanterie");
    const int left = light ? 54 : heavy ? 26 : 40;
    const int right = light ? 132 : heavy ? 160 : 146;
    // Tracks go first, because the hull overlaps their top by 2 pixels and closes the seam.
    PaintTracks(v, left, right);
    const int deck = Ground - 38;
    v.Polygon({{left - 4, Ground - 20}, {left + 6, deck}, {right - 4, deck}, {right + 8, Ground - 20}}, v.colors.body);
    const int turretLeft = left + (right - left) / 4;
    const int turretRight = turretLeft + (heavy ? 62 : light ? 38 : 50);
    const int turretTop = deck - (heavy ? 22 : 18);
    v.Polygon({{turretLeft, deck}, {turretLeft + 6, turretTop}, {turretRight - 6, turretTop}, {turretRight, deck}},
              v.colors.light);
    const int barrel = infantry ? 16 : light ? 30 : heavy ? 56 : 44;
    const int bore = infantry ? 7 : heavy ? 6 : 4;
    // The turret's edge slopes, and 6 pixels below the roof it has come out from 6 to about 4
    // pixels inside the right corner. The barrel starts there, so it meets the armour without a
    // gap.
    v.canvas.FillRect(turretRight - 4, turretTop + 6, barrel, bore, Metal);
    v.canvas.FillRect(turretLeft + 10, turretTop - 4, 10, 4, v.colors.dark);
}

void PaintArtillery(const SView& v)
{
    // The anti-aircraft gun is chosen by type, not by a word of the name, and returns before the
    // howitzer test.
    const bool antiAir = v.unit.type == "artillery_antiair";
    if (antiAir) {
        // A cross-shaped mount, the gun pointing steeply up.
        v.Polygon({{40, Ground}, {150, Ground}, {140, Ground - 8}, {50, Ground - 8}}, Metal);
        v.Polygon({{76, Ground - 8}, {116, Ground - 8}, {108, Ground - 30}, {84, Ground - 30}}, v.colors.body);
        v.Line({96, Ground - 26}, {146, Ground - 92}, 6, Metal);
        // The second barrel runs parallel to the first, 8 pixels to the right and 2 lower.
        v.Line({104, Ground - 24}, {154, Ground - 90}, 4, Metal);
        v.Polygon({{80, Ground - 30}, {104, Ground - 44}, {112, Ground - 34}, {88, Ground - 24}}, v.colors.light);
        return;
    }
    const bool howitzer = v.Has("howitzer");
    // The axle stands as high as the wheel's radius, 16 or 11, so that the wheel touches the
    // ground. The wheel call at the end repeats these numbers; change both together.
    const int axle = Ground - (howitzer ? 16 : 11);
    v.Line({110, axle}, {30, Ground - 2}, 6, v.colors.dark);
    if (howitzer) {
        // The howitzer's barrel climbs 46 pixels over a run of 82, while the other guns lie level.
        v.Line({92, axle - 14}, {174, axle - 60}, 9, Metal);
        v.Polygon({{80, axle - 2}, {118, axle - 2}, {112, axle - 26}, {86, axle - 26}}, v.colors.body);
    } else {
        v.canvas.FillRect(96, axle - 20, 86, 5, Metal);
        v.Polygon({{84, axle + 4}, {112, axle + 4}, {116, axle - 34}, {96, axle - 30}}, v.colors.body);
    }
    // Drawn last, over the carriage and the lower edge of the shield.
    v.Wheel(100, axle, howitzer ? 16 : 11);
}

void PaintAircraft(const SView& v)
{
    const bool bomber = v.Has("bomber");
    const bool diver = v.Has("stuka");
    // The four edges of the fuselage place the other parts too, so wing, tail and canopy follow
    // when they change. A bomber is 26 pixels high and 152 long, other aircraft 14 and 130.
    const int top = bomber ? 38 : 46;
    const int bottom = bomber ? 64 : 60;
    const int nose = bomber ? 170 : 160;
    const int tail = bomber ? 18 : 30;
    // The shadow on the ground below.
    v.Polygon({{tail + 10, Ground + 8}, {nose - 10, Ground + 8}, {nose - 24, Ground + 14}, {tail + 22, Ground + 14}},
              {0, 0, 0, 70});
    v.Polygon({{tail, top - 16}, {tail + 16, top - 16}, {tail + 30, top + 2}, {tail + 8, top + 4}}, v.colors.dark);
    v.Polygon(
        {{tail, top + 2}, {nose - 14, top}, {nose, (top + bottom) / 2}, {nose - 14, bottom}, {tail + 10, bottom - 6}},
        v.colors.body);
    v.Polygon({{nose - 52, top}, {nose - 44, top - 9}, {nose - 28, top - 9}, {nose - 22, top}}, Glass);
    if (bomber) {
        // The glass nose repaints the tip of the fuselage, so it has to come after it. The tip
        // lies halfway between top and bottom, at 51 for a bomber.
        v.Polygon({{nose - 16, top + 2}, {nose, (top + bottom) / 2}, {nose - 16, bottom - 4}}, Glass);
        v.canvas.FillRect(nose - 78, bottom - 2, 30, 10, v.colors.dark);
        v.canvas.FillCircle(nose - 48, bottom + 3, 5, Metal);
    } else {
        // Without a glass nose, an upright metal bar closes the front.
        v.canvas.FillRect(nose, top + 2, 4, bottom - top - 4, Metal);
    }
    if (diver) {
        // The bent wing and the fixed, spatted wheels.
        v.Line({nose - 80, bottom - 2}, {nose - 60, bottom + 6}, 5, v.colors.dark);
        v.Line({nose - 60, bottom + 6}, {nose - 40, bottom}, 5, v.colors.dark);
        v.Polygon(
            {{nose - 58, bottom + 2}, {nose - 50, bottom + 2}, {nose - 48, bottom + 18}, {nose - 60, bottom + 18}},
            v.colors.dark);
    } else {
        v.Polygon({{nose - 86, bottom - 6}, {nose - 40, bottom - 6}, {nose - 46, bottom}, {nose - 90, bottom}},
                  v.colors.dark);
    }
    // The tailplane comes last and in the light shade, so it stands out from the fuselage behind
    // it.
    v.Polygon({{tail + 4, bottom - 10}, {tail + 30, bottom - 10}, {tail + 26, bottom - 6}, {tail, bottom - 6}},
              v.colors.light);
}

// The cab on the right is common to all trucks; the load follows the first matching word, fuel
// before ammunition. A name with neither word gets the crane.
void PaintTruck(const SView& v)
{
    const int chassis = Ground - 22;
    v.canvas.FillRect(30, chassis, 130, 8, Metal);
    v.Polygon({{128, chassis}, {128, chassis - 34}, {152, chassis - 34}, {166, chassis - 16}, {166, chassis}},
              v.colors.body);
    v.Polygon({{134, chassis - 30}, {150, chassis - 30}, {160, chassis - 18}, {134, chassis - 18}}, Glass);
    if (v.Has("fuel")) {
        // The box and the two circles of radius 15 join into one tank with round ends, 30 pixels
        // high and reaching from 25 to 135.
        v.canvas.FillRect(40, chassis - 30, 80, 30, v.colors.light);
        v.canvas.FillCircle(40, chassis - 15, 15, v.colors.light);
        v.canvas.FillCircle(120, chassis - 15, 15, v.colors.light);
        v.canvas.FillRect(60, chassis - 30, 4, 30, v.colors.dark);
        v.canvas.FillRect(100, chassis - 30, 4, 30, v.colors.dark);
        v.canvas.FillRect(74, chassis - 36, 12, 6, Metal);
    } else if (v.Has("ammunition")) {
        // Crates 28 wide at steps of 32 leave gaps of 4 pixels; the last ends at 126, just short
        // of the cab at 128.
        for (const int x : {34, 66, 98}) {
            v.canvas.FillRect(x, chassis - 24, 28, 24, {118, 96, 58, 255});
            v.Line({x + 2, chassis - 22}, {x + 26, chassis - 2}, 2, {72, 56, 34, 255});
            v.Line({x + 26, chassis - 22}, {x + 2, chassis - 2}, 2, {72, 56, 34, 255});
        }
    } else {
        // The crane arm of the construction truck.
        v.canvas.FillRect(34, chassis - 14, 90, 14, v.colors.dark);
        v.Line({100, chassis - 14}, {40, chassis - 66}, 5, {210, 170, 40, 255});
        v.Line({40, chassis - 66}, {40, chassis - 34}, 1, Tyre);
        v.canvas.FillRect(36, chassis - 34, 8, 6, Metal);
    }
    // Centre height equals the radius, so the wheels rest on the ground. They come last to cover
    // the lower part of the chassis.
    for (const int x : {52, 84, 146}) {
        v.Wheel(x, Ground - 10, 10);
    }
}

// x is the middle and y the base of the turret. The barrel starts 4 pixels inside the base's end,
// so it stays attached whether it points right or, mirrored, left.
void PaintTurret(const SView& v, int x, int y, bool forward)
{
    v.Polygon({{x - 10, y}, {x - 7, y - 9}, {x + 7, y - 9}, {x + 10, y}}, v.colors.light);
    if (forward) {
        v.canvas.FillRect(x + 6, y - 7, 22, 3, Metal);
    } else {
        v.canvas.FillRect(x - 28, y - 7, 22, 3, Metal);
    }
}

// The bow is on the right. The hull reaches 6 pixels below the waterline, over the sea painted
// earlier. Carrier and transport have their own decks; any other name is drawn as a gunned
// warship, of which the destroyer has the shorter hull.
void PaintShip(const SView& v)
{
    const int deck = Waterline - 14;
    const bool carrier = v.Has("carrier");
    const bool destroyer = v.Has("destroyer");
    const int stern = destroyer ? 28 : 12;
    const int bow = destroyer ? 168 : 182;
    v.Polygon({{stern, deck}, {bow, deck - 4}, {bow - 14, Waterline + 6}, {stern + 10, Waterline + 6}}, v.colors.body);
    v.canvas.FillRect(stern + 6, Waterline + 2, bow - stern - 20, 4, v.colors.dark);
    if (carrier) {
        v.canvas.FillRect(stern - 2, deck - 8, bow - stern + 2, 8, v.colors.dark);
        // 22 high from deck - 30, so it stands exactly on the flight deck, whose top is at deck -
        // 8.
        v.canvas.FillRect(120, deck - 30, 22, 22, v.colors.light);
        v.canvas.FillRect(128, deck - 44, 6, 14, Metal);
    } else if (v.Has("transport")) {
        v.canvas.FillRect(30, deck - 26, 30, 26, v.colors.light);
        v.canvas.FillRect(40, deck - 38, 8, 12, Metal);
        for (const int x : {84, 130}) {
            v.canvas.FillRect(x, deck - 16, 30, 16, {118, 96, 58, 255});
            v.Line({x + 4, deck - 16}, {x + 4, deck - 46}, 3, Metal);
            v.Line({x + 4, deck - 46}, {x + 24, deck - 30}, 2, Metal);
        }
    } else {
        const bool battleship = v.Has("battleship");
        // Follows the hull: 98 for a destroyer, 97 for the longer ships.
        const int middle = (stern + bow) / 2;
        v.canvas.FillRect(middle - 20, deck - 20, 40, 20, v.colors.light);
        v.canvas.FillRect(middle - 6, deck - 44, 12, 24, v.colors.dark);
        v.canvas.FillRect(middle + 10, deck - 32, 8, 12, Metal);
        PaintTurret(v, bow - 40, deck, true);
        PaintTurret(v, stern + 30, deck, false);
        if (battleship) {
            // The additional turret stands 26 pixels behind the forward one and 4 higher, so its
            // barrel shows at the other's roof line.
            PaintTurret(v, bow - 66, deck - 4, true);
        } else {
            v.canvas.FillRect(middle - 16, deck - 30, 8, 10, Metal);
        }
    }
}

// Walls keep a neutral colour, so the owner shows in the roof or trim and in the flag. The first
// matching word decides the shape, and a name without one becomes a barracks.
void PaintBuilding(const SView& v)
{
    const SColor wall = {176, 164, 136, 255};
    const SColor roof = v.colors.dark;
    if (v.Has("airfield")) {
        for (const SPoint& arc : {SPoint{66, Ground}, SPoint{132, Ground}}) {
            // With y growing downwards, 180 to 360 degrees trace the half above the ground, and
            // the fill closes it along the ground line.
            std::vector<SPoint> hangar = ArcPoints(arc, 34, 44, 180, 360, 10);
            v.canvas.FillPolygon(hangar, wall);
            v.canvas.StrokePolyline(hangar, 3, roof);
            v.canvas.FillRect(arc.x - 14, Ground - 24, 28, 24, Tyre);
        }
        v.Line({178, Ground}, {178, Ground - 60}, 2, Metal);
        v.Polygon({{178, Ground - 60}, {160, Ground - 56}, {178, Ground - 50}}, {230, 120, 40, 255});
    } else if (v.Has("fueldepot")) {
        for (const int x : {40, 100}) {
            v.canvas.FillRect(x, Ground - 46, 50, 46, wall);
            v.canvas.FillRect(x, Ground - 52, 50, 6, roof);
            v.canvas.FillRect(x + 4, Ground - 30, 42, 4, v.colors.body);
        }
        // The pipe bridges the gap between the tanks: the first ends at 40 + 50 = 90, the second
        // starts at 100.
        v.Line({90, Ground - 12}, {100, Ground - 12}, 4, Metal);
    } else if (v.Has("watchtower")) {
        v.Line({76, Ground}, {90, Ground - 72}, 4, Metal);
        v.Line({116, Ground}, {102, Ground - 72}, 4, Metal);
        v.Line({80, Ground - 20}, {112, Ground - 44}, 2, Metal);
        v.Line({112, Ground - 20}, {80, Ground - 44}, 2, Metal);
        // Its lower edge, at Ground - 72, is where both legs end.
        v.canvas.FillRect(78, Ground - 94, 36, 22, wall);
        v.canvas.FillRect(84, Ground - 88, 24, 8, Tyre);
        v.Polygon({{72, Ground - 94}, {96, Ground - 108}, {120, Ground - 94}}, roof);
    } else if (v.Has("bunker")) {
        std::vector<SPoint> dome = ArcPoints({96, Ground}, 64, 40, 180, 360, 10);
        v.canvas.FillPolygon(dome, {150, 148, 140, 255});
        v.canvas.FillRect(70, Ground - 26, 52, 7, Tyre);
        v.canvas.FillRect(40, Ground - 4, 112, 4, v.colors.body);
    } else {
        // Barracks: a long house with a pitched roof.
        v.canvas.FillRect(28, Ground - 40, 136, 40, wall);
        // The eaves overhang the walls, which run from 28 to 164, by 8 pixels on either side.
        v.Polygon({{20, Ground - 40}, {96, Ground - 68}, {172, Ground - 40}}, roof);
        v.canvas.FillRect(86, Ground - 26, 20, 26, {92, 64, 40, 255});
        for (const int x : {40, 62, 120, 142}) {
            v.canvas.FillRect(x, Ground - 30, 12, 12, Glass);
        }
    }
    // Flagpole and flag are shared by all the shapes above and drawn after them.
    v.canvas.FillRect(8, Ground - 2, 8, 2, v.colors.body);
    v.Line({12, Ground}, {12, Ground - 40}, 2, Metal);
    v.canvas.FillRect(13, Ground - 40, 16, 10, SideColor(v.unit.side));
}

using Painter = void (*)(const SView& view);

// sea selects the background only; the painter itself must draw at the matching line, Waterline or
// Ground.
struct STypePainter {
    const char* type;
    Painter paint;
    bool sea;
};

// A new type needs just a row here to be both accepted and painted. Two painters serve two types
// each and test the type again to tell them apart.
constexpr STypePainter Painters[] = {
    {"infantry", PaintInfantry, false},
    {"infantry_saboteur", PaintInfantry, false},
    {"tank", PaintTank, false},
    {"artillery", PaintArtillery, false},
    {"artillery_antiair", PaintArtillery, false},
    {"aerial", PaintAircraft, false},
    {"special_truck", PaintTruck, false},
    {"ship", PaintShip, true},
    {"building", PaintBuilding, false},
};

// Compares the whole type, case included. The result points into the constant table, so it stays
// valid; null means an unknown type.
const STypePainter* FindPainter(const std::string& type)
{
    for (const STypePainter& painter : Painters) {
        if (type == painter.type) {
            return &painter;
        }
    }
    return nullptr;
}

} // namespace

bool HasSideView(const std::string& type)
{
    return FindPainter(type) != nullptr;
}

void PaintSideView(CCanvas& canvas, const SSideView& view)
{
    const STypePainter* painter = FindPainter(view.type);
    // An unknown type leaves the canvas untouched, without a background or a frame.
    if (painter == nullptr) {
        return;
    }
    if (painter->sea) {
        PaintSea(canvas);
    } else {
        PaintLand(canvas);
    }
    const SColor body = SideColor(view.side);
    // The shades are worked out once here, so a painter needs no knowledge of sides to colour its
    // shapes.
    const SView pen{canvas, view, {body, Shade(body, -50), Shade(body, 50)}};
    painter->paint(pen);
    PaintFrame(canvas);
}

} // namespace PictureBuilder
