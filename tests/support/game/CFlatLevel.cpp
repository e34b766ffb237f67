/*
 * Fills a level file record in memory. The constructor sets the name tables, the tile geometry and
 * one tile record per cell; the Add methods then enter a name in a table and write its index into
 * the given tiles.
 */
#include "tests/support/game/CFlatLevel.h"

#include <cstddef>

namespace Support {

namespace {

// Appends the name only when it is absent, so repeated names share an index. With the city table
// holding just "no city", a first new name gets 1, and asking for it again gives 1.
int IndexIn(std::vector<std::string>& table, const std::string& name)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == name) {
            return static_cast<int>(i);
        }
    }
    table.push_back(name);
    return static_cast<int>(table.size()) - 1;
}

} // namespace

CFlatLevel::CFlatLevel(const std::string& terrain, int columns, int rows)
{
    m_file.prototypes = {{0, terrain}};
    m_file.cities = {"no city"};
    m_file.roads = {"no road"};
    m_file.picture = "data/levels/test.png";
    m_file.tileWidth = 64.0f;
    m_file.sideHeight = 36.0f;
    m_file.capHeight = 18.0f;
    m_file.yOffset = 18.0f;
    m_file.rows = rows;
    m_file.columns = columns;
    m_file.tiles.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
}

Korvath::Game::SLevelTileRecord& CFlatLevel::Tile(int column, int row)
{
    // Tiles lie row by row: with 10 columns, column 3 of row 2 is entry 23. The column must stay
    // below the width, since at() checks only the combined index.
    return m_file.tiles.at(static_cast<std::size_t>(row * m_file.columns + column));
}

void CFlatLevel::AddCity(const std::string& name, const Tiles& tiles)
{
    const int index = IndexIn(m_file.cities, name);
    for (const auto& [column, row] : tiles) {
        Tile(column, row).city = index;
    }
}

void CFlatLevel::AddBridge(const std::string& name, const Tiles& tiles)
{
    const int index = IndexIn(m_file.bridges, name);
    for (const auto& [column, row] : tiles) {
        Tile(column, row).bridge = index;
    }
}

} // namespace Support
