#include "tools/picture_builder/TerrainLooks.h"

#include "tools/picture_builder/Shapes.h"
#include "tools/sound_generator/CXorShift32.h"

#include <algorithm>
#include <map>
#include <vector>

namespace PictureBuilder {

namespace {

// A whole number in [low, high].
int Between(CXorShift32& random, int low, int high)
{
    return low + static_cast<int>(random.Next() % static_cast<uint32_t>(high - low + 1));
}

SColor Shade(SColor color, int delta)
{
    const auto channel = [delta](uint8_t value) { return static_cast<uint8_t>(std::clamp(value + delta, 0, 255)); };
    return {channel(color.r), channel(color.g), channel(color.b), color.a};
}

// A point inside the hexagon's inner rectangle, kept margin pixels inside.
SPoint Scatter(CXorShift32& random, SPoint centre, const SHexGeometry& hex, int margin)
{
    const int halfWidth = hex.width / 2 - margin;
    const int halfHeight = hex.sideHeight / 2 + hex.capHeight / 2 - margin;
    return {centre.x + Between(random, -halfWidth, halfWidth), centre.y + Between(random, -halfHeight, halfHeight)};
}

void PaintGrass(CCanvas& canvas, SPoint centre, const SHexGeometry& hex, CXorShift32& random)
{
    for (int i = 0; i < 14; ++i) {
        const SPoint at = Scatter(random, centre, hex, 3);
        const SColor tuft = i % 2 == 0 ? SColor{78, 122, 48, 255} : SColor{132, 170, 78, 255};
        const SPoint blade[] = {{at.x - 2, at.y + 2}, {at.x, at.y - 2}, {at.x + 2, at.y + 2}};
        canvas.StrokePolyline(blade, 1, tuft);
    }
}

void PaintTree(CCanvas& canvas, SPoint at, int radius)
{
    canvas.FillCircle(at.x + 2, at.y + 3, radius, {20, 40, 18, 150});
    canvas.FillCircle(at.x, at.y, radius, {36, 84, 34, 255});
    canvas.FillCircle(at.x - radius / 3, at.y - radius / 3, radius / 2, {64, 118, 52, 255});
}

void PaintForest(CCanvas& canvas, SPoint centre, const SHexGeometry& hex, CXorShift32& random)
{
    std::vector<SPoint> trees;
    for (int i = 0; i < 9; ++i) {
        trees.push_back(Scatter(random, centre, hex, 6));
    }
    // Back to front, so the lower trees overlap the upper ones.
    std::sort(trees.begin(), trees.end(), [](SPoint a, SPoint b) { return a.y < b.y || (a.y == b.y && a.x < b.x); });
    for (const SPoint& tree : trees) {
        PaintTree(canvas, tree, Between(random, 6, 9));
    }
}

void PaintHills(CCanvas& canvas, SPoint centre, const SHexGeometry& hex, CXorShift32& random)
{
    for (int i = 0; i < 3; ++i) {
        const SPoint at = Scatter(random, centre, hex, 12);
        const int radius = Between(random, 10, 14);
        const std::vector<SPoint> top = ArcPoints(at, radius, radius * 2 / 3, 180, 360);
        canvas.FillPolygon(top, {170, 152, 92, 255});
        canvas.StrokePolyline(ArcPoints(at, radius, radius * 2 / 3, 270, 360), 2, {110, 94, 52, 255});
        canvas.StrokePolyline(ArcPoints(at, radius, radius * 2 / 3, 195, 255), 1, {206, 190, 128, 255});
    }
}

void PaintPeak(CCanvas& canvas, SPoint foot, int halfWidth, int height)
{
    const SPoint top = {foot.x, foot.y - height};
    const SPoint left[] = {{foot.x - halfWidth, foot.y}, top, {foot.x, foot.y}};
    const SPoint right[] = {top, {foot.x + halfWidth, foot.y}, {foot.x, foot.y}};
    canvas.FillPolygon(left, {150, 142, 132, 255});
    canvas.FillPolygon(right, {98, 90, 84, 255});
    const int snowHeight = height / 3;
    const int snowHalf = halfWidth / 3;
    const SPoint snow[] = {top,
                           {foot.x + snowHalf, top.y + snowHeight},
                           {foot.x, top.y + snowHeight - 2},
                           {foot.x - snowHalf, top.y + snowHeight}};
    canvas.FillPolygon(snow, {240, 242, 246, 255});
}

void PaintMountains(CCanvas& canvas, SPoint centre, const SHexGeometry& hex, CXorShift32& random)
{
    const int halfWidth = hex.width / 4;
    PaintPeak(canvas, {centre.x - halfWidth + Between(random, -3, 3), centre.y + 4}, halfWidth,
              Between(random, 22, 28));
    PaintPeak(canvas, {centre.x + halfWidth / 2 + Between(random, -3, 3), centre.y + 16}, halfWidth,
              Between(random, 26, 32));
}

void PaintBeach(CCanvas& canvas, SPoint centre, const SHexGeometry& hex, CXorShift32& random)
{
    for (int i = 0; i < 22; ++i) {
        const SPoint at = Scatter(random, centre, hex, 2);
        canvas.FillRect(at.x, at.y, 2, 2, i % 3 == 0 ? SColor{196, 172, 112, 255} : SColor{236, 220, 168, 255});
    }
}

void PaintWater(CCanvas& canvas, SPoint centre, const SHexGeometry& hex, CXorShift32& random)
{
    for (int i = 0; i < 5; ++i) {
        const SPoint at = Scatter(random, centre, hex, 8);
        const SPoint wave[] = {
            {at.x - 6, at.y}, {at.x - 3, at.y - 2}, {at.x, at.y}, {at.x + 3, at.y - 2}, {at.x + 6, at.y}};
        canvas.StrokePolyline(wave, 1, {150, 196, 232, 255});
    }
}

struct STerrainLook {
    SColor base;
    void (*marks)(CCanvas&, SPoint, const SHexGeometry&, CXorShift32&);
};

const std::map<std::string, STerrainLook>& Looks()
{
    static const std::map<std::string, STerrainLook> looks = {
        {"grass", {{104, 148, 62, 255}, PaintGrass}},  {"forest", {{62, 104, 48, 255}, PaintForest}},
        {"hills", {{146, 134, 80, 255}, PaintHills}},  {"mountains", {{122, 114, 104, 255}, PaintMountains}},
        {"beach", {{222, 202, 146, 255}, PaintBeach}}, {"water", {{52, 104, 168, 255}, PaintWater}},
    };
    return looks;
}

} // namespace

bool HasTerrainLook(const std::string& terrain)
{
    return Looks().count(terrain) == 1;
}

void PaintTerrainLook(CCanvas& canvas, const std::string& terrain, SPoint centre, const SHexGeometry& hex,
                      uint32_t seed)
{
    const auto look = Looks().find(terrain);
    if (look == Looks().end()) {
        return;
    }
    CXorShift32 random(seed);
    const std::array<SPoint, 6> corners = HexCorners(centre.x, centre.y, hex);
    canvas.FillPolygon(corners, Shade(look->second.base, Between(random, -5, 5)));
    look->second.marks(canvas, centre, hex, random);
}

} // namespace PictureBuilder
