// Turns a parsed level file into prototypes and game ids, and refuses what
// the game cannot build: names of the wrong kind, roads, cities or bridges
// the prototype files do not know, stacks larger than a unit may form, and
// cargo its carrier cannot take.
#pragma once

#include "game/world/level/SLevelFile.h"

#include <string>
#include <vector>

namespace Korvath::Prototypes {
class CPrototypeBridge;
class CPrototypeDatabase;
class CPrototypeTerrain;
class CPrototypeUnit;
} // namespace Korvath::Prototypes

namespace Korvath::Game {

// One stored tile in game terms.
struct SLevelTile {
    const Prototypes::CPrototypeTerrain* terrain = nullptr; // never null
    int roadId = 0;                                         // rules.xml road id, 0 = none
    const Prototypes::CPrototypeBridge* bridge = nullptr;   // null: no bridge
    int bridgeFrame = 0;                                    // 0..5
    int cityIndex = 0;                                      // mappings.xml index, 0 = no city
    const Prototypes::CPrototypeUnit* unit = nullptr;       // null: no unit
    int owner = 0;                                          // player id of the unit (and its cargo)
    int facing = 0;                                         // 0..5
    int stackSize = 1;                                      // 1..min(max_stack_size, 10)
    std::vector<const Prototypes::CPrototypeUnit*> cargo;   // members, in file order
};

struct SLevelContent {
    // The most members a level may start a stack with.
    static constexpr int MaxStackSize = 10;
    // The terrain of the added last row and column.
    static constexpr const char* BlockedTerrain = "blocked_terrain";

    int version = SLevelFile::LatestVersion;
    std::string picture;
    float sideHeight = 0.0f;                                       // D
    float tileWidth = 0.0f;                                        // W
    float capHeight = 0.0f;                                        // E
    float yOffset = 0.0f;                                          // Y0
    int rows = 0;                                                  // stored rows; the grid adds one
    int columns = 0;                                               // stored columns; the grid adds one
    std::vector<SLevelTile> tiles;                                 // rows x columns, row 0 first
    const Prototypes::CPrototypeTerrain* blockedTerrain = nullptr; // never null

    const SLevelTile& Tile(int column, int row) const
    {
        return tiles[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
    }
};

class CLevelFileResolver {
public:
    // The level must come from CLevelFileReader (its indices are in range).
    // False with a message naming the tile (column, row) or table entry.
    [[nodiscard]] static bool Resolve(const SLevelFile& level, const Prototypes::CPrototypeDatabase& database,
                                      SLevelContent& content, std::string& error);

    // The number of container stacks the cargo fills once members of one
    // prototype have merged, each stack up to the prototype's maximum.
    static int CountCargoStacks(const std::vector<const Prototypes::CPrototypeUnit*>& cargo);
};

} // namespace Korvath::Game
