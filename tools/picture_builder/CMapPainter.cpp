/*
 * Turns a level source into one picture, working in layers from the ground up: terrain, grid
 * lines, roads, then city houses. Paint runs CheckSource before anything else, because the later
 * steps index the map, look symbols up in the legend and divide by the row pitch without testing
 * again. CenterOf places every layer, so they line up on the same hexagons. Random marks are
 * seeded from tile positions, which makes a repeated run choose the same ones.
 */
#include "tools/picture_builder/CMapPainter.h"

#include "tools/picture_builder/TerrainLooks.h"
#include "tools/sound_generator/CXorShift32.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace PictureBuilder {

namespace {

constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;

// Every tile has its own fixed marks.
uint32_t TileSeed(int column, int row)
{
    // Adding 7 keeps the border tiles at -1 positive before the cast. The multiplications wrap
    // around in unsigned arithmetic, which is well defined.
    return static_cast<uint32_t>(column + 7) * 73856093u ^ static_cast<uint32_t>(row + 7) * 19349663u;
}

SPoint Midpoint(SPoint a, SPoint b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

struct SRoadLook {
    int edgeWidth;
    SColor edge;
    int surfaceWidth;
    SColor surface;
};

// Any type other than "track" gets the wide road look. The edge shows where it is wider than the
// surface: 10 against 6 leaves 2 pixels on either side.
SRoadLook RoadLook(const std::string& type)
{
    if (type == "track") {
        return {6, {96, 72, 44, 255}, 3, {164, 132, 88, 255}};
    }
    return {10, {70, 64, 58, 255}, 6, {176, 168, 150, 255}};
}

} // namespace

// Keeps a reference to the source, which must therefore outlive the painter. The hexagon used for
// drawing has whole-pixel sizes, with fractions cut off, while the grid gets the source's own
// values.
CMapPainter::CMapPainter(const LevelCompiler::SLevelSource& source)
    : m_source(source)
    , m_grid(source.columns, source.rows, source.tileWidth, source.sideHeight, source.capHeight, source.yOffset)
    , m_hex{static_cast<int>(source.tileWidth), static_cast<int>(source.sideHeight), static_cast<int>(source.capHeight)}
{}

int CMapPainter::GetPictureWidth() const
{
    // With tiles 64 wide, 40 columns give 64 * 41 = 2624, while 20 columns give 1344 and are
    // raised to 1920.
    return std::max(m_hex.width * (m_source.columns + 1), ScreenWidth);
}

int CMapPainter::GetPictureHeight() const
{
    const int height = static_cast<int>(m_source.yOffset) + 2 * m_hex.capHeight +
                       (m_hex.capHeight + m_hex.sideHeight) * m_source.rows + m_hex.sideHeight / 2;
    return std::max(height, ScreenHeight);
}

SPoint CMapPainter::CenterOf(int column, int row) const
{
    float x = 0.0f;
    float y = 0.0f;
    m_grid.GetTileCenter(column, row, &x, &y);
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

char CMapPainter::TerrainAt(int column, int row) const
{
    // Tiles outside the grid borrow from the nearest edge tile: (-1, -1) reads (0, 0). std::clamp
    // needs an upper bound no lower than the lower one, so rows and columns must be at least 1.
    const int r = std::clamp(row, 0, m_source.rows - 1);
    const int c = std::clamp(column, 0, m_source.columns - 1);
    return m_source.map[static_cast<size_t>(r)][static_cast<size_t>(c)];
}

bool CMapPainter::CheckSource(std::string& error) const
{
    // Every legend entry needs a look, even one that no map row uses.
    for (const auto& [symbol, terrain] : m_source.legend) {
        if (!HasTerrainLook(terrain)) {
            error = m_source.path + ": no look for the terrain \"" + terrain + "\"";
            return false;
        }
    }
    if (m_source.columns < 1 || m_source.rows < 1 || m_source.map.size() != static_cast<size_t>(m_source.rows)) {
        error = m_source.path + ": the map has no rows of tiles";
        return false;
    }
    for (const std::string& line : m_source.map) {
        // Once each character is known to the legend, the legend.at calls in Paint and PaintRoads
        // cannot throw.
        const bool known = std::all_of(line.begin(), line.end(), [this](char c) { return m_source.legend.count(c); });
        if (line.size() != static_cast<size_t>(m_source.columns) || !known) {
            error =
                m_source.path + ": a map row is not " + std::to_string(m_source.columns) + " characters of the legend";
            return false;
        }
    }
    // Cap plus side height is the row pitch that Paint divides by, so it must be at least 1.
    if (m_hex.width < 2 || m_hex.sideHeight < 0 || m_hex.capHeight < 0 || m_hex.capHeight + m_hex.sideHeight < 1) {
        error = m_source.path + ": the tile geometry is too small to paint";
        return false;
    }
    return true;
}

bool CMapPainter::Paint(CCanvas& canvas, std::string& error) const
{
    if (!CheckSource(error)) {
        return false;
    }
    // One ring of tiles beyond the grid, and as many rows as fill the picture.
    const int pitch = m_hex.capHeight + m_hex.sideHeight;
    // With a pitch of 48, no offset, 20 rows and a height of 1080, this is max(20, 1080 / 48 + 1)
    // = 23. The height comes from GetPictureHeight and not from the canvas, so the canvas should
    // be created with that size.
    const int lastRow = std::max(m_source.rows, (GetPictureHeight() - static_cast<int>(m_source.yOffset)) / pitch + 1);
    for (int row = -1; row <= lastRow; ++row) {
        for (int column = -1; column <= m_source.columns + 1; ++column) {
            PaintTerrain(canvas, column, row, m_source.legend.at(TerrainAt(column, row)));
        }
    }
    PaintGridLines(canvas);
    PaintRoads(canvas);
    PaintCities(canvas);
    return true;
}

void CMapPainter::PaintTerrain(CCanvas& canvas, int column, int row, const std::string& terrain) const
{
    const SPoint center = CenterOf(column, row);
    const std::array<SPoint, 6> corners = HexCorners(center.x, center.y, m_hex);
    // A cell over the whole canvas moves nothing; it only saves the state, so that LeaveCell can
    // remove the hexagon clip. Without that the clips of successive tiles would intersect until
    // nothing could be painted.
    canvas.EnterCell(0, 0, canvas.GetWidth(), canvas.GetHeight());
    canvas.ClipToPolygon(corners);
    PaintTerrainLook(canvas, terrain, center, m_hex, TileSeed(column, row));
    canvas.LeaveCell();
}

// Faint edges, so the player can count tiles without the grid dominating.
void CMapPainter::PaintGridLines(CCanvas& canvas) const
{
    // Only real tiles get an outline; the border tiles around the grid stay without one.
    for (int row = 0; row < m_source.rows; ++row) {
        for (int column = 0; column < m_source.columns; ++column) {
            const SPoint center = CenterOf(column, row);
            canvas.StrokePolyline(HexCorners(center.x, center.y, m_hex), 1, {20, 24, 16, 46}, true);
        }
    }
}

// A road runs through its tiles in the order the line lists them; where a
// line ends next to another line of the same type the two join. Over water
// a road stops at the bank, where a bridge picture carries it across.
void CMapPainter::PaintRoads(CCanvas& canvas) const
{
    using LevelCompiler::STilePosition;
    // Grouped by type so that each type is painted as a whole, in the order of the type names.
    std::map<std::string, std::vector<std::pair<STilePosition, STilePosition>>> links;
    for (const LevelCompiler::SSourceArea& road : m_source.roads) {
        auto& typeLinks = links[road.name];
        // Written as i + 1 < size because size - 1 would wrap around for an empty list.
        for (size_t i = 0; i + 1 < road.tiles.size(); ++i) {
            typeLinks.push_back({road.tiles[i], road.tiles[i + 1]});
        }
        for (const LevelCompiler::SSourceArea& other : m_source.roads) {
            if (&other == &road || other.name != road.name || road.tiles.empty()) {
                continue;
            }
            // Pairs each end with every tile of the other line, near or far; the neighbour test
            // below drops those that do not touch. A road of a single tile has no links of its own
            // and shows only through these.
            for (const STilePosition& end : {road.tiles.front(), road.tiles.back()}) {
                for (const STilePosition& tile : other.tiles) {
                    typeLinks.push_back({end, tile});
                }
            }
        }
    }
    for (const auto& [type, typeLinks] : links) {
        const SRoadLook look = RoadLook(type);
        std::vector<std::vector<SPoint>> segments;
        for (const auto& [from, to] : typeLinks) {
            // Also breaks a line where two tiles listed in a row are not adjacent, instead of
            // drawing across the gap.
            if (!m_grid.AreNeighbors(m_grid.GetTile(from.first, from.second), m_grid.GetTile(to.first, to.second))) {
                continue;
            }
            const bool wet1 = m_source.legend.at(TerrainAt(from.first, from.second)) == "water";
            const bool wet2 = m_source.legend.at(TerrainAt(to.first, to.second)) == "water";
            const SPoint a = CenterOf(from.first, from.second);
            const SPoint b = CenterOf(to.first, to.second);
            if (!wet1 && !wet2) {
                segments.push_back({a, b});
            } else if (!wet1 || !wet2) {
                // Starts at the dry tile and stops halfway: from land at (100, 100) to water at
                // (164, 100) the road ends at (132, 100). Links with water at both ends are left
                // out.
                segments.push_back({wet1 ? b : a, Midpoint(a, b)});
            }
        }
        // All edges go down before any surface, otherwise the edge of one segment would cut across
        // the surface of the one it joins.
        for (const auto& segment : segments) {
            canvas.StrokePolyline(segment, look.edgeWidth, look.edge);
        }
        for (const auto& segment : segments) {
            canvas.StrokePolyline(segment, look.surfaceWidth, look.surface);
        }
    }
}

void CMapPainter::PaintCities(CCanvas& canvas) const
{
    for (const LevelCompiler::SSourceArea& city : m_source.cities) {
        for (const auto& [column, row] : city.tiles) {
            const SPoint center = CenterOf(column, row);
            // Flipping bits of the tile seed gives the houses a different seed from the one
            // PaintTerrain hands on for the same tile.
            CXorShift32 random(TileSeed(column, row) ^ 0x5bd1e995u);
            const std::array<SPoint, 6> corners = HexCorners(center.x, center.y, m_hex);
            canvas.EnterCell(0, 0, canvas.GetWidth(), canvas.GetHeight());
            // House offsets are fixed pixels that do not scale with the hexagon, so on small tiles
            // this clip cuts off what would spill over.
            canvas.ClipToPolygon(corners);
            canvas.FillCircle(center.x, center.y, m_hex.width * 3 / 8, {168, 156, 132, 255});
            // Houses in a loose block around the square: wall shadow, roof, ridge.
            const SPoint offsets[] = {{-16, -14}, {2, -18}, {14, -6}, {-20, 2}, {-4, -2}, {12, 10}, {-12, 14}, {4, 16}};
            for (const SPoint& offset : offsets) {
                // Widths run from 9 to 13 and heights from 7 to 10. Adding, removing or reordering
                // the Next calls changes every later house of the tile.
                const int w = 9 + static_cast<int>(random.Next() % 5);
                const int h = 7 + static_cast<int>(random.Next() % 4);
                const int x = center.x + offset.x - w / 2;
                const int y = center.y + offset.y - h / 2;
                const bool dark = random.Next() % 3 == 0;
                // The shadow lies 2 pixels right and down, and the roof painted over it leaves
                // only a strip at those two sides.
                canvas.FillRect(x + 2, y + 2, w, h, {40, 34, 28, 140});
                canvas.FillRect(x, y, w, h, dark ? SColor{132, 62, 44, 255} : SColor{176, 84, 56, 255});
                canvas.FillRect(x, y + h / 2, w, 1, {96, 42, 30, 255});
            }
            canvas.LeaveCell();
        }
    }
}

} // namespace PictureBuilder
