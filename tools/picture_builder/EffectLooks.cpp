/*
 * Paints single frames of animated effects, each chosen by name from a table of sizes and painter
 * functions. FindEffectLook hands out a table entry, and its painter then draws one frame from the
 * index, count and size in SEffectFrame. One-shot effects take their time from Progress and reach
 * their end state in the last frame, while looping ones use Phase and periodic motion so that the
 * last frame runs into the first. No state is kept between frames, so they can be painted in any
 * order.
 */
#include "tools/picture_builder/EffectLooks.h"

#include "tools/picture_builder/Shapes.h"
#include "tools/sound_generator/CXorShift32.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace PictureBuilder {

namespace {

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Round(double value)
{
    return static_cast<int>(std::lround(value));
}

// 0 at the first frame to 1 at the last (one-shot sheets).
double Progress(const SEffectFrame& frame)
{
    // Frame 2 of 5 gives 2 / 4 = 0.5. A sheet of one frame stays at 0, which avoids dividing by
    // zero.
    return frame.count > 1 ? static_cast<double>(frame.index) / (frame.count - 1) : 0.0;
}

// 0 up to just below 1 (looping sheets: the last frame leads into the first).
double Phase(const SEffectFrame& frame)
{
    // Frame 7 of 8 gives 0.875, so the value 1 that would repeat frame 0 is not reached. The count
    // must not be 0.
    return static_cast<double>(frame.index) / frame.count;
}

// Scales the alpha the colour already has, so 200 at a share of 0.5 becomes 100. The clamp keeps a
// share outside 0..1 from wrapping around in the byte.
SColor WithAlpha(SColor color, double share)
{
    color.a = static_cast<uint8_t>(std::clamp(Round(color.a * share), 0, 255));
    return color;
}

SColor Mix(SColor from, SColor to, double share)
{
    // The bytes are promoted to int, so b - a may be negative: from 255 to 240 at 0.5 gives 247.5,
    // rounded to 248. There is no clamp here, so the share has to lie within 0..1.
    const auto channel = [share](uint8_t a, uint8_t b) { return static_cast<uint8_t>(Round(a + (b - a) * share)); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

double Fraction(double value)
{
    return value - std::floor(value);
}

void StrokeEllipse(CCanvas& canvas, SPoint center, int radiusX, int radiusY, int lineWidth, SColor color)
{
    // The arc ends at 350 because closing the line draws the last piece back to the start.
    canvas.StrokePolyline(ArcPoints(center, radiusX, radiusY, 0, 350, 10), lineWidth, color, true);
}

// Marker rings lie flat around the unit's feet and pulse.
void PaintSelectRing(CCanvas& canvas, const SEffectFrame& frame)
{
    const SPoint center = {frame.width / 2, frame.height / 2};
    const double pulse = std::sin(2.0 * Pi * Phase(frame));
    // On a frame 64 wide the radius swings between 24 and 28. The margin of 6 leaves room for that
    // swing and for half the line width.
    const int radiusX = frame.width / 2 - 6 + Round(2.0 * pulse);
    const int radiusY = frame.height / 2 - 6 + Round(1.0 * pulse);
    // The dark, wider ring goes first and shows one pixel on both sides of the bright one, which
    // keeps it readable on light ground.
    StrokeEllipse(canvas, center, radiusX, radiusY, 5, {40, 30, 0, 160});
    StrokeEllipse(canvas, center, radiusX, radiusY, 3, WithAlpha({255, 226, 70, 255}, 0.8 + 0.2 * pulse));
}

void PaintAttackRing(CCanvas& canvas, const SEffectFrame& frame)
{
    const SPoint center = {frame.width / 2, frame.height / 2};
    const double pulse = std::sin(2.0 * Pi * Phase(frame));
    const int radiusX = frame.width / 2 - 8;
    const int radiusY = frame.height / 2 - 6;
    // The share runs from 0.5 to 1, so the ring dims but does not vanish.
    const SColor red = WithAlpha({235, 40, 30, 255}, 0.75 + 0.25 * pulse);
    StrokeEllipse(canvas, center, radiusX, radiusY, 5, {50, 0, 0, 150});
    StrokeEllipse(canvas, center, radiusX, radiusY, 3, red);
    const int reach = 5 + Round(2.0 * pulse);
    // Each tick crosses the ring, starting a few pixels inside it. On a frame 64 wide with pulse
    // 0, the left one runs from x = 32 - 24 - 5 = 3 to x = 32 - 24 + 4 = 12.
    const SPoint ticks[4][2] = {{{center.x - radiusX - reach, center.y}, {center.x - radiusX + 4, center.y}},
                                {{center.x + radiusX - 4, center.y}, {center.x + radiusX + reach, center.y}},
                                {{center.x, center.y - radiusY - reach}, {center.x, center.y - radiusY + 3}},
                                {{center.x, center.y + radiusY - 3}, {center.x, center.y + radiusY + reach}}};
    for (const auto& tick : ticks) {
        canvas.StrokePolyline(tick, 3, red);
    }
}

// A dashed ring turning once per loop.
void PaintSkillRing(CCanvas& canvas, const SEffectFrame& frame)
{
    const SPoint center = {frame.width / 2, frame.height / 2};
    const int radiusX = frame.width / 2 - 6;
    const int radiusY = frame.height / 2 - 6;
    // One loop turns the ring by 30 degrees, exactly the spacing of the twelve dashes. As they all
    // look alike, the step from the last frame to the first shows no jump. Changing the number of
    // dashes means changing this angle too.
    const int turn = Round(30.0 * Phase(frame));
    for (int dash = 0; dash < 12; ++dash) {
        const int from = dash * 30 + turn;
        const std::vector<SPoint> arc = ArcPoints(center, radiusX, radiusY, from, from + 18, 6);
        canvas.StrokePolyline(arc, 5, {0, 30, 50, 150});
        canvas.StrokePolyline(arc, 3, {80, 210, 255, 255});
    }
}

// A gold pointer hovering above the unit's head.
void PaintQuestPointer(CCanvas& canvas, const SEffectFrame& frame)
{
    // A full sine per loop moves the pointer 3 pixels up and down and brings it back to where it
    // started.
    const int bob = Round(3.0 * std::sin(2.0 * Pi * Phase(frame)));
    const int cx = frame.width / 2;
    const SPoint pointer[] = {{cx - 10, 6 + bob}, {cx + 10, 6 + bob}, {cx, 26 + bob}};
    canvas.StrokePolyline(pointer, 3, {70, 44, 0, 255}, true);
    canvas.FillPolygon(pointer, {250, 200, 40, 255});
    const SPoint shine[] = {{cx - 6, 8 + bob}, {cx, 8 + bob}, {cx - 1, 14 + bob}};
    canvas.FillPolygon(shine, {255, 244, 170, 255});
}

// Dots on a circle, the bright one running round.
void PaintWaitSpinner(CCanvas& canvas, const SEffectFrame& frame)
{
    const SPoint center = {frame.width / 2, frame.height / 2};
    const int radius = std::min(frame.width, frame.height) / 2 - 8;
    for (int dot = 0; dot < 8; ++dot) {
        // Counts how many steps ago the bright spot passed this dot. With 8 frames, in frame 5 dot
        // 5 has age 0, dot 4 has 1 and dot 6 has 7. Adding 8 before the second modulo is what
        // turns -1 into 7.
        const int age = ((frame.index * 8 / frame.count - dot) % 8 + 8) % 8;
        const SPoint at = Turned(center, dot * Pi / 4.0 - Pi / 2.0, radius, 0.0);
        canvas.FillCircle(at.x, at.y, 6, {20, 20, 20, 120});
        // Dividing by 9 instead of 7 leaves the oldest dot at 1 - 7 / 9, about 0.22, so it stays
        // visible.
        canvas.FillCircle(at.x, at.y, 5, WithAlpha({250, 236, 200, 255}, 1.0 - age / 9.0));
    }
}

// A muzzle flash: a hot core with spikes, shrinking frame by frame.
void PaintFlash(CCanvas& canvas, const SEffectFrame& frame, int spikes, double size)
{
    const double t = Progress(frame);
    const SPoint center = {frame.width / 2, frame.height / 2};
    // Over the sheet the flash shrinks to 0.4 of its size while its opacity falls to 0.3.
    const double reach = size * (1.0 - 0.6 * t);
    const double fade = 1.0 - 0.7 * t;
    for (int spike = 0; spike < spikes; ++spike) {
        // Besides the even spacing, each frame turns the star by 0.3 radians so that the spikes do
        // not stand still.
        const double angle = 2.0 * Pi * spike / spikes + 0.3 * frame.index;
        const SPoint tip = Turned(center, angle, reach, 0.0);
        const SPoint sides[] = {Turned(center, angle, reach * 0.25, -reach * 0.18), tip,
                                Turned(center, angle, reach * 0.25, reach * 0.18)};
        canvas.FillPolygon(sides, WithAlpha({255, 180, 40, 255}, fade));
    }
    // The rim colour has alpha 0, so the core melts into the spikes without a visible edge.
    canvas.FillRadial(center.x, center.y, Round(reach * 0.55), WithAlpha({255, 255, 230, 255}, fade),
                      WithAlpha({255, 190, 60, 0}, fade));
}

void PaintGunFlash(CCanvas& canvas, const SEffectFrame& frame)
{
    PaintFlash(canvas, frame, 6, frame.width / 2 - 1);
}

// Short bursts: big and small flashes alternate.
void PaintMachineGunFlash(CCanvas& canvas, const SEffectFrame& frame)
{
    SEffectFrame burst = frame;
    // Passes off even frames as the first, at full size, and odd ones as the last, at 0.4 of it.
    // The count stays unchanged because Progress divides by it.
    burst.index = frame.index % 2 == 0 ? 0 : frame.count - 1;
    PaintFlash(canvas, burst, 4, frame.width / 2 - 1);
}

void PaintFlakFlash(CCanvas& canvas, const SEffectFrame& frame)
{
    PaintFlash(canvas, frame, 5, frame.width / 2 - 3);
    const double t = Progress(frame);
    // The upper end climbs to the top edge: on a frame 32 high it goes from 16 - 6.4, rounded to
    // 10, at the start to 0 at the end.
    const int top = Round(frame.height / 2 - (frame.height / 2) * (0.4 + 0.6 * t));
    const SPoint tracer[] = {{frame.width / 2 + 2, frame.height / 2 - 2}, {frame.width / 2 + 8, top}};
    canvas.StrokePolyline(tracer, 2, WithAlpha({255, 240, 160, 255}, 1.0 - 0.5 * t));
}

// The ground flash of a blast: white heat fading out.
void PaintBlastFlash(CCanvas& canvas, const SEffectFrame& frame)
{
    const double t = Progress(frame);
    const SPoint center = {frame.width / 2, frame.height / 2};
    const int radius = Round((frame.width / 2 - 2) * (1.0 - 0.35 * t));
    canvas.FillRadial(center.x, center.y, radius, WithAlpha({255, 255, 240, 240}, 1.0 - 0.7 * t), {255, 200, 80, 0});
}

// A fireball growing out of the ground point, turning to smoke, with debris
// for the larger ones. The seed keeps every frame of one sheet consistent.
void PaintExplosion(CCanvas& canvas, const SEffectFrame& frame, int debris)
{
    const double t = Progress(frame);
    const int size = std::min(frame.width, frame.height);
    const SPoint ground = {frame.width / 2, frame.height * 6 / 10};
    // The seed leaves out the frame index, so each frame draws the same random numbers and a piece
    // keeps its direction throughout the sheet. For that the number and order of draws must not
    // depend on t.
    CXorShift32 random(static_cast<uint32_t>(frame.width * 131 + frame.count));
    for (int puff = 0; puff < 6; ++puff) {
        // With y pointing down, angles from Pi to 2 Pi cover the upper half, so the puffs spread
        // over the ground point.
        const double angle = Pi + Pi * puff / 5.0 + random.NextSigned() * 0.2;
        const double spread = size * (0.12 + 0.22 * t);
        const SPoint at = Turned({ground.x, ground.y - Round(size * 0.15 * t)}, angle, spread, 0.0);
        // No smoke up to t = 0.2, then it builds up until 0.5 while the second factor slowly thins
        // it: 0.7 at t = 0.5 and 0.4 in the last frame.
        const double smoke = std::clamp((t - 0.2) / 0.3, 0.0, 1.0) * (1.0 - 0.6 * t);
        canvas.FillCircle(at.x, at.y, Round(size * (0.10 + 0.10 * t)), WithAlpha({70, 66, 62, 220}, smoke));
    }
    // Full fire until 0.45, then a straight fade that reaches 0 at 0.9; at t = 0.675 half is left.
    const double fire = t < 0.45 ? 1.0 : std::max(0.0, 1.0 - (t - 0.45) / 0.45);
    // The square root makes the ball grow fast at first. At size 64 the radius is 8 at the start,
    // 16 at t = 0.25 and 24 at the end.
    const int radius = Round(size * (0.12 + 0.26 * std::sqrt(t)));
    const SPoint core = {ground.x, ground.y - Round(size * 0.10 * t)};
    // White heat at first, cooling to orange as the ball grows.
    const SColor hot = Mix({255, 250, 210, 255}, {240, 120, 40, 255}, t);
    canvas.FillRadial(core.x, core.y, radius, WithAlpha(hot, fire), WithAlpha({200, 60, 20, 130}, fire));
    canvas.FillRadial(core.x, core.y, radius * 2 / 3, WithAlpha({255, 210, 90, 255}, fire),
                      WithAlpha({255, 140, 40, 0}, fire));
    for (int piece = 0; piece < debris; ++piece) {
        // Throws pieces into an upward fan between 27 and about 152 degrees, leaving out
        // directions close to the ground.
        const double angle = -Pi * (0.15 + 0.7 * (random.Next() % 100) / 100.0);
        const double speed = size * (0.25 + 0.25 * (random.Next() % 100) / 100.0);
        SPoint at = Turned(ground, angle, speed * t, 0.0);
        // The fall grows with the square of time while the throw grows evenly, which bends the
        // path into an arc.
        at.y += Round(size * 0.4 * t * t);
        canvas.FillRect(at.x - 1, at.y - 1, 3, 3, WithAlpha({30, 26, 22, 255}, 1.0 - 0.5 * t));
    }
}

void PaintSmallBlast(CCanvas& canvas, const SEffectFrame& frame)
{
    PaintExplosion(canvas, frame, 0);
}

void PaintVehicleBlast(CCanvas& canvas, const SEffectFrame& frame)
{
    PaintExplosion(canvas, frame, 8);
}

void PaintBigBlast(CCanvas& canvas, const SEffectFrame& frame)
{
    PaintExplosion(canvas, frame, 14);
}

// Clods of earth thrown up and falling back, over a spreading dust cloud.
void PaintDirtFountain(CCanvas& canvas, const SEffectFrame& frame)
{
    const double t = Progress(frame);
    const SPoint ground = {frame.width / 2, frame.height * 8 / 10};
    canvas.FillCircle(ground.x, ground.y - 2, Round(4 + 12 * t), WithAlpha({150, 126, 92, 200}, 1.0 - t));
    for (int clod = 0; clod < 7; ++clod) {
        // Clod 3 goes straight up and the others lean away from it in steps of 0.28 radians, three
        // to either side.
        const double angle = -Pi / 2.0 + (clod - 3) * 0.28;
        // Cycles through the factors 1, 0.8 and 0.6, so that neighbouring clods reach different
        // heights.
        const double rise = frame.height * 0.75 * (1.0 - clod % 3 * 0.2);
        SPoint at = Turned(ground, angle, rise * t, 0.0);
        // For the middle clod the height is rise * (t - 1.1 * t * t): highest near t = 0.45, back
        // at the ground near 0.91 and slightly below it at the end.
        at.y += Round(rise * 1.1 * t * t);
        canvas.FillCircle(at.x, at.y, 3 - clod % 2, WithAlpha({92, 68, 40, 255}, 1.0 - 0.6 * t));
    }
}

void PaintDustPuff(CCanvas& canvas, const SEffectFrame& frame)
{
    const double t = Progress(frame);
    // On a frame 16 wide the radius grows from 2 to 7, which keeps the puff inside the frame.
    const int radius = Round(2 + (frame.width / 2 - 3) * t);
    canvas.FillCircle(frame.width / 2, frame.height / 2, radius, WithAlpha({170, 150, 118, 220}, 1.0 - 0.75 * t));
}

// A shell bursting in the air: a flash, then a black cloud.
void PaintFlakPuff(CCanvas& canvas, const SEffectFrame& frame)
{
    const double t = Progress(frame);
    const SPoint center = {frame.width / 2, frame.height / 2};
    canvas.FillCircle(center.x, center.y, Round(4 + (frame.width / 2 - 6) * t),
                      WithAlpha({30, 30, 32, 230}, 1.0 - 0.7 * t));
    // Painted after the cloud so that the flash lies on top of it, in the first frame only.
    if (frame.index == 0) {
        canvas.FillRadial(center.x, center.y, frame.width / 3, {255, 240, 180, 255}, {255, 160, 40, 0});
    }
}

// Puffs rising on a loop: each one is a quarter loop behind the last.
void PaintSmokePlume(CCanvas& canvas, const SEffectFrame& frame)
{
    for (int puff = 0; puff < 4; ++puff) {
        // Fraction sends a puff back to the bottom once it passes 1. The jump does not show,
        // because the alpha below has faded towards 0 by then.
        const double p = Fraction(Phase(frame) + puff / 4.0);
        const int x = frame.width / 2 + Round(3.0 * std::sin(2.0 * Pi * p + puff));
        const int y = frame.height - 6 - Round((frame.height - 20) * p);
        canvas.FillCircle(x, y, Round(4 + 7 * p), WithAlpha({96, 94, 92, 190}, 1.0 - p));
    }
}

// Tongues of flame flickering on a loop.
void PaintFlames(CCanvas& canvas, const SEffectFrame& frame)
{
    const int base = frame.height * 9 / 10;
    const int cx = frame.width / 2;
    for (int tongue = 0; tongue < 3; ++tongue) {
        // The offset of 2.1 radians per tongue, about a third of a turn, keeps the three from
        // flickering in step.
        const double flicker = std::sin(2.0 * Pi * Phase(frame) + tongue * 2.1);
        const int x = cx + (tongue - 1) * 7;
        // On a frame 40 high the middle tongue varies between 12 and 24 pixels, and the outer two
        // stay 6 lower.
        const int height = Round(frame.height * (0.45 + 0.15 * flicker)) - (tongue == 1 ? 0 : 6);
        const int sway = Round(3.0 * flicker);
        const SPoint outer[] = {{x - 6, base}, {x + sway, base - height}, {x + 6, base}};
        const SPoint inner[] = {{x - 3, base}, {x + sway / 2, base - height * 6 / 10}, {x + 3, base}};
        canvas.FillPolygon(outer, {235, 96, 20, 230});
        canvas.FillPolygon(inner, {255, 214, 80, 255});
    }
}

// Sparks flying off the work, a new spray each frame.
void PaintWorkSparks(CCanvas& canvas, const SEffectFrame& frame)
{
    const SPoint center = {frame.width / 2, frame.height / 2 + 4};
    // Here the seed does depend on the frame, so every frame gets its own spray. Adding 1 keeps
    // frame 0 from seeding with 0, a state that a plain xorshift generator cannot leave.
    CXorShift32 random(static_cast<uint32_t>(frame.index + 1) * 2654435761u);
    canvas.FillCircle(center.x, center.y + 4, 6 + frame.index % 3, {150, 140, 120, 90});
    // Alternating between six sparks and three makes the spray flicker.
    const int sparks = frame.index % 2 == 0 ? 6 : 3;
    for (int spark = 0; spark < sparks; ++spark) {
        const double angle = -Pi * (random.Next() % 100) / 100.0;
        const double reach = 8 + random.Next() % 12;
        // Starting at 0.4 of the reach leaves a gap around the centre, so the sparks look as if
        // they had already flown off.
        const SPoint line[] = {Turned(center, angle, reach * 0.4, 0.0), Turned(center, angle, reach, 0.0)};
        canvas.StrokePolyline(line, 2, {255, 220, 90, 255});
    }
}

const std::map<std::string, SEffectLook>& Looks()
{
    // Built on the first call and kept until the program ends, so pointers to its entries stay
    // valid.
    static const std::map<std::string, SEffectLook> looks = {
        {"marker_select", {64, 40, PaintSelectRing}},   {"marker_attack", {64, 40, PaintAttackRing}},
        {"marker_skill", {64, 40, PaintSkillRing}},     {"marker_quest", {32, 80, PaintQuestPointer}},
        {"wait_spinner", {64, 64, PaintWaitSpinner}},   {"flash_gun", {32, 32, PaintGunFlash}},
        {"flash_mg", {24, 24, PaintMachineGunFlash}},   {"flash_flak", {32, 32, PaintFlakFlash}},
        {"flash_blast", {64, 64, PaintBlastFlash}},     {"blast_small", {64, 64, PaintSmallBlast}},
        {"blast_vehicle", {80, 80, PaintVehicleBlast}}, {"blast_big", {128, 128, PaintBigBlast}},
        {"dirt_shell", {48, 48, PaintDirtFountain}},    {"dust_puff", {16, 16, PaintDustPuff}},
        {"flak_puff", {32, 32, PaintFlakPuff}},         {"smoke_plume", {32, 64, PaintSmokePlume}},
        {"fire_flames", {32, 40, PaintFlames}},         {"work_sparks", {48, 48, PaintWorkSparks}},
    };
    return looks;
}

} // namespace

// Returns null for an unknown name, so the caller has to test the result. The entry belongs to the
// table and must not be deleted.
const SEffectLook* FindEffectLook(const std::string& stem)
{
    const auto look = Looks().find(stem);
    return look == Looks().end() ? nullptr : &look->second;
}

} // namespace PictureBuilder
