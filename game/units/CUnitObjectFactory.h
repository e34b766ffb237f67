// Places the unit stacks a level file holds: the members of one tile merged
// into one stack (or boarding it), facing as stored, the cargo boarded.
// Bridges and cities are left to the map objects' factory.
#pragma once

#include "game/world/services/ILevelObjectFactory.h"

namespace Korvath::Game {

class CUnitObjectFactory final : public ILevelObjectFactory {
public:
    void CreateBridge(CLevel&, CGridTile&, const Prototypes::CPrototypeBridge&, int) override {}
    IWorldCity* CreateCity(CLevel&, const std::string&, const Prototypes::CPrototypeCity*) override { return nullptr; }
    // False when a member or a cargo unit finds no place: it is removed
    // again, so no stack stays in the game without a tile.
    [[nodiscard]] bool CreateUnits(CLevel& level, const SUnitPlacement& placement) override;
};

} // namespace Korvath::Game
