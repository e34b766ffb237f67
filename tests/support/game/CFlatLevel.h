// A level file of one terrain over columns x rows tiles, with the tile
// geometry of the demo levels and empty city, road and bridge tables;
// cities, bridges and whatever else a tile holds are added to it.
#pragma once

#include "game/world/level/SLevelFile.h"

#include <string>
#include <utility>
#include <vector>

namespace Support {

class CFlatLevel {
public:
    using Tiles = std::vector<std::pair<int, int>>; // (column, row)

    CFlatLevel(const std::string& terrain, int columns, int rows);

    Korvath::Game::SLevelTileRecord& Tile(int column, int row);
    // The city or bridge of that name on the tiles; the name is entered in
    // its table once, after the fixed first entries.
    void AddCity(const std::string& name, const Tiles& tiles);
    void AddBridge(const std::string& name, const Tiles& tiles);

    Korvath::Game::SLevelFile& File() { return m_file; }
    const Korvath::Game::SLevelFile& File() const { return m_file; }

private:
    Korvath::Game::SLevelFile m_file;
};

} // namespace Support
