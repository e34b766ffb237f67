#include "game/world/CGrid.h"

#include "game/world/CGridTile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

using Korvath::Game::CGrid;
using Korvath::Game::CGridTile;

namespace {

struct SGeometry {
    float W, D, E, Y0;
};

// The demo levels' constants, and one with uneven proportions.
constexpr SGeometry Demo{64.0f, 36.0f, 18.0f, 18.0f};
constexpr SGeometry Odd{50.0f, 30.0f, 10.0f, 7.0f};

// How far inside the hexagon of (column, row) the point lies: positive
// inside, negative outside (in pixels, up to the slope's scale).
float InsideMargin(const SGeometry& g, int column, int row, float x, float y)
{
    const float cx = (row % 2 == 0 ? g.W / 2.0f : 0.0f) + g.W * static_cast<float>(column);
    const float cy = g.E + (g.E + g.D) * static_cast<float>(row) + g.Y0;
    const float dx = std::fabs(x - cx);
    const float dy = std::fabs(y - cy);
    const float H = g.W / 2.0f;
    const float side = H - dx;
    const float cap = (g.D / 2.0f + g.E - g.E * dx / H) - dy;
    return std::min(side, cap);
}

// Offset position (even rows shifted right) to axial coordinates.
std::pair<int, int> Axial(int column, int row)
{
    const int odd = ((row % 2) + 2) % 2;
    return {column - (row + odd) / 2, row};
}

int HexDistance(int c1, int r1, int c2, int r2)
{
    const auto [q1, a1] = Axial(c1, r1);
    const auto [q2, a2] = Axial(c2, r2);
    const int dq = q2 - q1;
    const int dr = a2 - a1;
    return std::max({std::abs(dq), std::abs(dr), std::abs(dq + dr)});
}

} // namespace

TEST(CGridTest, TileCentersAndDerivedValues)
{
    const CGrid grid(31, 21, Demo.W, Demo.D, Demo.E, Demo.Y0);
    float x = 0.0f;
    float y = 0.0f;
    grid.GetTileCenter(0, 0, &x, &y);
    EXPECT_EQ(x, 32.0f);
    EXPECT_EQ(y, 36.0f);
    grid.GetTileCenter(0, 1, &x, &y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 2.0f * 18.0f + 36.0f + 18.0f);
    grid.GetTileCenter(30, 20, &x, &y);
    EXPECT_EQ(x, 32.0f + 64.0f * 30.0f);
    EXPECT_EQ(grid.GetTotalHeight(), 72.0f);
    EXPECT_EQ(grid.GetCapSlope(), 18.0f / 32.0f);
    EXPECT_EQ(grid.GetTile(30, 20)->GetColumn(), 30);
    EXPECT_EQ(grid.GetTile(30, 20)->GetRow(), 20);
    EXPECT_EQ(grid.GetTile(31, 0), nullptr);
    EXPECT_EQ(grid.GetTile(0, 21), nullptr);
    EXPECT_EQ(grid.GetTile(-1, 0), nullptr);
}

TEST(CGridTest, RowTilesAreTheTilesOfTheirRowInColumnOrder)
{
    const CGrid grid(5, 3, Demo.W, Demo.D, Demo.E, Demo.Y0);
    for (int row = 0; row < 3; ++row) {
        const auto tiles = grid.GetRowTiles(row);
        ASSERT_EQ(tiles.size(), 5u);
        for (int column = 0; column < 5; ++column) {
            EXPECT_EQ(&tiles[static_cast<size_t>(column)], grid.GetTile(column, row));
            EXPECT_EQ(tiles[static_cast<size_t>(column)].GetColumn(), column);
            EXPECT_EQ(tiles[static_cast<size_t>(column)].GetRow(), row);
        }
    }
    EXPECT_TRUE(grid.GetRowTiles(-1).empty());
    EXPECT_TRUE(grid.GetRowTiles(3).empty());
    // No columns: rows that hold nothing.
    const CGrid empty(0, 2, Demo.W, Demo.D, Demo.E, Demo.Y0);
    EXPECT_TRUE(empty.GetRowTiles(0).empty());
    EXPECT_EQ(empty.GetTile(0, 0), nullptr);
}

// Any marker will do: the grid and its tiles never look into terrains or
// bridges.
TEST(CGridTest, TilesWithTheSameTerrainAndRoadShareACostClass)
{
    CGrid grid(4, 1, Demo.W, Demo.D, Demo.E, Demo.Y0);
    Korvath::Game::CGridTile alone(0, 0);
    alone.SetRoadId(1);
    std::vector<int> markers(2);
    const auto* grass = reinterpret_cast<const Korvath::Prototypes::CPrototypeTerrain*>(&markers[0]);
    const auto* water = reinterpret_cast<const Korvath::Prototypes::CPrototypeTerrain*>(&markers[1]);
    CGridTile* tiles[4];
    for (int column = 0; column < 4; ++column) {
        tiles[column] = grid.GetTile(column, 0);
        tiles[column]->SetTerrain(column < 3 ? grass : water);
    }
    tiles[1]->SetRoadId(1);
    tiles[2]->SetRoadId(1);
    EXPECT_EQ(tiles[1]->GetCostClass(), tiles[2]->GetCostClass());
    EXPECT_NE(tiles[0]->GetCostClass(), tiles[1]->GetCostClass());
    EXPECT_NE(tiles[0]->GetCostClass(), tiles[3]->GetCostClass());
    EXPECT_NE(tiles[1]->GetCostClass(), tiles[3]->GetCostClass());
    for (CGridTile* tile : tiles) {
        EXPECT_GT(tile->GetCostClass(), 0);
        EXPECT_LT(tile->GetCostClass(), grid.GetCostClassCount());
    }
    // A city or a bridge gives a tile a cost of its own, as does having no grid.
    tiles[2]->SetCityIndex(1);
    EXPECT_EQ(tiles[2]->GetCostClass(), 0);
    tiles[2]->SetCityIndex(0);
    EXPECT_EQ(tiles[2]->GetCostClass(), tiles[1]->GetCostClass());
    tiles[1]->SetBridge(reinterpret_cast<Korvath::Game::CBridge*>(&markers[0]), nullptr);
    EXPECT_EQ(tiles[1]->GetCostClass(), 0);
    tiles[1]->SetBridge(nullptr, nullptr);
    EXPECT_EQ(tiles[1]->GetCostClass(), tiles[2]->GetCostClass());
    EXPECT_EQ(alone.GetCostClass(), 0);
}

// Random points over the grid and a margin around it, row 0 and the rows
// above it included, against a plain point-in-hexagon test. Points on an
// edge may go either way and are skipped.
TEST(CGridTest, PickTileMatchesTheHexagonUnderThePoint)
{
    for (const SGeometry& g : {Demo, Odd}) {
        const CGrid grid(12, 10, g.W, g.D, g.E, g.Y0);
        std::mt19937 random(20261221);
        std::uniform_real_distribution<float> xs(-2.5f * g.W, 14.0f * g.W);
        std::uniform_real_distribution<float> ys(-3.0f * (g.D + g.E), 12.0f * (g.D + g.E));
        int checked = 0;
        for (int i = 0; i < 200000; ++i) {
            const float x = xs(random);
            const float y = ys(random);
            int column = 0;
            int row = 0;
            grid.PickTile(x, y, &column, &row);
            const float margin = InsideMargin(g, column, row, x, y);
            if (margin > 1e-3f) {
                ++checked;
                continue;
            }
            // Not inside the picked hexagon: only an edge point may do that.
            ASSERT_GT(margin, -1e-3f) << "picked (" << column << ", " << row << ") for (" << x << ", " << y << ")";
        }
        EXPECT_GT(checked, 190000);
    }
}

TEST(CGridTest, PickTileCases)
{
    const CGrid grid(31, 21, Demo.W, Demo.D, Demo.E, Demo.Y0);
    struct SCase {
        float x, y;
        int column, row;
    };
    const SCase cases[] = {
        {32.0f, 36.0f, 0, 0},                // centre of (0, 0)
        {37.0f, 36.0f, 0, 0},                // just right of row 0's centre: the row-0 fault picked (1, 0)
        {33.0f, 1.0f, 0, 0},                 // inside row 0's top cap
        {32.0f, 71.5f, 0, 0},                // just inside the lower tip
        {31.0f, 72.5f, 0, 1},                // just below it, left of the tip: the odd row's (0, 1)
        {2.0f, 64.0f, 0, 1},                 // outside the lower-left edge of (0, 0): the odd row below-left
        {0.0f, 18.0f + 18.0f + 18.0f, 0, 0}, // 0/0 corner: lower end of (0, 0)'s left side
        {-1.0f, 36.0f, -1, 0},               // left of the map
        {32.0f, -1.0f, 0, -1},               // above the first row's tip
        {161.0f, 36.0f + 54.0f * 2.0f, 2, 2},
    };
    for (const SCase& c : cases) {
        int column = 99;
        int row = 99;
        grid.PickTile(c.x, c.y, &column, &row);
        EXPECT_EQ(column, c.column) << c.x << ", " << c.y;
        EXPECT_EQ(row, c.row) << c.x << ", " << c.y;
    }
    EXPECT_EQ(grid.GetTileAtPoint(-1.0f, 36.0f), nullptr);
    EXPECT_EQ(grid.GetTileAtPoint(32.0f, -1.0f), nullptr);
    EXPECT_EQ(grid.GetTileAtPoint(32.0f, 36.0f), grid.GetTile(0, 0));
    // Far-off and broken points stay far off instead of overflowing.
    EXPECT_EQ(grid.GetTileAtPoint(1e30f, -1e30f), nullptr);
    EXPECT_EQ(grid.GetTileAtPoint(std::nanf(""), 36.0f), nullptr);
}

TEST(CGridTest, AreNeighborsInBothRowParities)
{
    const CGrid grid(8, 8, Demo.W, Demo.D, Demo.E, Demo.Y0);
    const auto neighbours = [&](int c, int r) {
        std::vector<std::pair<int, int>> found;
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                if (grid.AreNeighbors(grid.GetTile(c, r), grid.GetTile(column, row))) {
                    found.emplace_back(column, row);
                }
            }
        }
        return found;
    };
    using Tiles = std::vector<std::pair<int, int>>;
    EXPECT_EQ(neighbours(2, 4), (Tiles{{2, 3}, {3, 3}, {1, 4}, {3, 4}, {2, 5}, {3, 5}}));
    EXPECT_EQ(neighbours(2, 5), (Tiles{{1, 4}, {2, 4}, {1, 5}, {3, 5}, {1, 6}, {2, 6}}));
    EXPECT_FALSE(grid.AreNeighbors(grid.GetTile(2, 4), nullptr));
}

// Every tile of a small grid as centre, corners included: the ring holds
// exactly the tiles at hex distance rMin..rMax, rows top down, columns
// left to right, and neighbours are the tiles at distance 1.
TEST(CGridTest, RingsAndNeighboursFollowHexDistance)
{
    const CGrid grid(9, 8, Demo.W, Demo.D, Demo.E, Demo.Y0);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 9; ++column) {
            for (int rMin = 0; rMin <= 3; ++rMin) {
                for (int rMax = rMin; rMax <= 4; ++rMax) {
                    std::vector<CGridTile*> expected;
                    for (int r = 0; r < 8; ++r) {
                        for (int c = 0; c < 9; ++c) {
                            const int distance = HexDistance(column, row, c, r);
                            if (distance >= rMin && distance <= rMax) {
                                expected.push_back(grid.GetTile(c, r));
                            }
                        }
                    }
                    ASSERT_EQ(grid.GetTilesInRing(column, row, rMin, rMax), expected)
                        << "(" << column << ", " << row << ") " << rMin << ".." << rMax;
                }
            }
            for (int r = 0; r < 8; ++r) {
                for (int c = 0; c < 9; ++c) {
                    ASSERT_EQ(grid.AreNeighbors(grid.GetTile(column, row), grid.GetTile(c, r)),
                              HexDistance(column, row, c, r) == 1);
                }
            }
        }
    }
    EXPECT_EQ(grid.GetTilesInRing(0, 0, 1, 1).size(), 3u); // a corner has three neighbours
    EXPECT_EQ(grid.GetTilesInRing(4, 4, 0, 1000000000).size(), 72u);
}
