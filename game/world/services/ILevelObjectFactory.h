// Makes the objects a level file places (bridges, cities, unit stacks) for
// the level that reads it; the classes of those objects install theirs.
#pragma once

#include <string>
#include <vector>

namespace Korvath::Prototypes {
class CPrototypeBridge;
class CPrototypeCity;
class CPrototypeUnit;
} // namespace Korvath::Prototypes

namespace Korvath::Game {

class CGridTile;
class CLevel;
class CPlayer;
class IWorldCity;

// The starting stack of one tile.
struct SUnitPlacement {
    CGridTile* tile = nullptr;
    float x = 0.0f; // the tile's centre on the map
    float y = 0.0f;
    float z = 0.0f; // -row; 0 in the older layout
    const Prototypes::CPrototypeUnit* unit = nullptr;
    CPlayer* owner = nullptr;                             // may be null
    int facing = 0;                                       // 0..5
    int stackSize = 1;                                    // members of unit merged into one stack
    std::vector<const Prototypes::CPrototypeUnit*> cargo; // boarded into the stack's container
};

class ILevelObjectFactory {
public:
    virtual ~ILevelObjectFactory() = default;

    // An intact bridge on the tile showing the frame, added to the level.
    virtual void CreateBridge(CLevel& level, CGridTile& tile, const Prototypes::CPrototypeBridge& prototype,
                              int frame) = 0;
    // A city without tiles or owner; null when none is made.
    virtual IWorldCity* CreateCity(CLevel& level, const std::string& name, const Prototypes::CPrototypeCity* type) = 0;
    // False when a member or a cargo unit could not be placed.
    [[nodiscard]] virtual bool CreateUnits(CLevel& level, const SUnitPlacement& placement) = 0;
};

} // namespace Korvath::Game
