// Makes the bridges and cities a level file places; the stacks go to the
// unit classes' factory.
#pragma once

#include "game/world/services/ILevelObjectFactory.h"

namespace Korvath::Game {

class CMapObjectFactory final : public ILevelObjectFactory {
public:
    // Not owned; null: the level places no stacks.
    explicit CMapObjectFactory(ILevelObjectFactory* units)
        : m_units(units)
    {}

    void CreateBridge(CLevel& level, CGridTile& tile, const Prototypes::CPrototypeBridge& prototype,
                      int frame) override;
    IWorldCity* CreateCity(CLevel& level, const std::string& name, const Prototypes::CPrototypeCity* type) override;
    [[nodiscard]] bool CreateUnits(CLevel& level, const SUnitPlacement& placement) override;

private:
    ILevelObjectFactory* m_units;
};

} // namespace Korvath::Game
