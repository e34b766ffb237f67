#include "tools/picture_builder/TutorialPictures.h"

#include "tools/picture_builder/CCanvas.h"
#include "tools/picture_builder/HexShape.h"

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

namespace PictureBuilder {
namespace {

constexpr int Columns = 6;
constexpr int Rows = 4;
constexpr SHexGeometry Hex{56, 28, 14};
constexpr int Left = 40;
constexpr int Top = 42;
constexpr int FuelParts = 4;
constexpr int MaxCoins = 6;

constexpr SColor Grass{92, 118, 64};
constexpr SColor GrassEdge{64, 84, 44};
constexpr SColor Own{70, 96, 150};
constexpr SColor Enemy{150, 70, 60};
constexpr SColor Dark{30, 30, 26};
constexpr SColor Arrow{240, 220, 120};
constexpr SColor Target{236, 70, 50};
constexpr SColor GaugeEmpty{60, 60, 56};
constexpr SColor GaugeFull{226, 178, 60};
constexpr SColor Coin{214, 184, 80};
constexpr SColor CityRoof{170, 90, 70};
constexpr SColor CityWall{210, 200, 180};

SPoint Centre(int column, int row)
{
    return {Left + column * Hex.width + (row % 2) * Hex.width / 2, Top + row * (Hex.sideHeight + Hex.capHeight)};
}

void PaintField(CCanvas& canvas)
{
    canvas.FillVerticalGradient(0, 0, TutorialPictureWidth, TutorialPictureHeight, {40, 46, 34}, {24, 28, 20});
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const SPoint c = Centre(column, row);
            const auto corners = HexCorners(c.x, c.y, Hex);
            canvas.FillPolygon(corners, Grass);
            canvas.StrokePolyline(corners, 2, GrassEdge, true);
        }
    }
}

void PaintUnit(CCanvas& canvas, const std::string& kind, SPoint c, SColor side)
{
    if (kind == "infantry" || kind == "saboteur") {
        canvas.FillCircle(c.x, c.y - 12, 5, side);
        const std::array<SPoint, 4> body{
            {{c.x - 6, c.y - 6}, {c.x + 6, c.y - 6}, {c.x + 4, c.y + 12}, {c.x - 4, c.y + 12}}};
        canvas.FillPolygon(body, side);
        if (kind == "saboteur") {
            canvas.FillRect(c.x - 8, c.y - 18, 16, 3, Dark);
        }
    } else if (kind == "tank" || kind == "truck" || kind == "artillery") {
        canvas.FillRect(c.x - 16, c.y - 2, 32, 10, side);
        canvas.FillRect(c.x - 14, c.y + 8, 28, 5, Dark);
        if (kind == "tank") {
            canvas.FillRect(c.x - 7, c.y - 9, 14, 8, side);
            canvas.FillRect(c.x + 6, c.y - 7, 16, 3, Dark);
        } else if (kind == "truck") {
            canvas.FillRect(c.x + 6, c.y - 10, 10, 9, side);
            canvas.FillRect(c.x - 16, c.y - 8, 20, 6, GaugeFull);
        } else {
            const std::array<SPoint, 2> barrel{{{c.x - 4, c.y - 2}, {c.x + 18, c.y - 16}}};
            canvas.StrokePolyline(barrel, 4, Dark);
        }
    } else if (kind == "plane") {
        const std::array<SPoint, 3> fuselage{{{c.x - 18, c.y + 4}, {c.x + 18, c.y}, {c.x - 18, c.y - 4}}};
        canvas.FillPolygon(fuselage, side);
        const std::array<SPoint, 4> wing{
            {{c.x - 2, c.y - 16}, {c.x + 4, c.y - 16}, {c.x + 4, c.y + 16}, {c.x - 2, c.y + 16}}};
        canvas.FillPolygon(wing, side);
    } else {
        // A building: a block with a flat roof and a door.
        canvas.FillRect(c.x - 16, c.y - 10, 32, 22, side);
        canvas.FillRect(c.x - 18, c.y - 14, 36, 5, Dark);
        canvas.FillRect(c.x - 4, c.y + 2, 8, 10, Dark);
    }
}

void PaintCity(CCanvas& canvas, SPoint c)
{
    for (const int dx : {-12, 4}) {
        canvas.FillRect(c.x + dx, c.y - 6, 10, 14, CityWall);
        const std::array<SPoint, 3> roof{{{c.x + dx - 2, c.y - 6}, {c.x + dx + 5, c.y - 14}, {c.x + dx + 12, c.y - 6}}};
        canvas.FillPolygon(roof, CityRoof);
    }
}

void PaintArrow(CCanvas& canvas, SPoint from, SPoint to)
{
    const std::array<SPoint, 2> shaft{{from, to}};
    canvas.StrokePolyline(shaft, 4, Arrow);
    canvas.FillCircle(to.x, to.y, 7, Arrow);
    canvas.FillCircle(from.x, from.y, 4, Arrow);
}

void PaintFuel(CCanvas& canvas, int parts)
{
    const int x = TutorialPictureWidth - 34;
    canvas.FillRect(x - 2, 18, 24, 4 * 44 + 4, Dark);
    for (int i = 0; i < FuelParts; ++i) {
        const bool full = FuelParts - i <= parts;
        canvas.FillRect(x, 20 + i * 44, 20, 40, full ? GaugeFull : GaugeEmpty);
    }
}

void PaintCoins(CCanvas& canvas, int count)
{
    for (int i = 0; i < count; ++i) {
        canvas.FillCircle(TutorialPictureWidth - 24, TutorialPictureHeight - 20 - i * 8, 12, Coin);
        canvas.StrokeCircle(TutorialPictureWidth - 24, TutorialPictureHeight - 20 - i * 8, 12, 1, Dark);
    }
}

bool ReadInt(std::istringstream& in, int low, int high, int& value)
{
    std::string word;
    if (!(in >> word)) {
        return false;
    }
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc{} && end == word.data() + word.size() && value >= low && value <= high;
}

bool ReadTile(std::istringstream& in, SPoint& centre)
{
    int column = 0;
    int row = 0;
    if (!ReadInt(in, 0, Columns - 1, column) || !ReadInt(in, 0, Rows - 1, row)) {
        return false;
    }
    centre = Centre(column, row);
    return true;
}

// One line's shapes onto the field; false for an unknown or broken shape.
bool PaintShapes(CCanvas& canvas, std::istringstream& in)
{
    std::string shape;
    while (in >> shape) {
        SPoint a;
        SPoint b;
        int count = 0;
        if (shape == "infantry" || shape == "tank" || shape == "truck" || shape == "plane" || shape == "artillery" ||
            shape == "building" || shape == "saboteur") {
            if (!ReadTile(in, a)) {
                return false;
            }
            const std::streampos before = in.tellg();
            std::string next;
            const bool enemy = (in >> next) && next == "enemy";
            if (!enemy) {
                in.clear();
                in.seekg(before);
            }
            PaintUnit(canvas, shape, a, enemy ? Enemy : Own);
        } else if (shape == "city") {
            if (!ReadTile(in, a)) {
                return false;
            }
            PaintCity(canvas, a);
        } else if (shape == "mark") {
            if (!ReadTile(in, a)) {
                return false;
            }
            canvas.StrokeCircle(a.x, a.y, 22, 3, Target);
        } else if (shape == "arrow") {
            if (!ReadTile(in, a) || !ReadTile(in, b)) {
                return false;
            }
            PaintArrow(canvas, a, b);
        } else if (shape == "fuel") {
            if (!ReadInt(in, 0, FuelParts, count)) {
                return false;
            }
            PaintFuel(canvas, count);
        } else if (shape == "coin") {
            if (!ReadInt(in, 1, MaxCoins, count)) {
                return false;
            }
            PaintCoins(canvas, count);
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

bool PaintTutorialPictures(const CPictureFolders& folders, std::string& error)
{
    const std::filesystem::path source = folders.GetContentFile("tutorial/pages.txt");
    std::ifstream file(source);
    if (!file) {
        error = source.string() + ": cannot be opened";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream in(line);
        std::string name;
        in >> name;
        // The name stays below the tutorial folder.
        if (name.empty() || name.find("..") != std::string::npos || name[0] == '/') {
            error = source.string() + ":" + std::to_string(number) + ": bad picture name";
            return false;
        }
        CCanvas canvas(TutorialPictureWidth, TutorialPictureHeight);
        PaintField(canvas);
        if (!PaintShapes(canvas, in)) {
            error = source.string() + ":" + std::to_string(number) + ": unknown shape or tile outside the field";
            return false;
        }
        if (!folders.Write(canvas, "graphics/Tutorial/" + name + "_pic.png", error)) {
            return false;
        }
    }
    return true;
}

} // namespace PictureBuilder
