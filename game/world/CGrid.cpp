#include "game/world/CGrid.h"

#include "game/world/CGridTile.h"

#include <algorithm>
#include <cmath>

namespace Korvath::Game {

namespace {

// A float band number as an index. Far-off points (and NaN) land far outside
// every grid instead of overflowing the conversion.
int ToIndex(float band)
{
    constexpr float limit = 1.0e9f;
    if (!(band > -limit)) {
        return -1000000000;
    }
    if (band > limit) {
        return 1000000000;
    }
    return static_cast<int>(band);
}

} // namespace

CGrid::CGrid(int columns, int rows, float tileWidth, float sideHeight, float capHeight, float yOffset)
    : m_columns(std::max(columns, 0))
    , m_rows(std::max(rows, 0))
    , m_tileWidth(tileWidth)
    , m_sideHeight(sideHeight)
    , m_capHeight(capHeight)
    , m_totalHeight(sideHeight + 2.0f * capHeight)
    , m_capSlope(capHeight / (tileWidth / 2.0f))
    , m_halfWidth(tileWidth / 2.0f)
    , m_yOffset(yOffset)
{
    // One block, so that scans over rows walk memory in order.
    m_tiles.reset(new CGridTile[static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows)]);
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            GetTile(column, row)->PlaceAt(this, column, row);
        }
    }
}

CGrid::~CGrid() = default;

void CGrid::GetTileCenter(int column, int row, float* x, float* y) const
{
    const float shift = row % 2 == 0 ? m_halfWidth : 0.0f;
    *x = shift + m_tileWidth * static_cast<float>(column);
    *y = m_capHeight + (m_capHeight + m_sideHeight) * static_cast<float>(row) + m_yOffset;
}

// Bands of one tile width and one row pitch; the strip of height E below a
// row's sides is split between that row and the next along the cap edges of
// slope S. Everything stays in float, so the answer matches the drawn hexes.
void CGrid::PickTile(float x, float y, int* column, int* row) const
{
    const float E = m_capHeight;
    const float H = m_halfWidth;
    const float S = m_capSlope;
    const float pitch = m_sideHeight + E;
    const float top = m_sideHeight / 2.0f + E;

    const float h = std::floor(x / m_tileWidth);
    const float d = y - m_yOffset;
    const float gBand = std::floor((d - top) / pitch);
    const float m = d - top - gBand * pitch;
    const float o = x - h * m_tileWidth;
    const int c = ToIndex(h);
    const int g = ToIndex(gBand);

    // Floor parity: row 0's top caps lie in band -1, which is odd.
    if ((g & 1) == 1) {
        if (m > E) {
            *column = c;
            *row = g + 1;
        } else if (o <= H) {
            const float n = E - m;
            const bool lower = !(n == 0.0f && o == 0.0f) && n / o <= S;
            *column = c;
            *row = lower ? g + 1 : g;
        } else {
            const bool lower = -m / (o - H) <= -S;
            *column = lower ? c : c + 1;
            *row = lower ? g + 1 : g;
        }
        return;
    }
    if (m > E) {
        *column = o > H ? c + 1 : c;
        *row = g + 1;
    } else if (o <= H) {
        const float n = -m;
        const bool upper = (n == 0.0f && o == 0.0f) || n / o > -S;
        *column = c;
        *row = upper ? g : g + 1;
    } else {
        const bool upper = (E - m) / (o - H) > S;
        *column = upper ? c : c + 1;
        *row = upper ? g : g + 1;
    }
}

CGridTile* CGrid::GetTile(int column, int row) const
{
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows) {
        return nullptr;
    }
    return m_tiles.get() + static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column);
}

std::span<CGridTile> CGrid::GetRowTiles(int row) const
{
    if (row < 0 || row >= m_rows) {
        return {};
    }
    return {m_tiles.get() + static_cast<size_t>(row) * static_cast<size_t>(m_columns), static_cast<size_t>(m_columns)};
}

int CGrid::CostClassOf(const Prototypes::CPrototypeTerrain* terrain, int roadId)
{
    // A handful of classes per map: a look through them is all it takes.
    for (std::size_t i = 0; i < m_costClasses.size(); ++i) {
        if (m_costClasses[i].terrain == terrain && m_costClasses[i].roadId == roadId) {
            return static_cast<int>(i) + 1;
        }
    }
    m_costClasses.push_back({terrain, roadId});
    return static_cast<int>(m_costClasses.size());
}

CGridTile* CGrid::GetTileAtPoint(float x, float y) const
{
    int column = 0;
    int row = 0;
    PickTile(x, y, &column, &row);
    return GetTile(column, row);
}

bool CGrid::AreNeighbors(const CGridTile* a, const CGridTile* b) const
{
    if (a == nullptr || b == nullptr) {
        return false;
    }
    const int dc = b->GetColumn() - a->GetColumn();
    const int dr = b->GetRow() - a->GetRow();
    if (dr == 0) {
        return dc == 1 || dc == -1;
    }
    if (dr != 1 && dr != -1) {
        return false;
    }
    return a->GetRow() % 2 == 0 ? (dc == 0 || dc == 1) : (dc == -1 || dc == 0);
}

std::vector<CGridTile*> CGrid::GetTilesInRing(int column, int row, int rMin, int rMax) const
{
    // In 64 bits, so that no radius or position can overflow.
    using Wide = long long;
    std::vector<CGridTile*> tiles;
    const Wide c0 = column;
    const Wide r0 = row;
    const Wide even = row % 2 == 0 ? 1 : 0;
    const Wide odd = 1 - even;
    const Wide firstRow = std::max<Wide>(r0 - rMax, 0);
    const Wide lastRow = std::min<Wide>(r0 + rMax, m_rows - 1);
    for (Wide r = firstRow; r <= lastRow; ++r) {
        const Wide k = r > r0 ? r - r0 : r0 - r;
        const Wide first = std::max<Wide>(c0 - rMax + (k + even) / 2, 0);
        const Wide last = std::min<Wide>(c0 + rMax - (k + odd) / 2, m_columns - 1);
        const Wide innerFirst = c0 - rMin + (k + even) / 2;
        const Wide innerLast = c0 + rMin - (k + odd) / 2;
        for (Wide c = first; c <= last; ++c) {
            if (k < rMin && c > innerFirst && c < innerLast) {
                continue;
            }
            tiles.push_back(GetTile(static_cast<int>(c), static_cast<int>(r)));
        }
    }
    return tiles;
}

} // namespace Korvath::Game
