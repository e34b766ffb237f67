// A level file as stored: the name tables, the picture, the geometry and
// one record per stored tile, with every number as the file gives it. The
// reader fills it (and checks it), the writer stores it, the resolver turns
// its names into prototypes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Korvath::Game {

// One stored tile. Which fields a version holds: see CLevelFileWriter.
struct SLevelTileRecord {
    int terrain = 0;        // an id of the prototype table (a terrain)
    int road = 0;           // road table index; v1: 0 or 1; older layout: a rules.xml road id
    int bridge = -1;        // bridge table index, -1 for none (v >= 3)
    int bridgeFrame = 0;    // 0..5, with a bridge
    int city = 0;           // city table index (0 in the older layout)
    int unit = -1;          // an id of the prototype table (a unit), -1 for none
    int owner = 0;          // player id, with a unit
    int facing = 0;         // 0..5, with a unit (v >= 3)
    int stackSize = 1;      // members, with a unit (v >= 4)
    std::vector<int> cargo; // ids of the prototype table (units), with a unit (v >= 5)

    bool operator==(const SLevelTileRecord&) const = default;
};

struct SLevelPrototypeName {
    int id = 0;
    std::string name;

    bool operator==(const SLevelPrototypeName&) const = default;
};

struct SLevelFile {
    // The version of the current layout; 0 stands for the older layout
    // without magic words.
    static constexpr int OlderLayout = 0;
    static constexpr int FirstVersion = 1;
    static constexpr int LatestVersion = 6;
    static constexpr uint32_t Magic1 = 0xBEEFFACE;
    static constexpr uint32_t Magic2 = 0xDEADAFFE;

    int version = LatestVersion;
    std::vector<SLevelPrototypeName> prototypes; // terrains and units
    std::vector<std::string> cities;             // mappings.xml names; index 0 is "no city" (v >= 1)
    std::vector<std::string> roads;              // rules.xml road types; index 0 is "no road" (v >= 2)
    std::vector<std::string> bridges;            // bridges.xml names (v >= 3)
    std::string picture;                         // the level picture, relative to the installation
    std::string secondPath;                      // stored, never used
    float sideHeight = 0.0f;                     // D
    float tileWidth = 0.0f;                      // W
    float capHeight = 0.0f;                      // E
    float yOffset = 0.0f;                        // Y0
    int rows = 0;                                // R stored rows; the grid has one more
    int columns = 0;                             // C stored columns; the grid has one more
    std::vector<SLevelTileRecord> tiles;         // rows x columns, row 0 first, column 0 first in each

    bool operator==(const SLevelFile&) const = default;

    const SLevelTileRecord& Tile(int column, int row) const
    {
        return tiles[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
    }
};

} // namespace Korvath::Game
