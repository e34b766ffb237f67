// Places stand-in objects for what a level file holds: a bridge object per
// bridge tile, a stand-in city per city, one stand-in stack per unit tile
// (members and cargo only counted). The world owns and deletes them.
#pragma once

#include "game/world/services/ILevelObjectFactory.h"

#include <vector>

namespace Support {

class CStandInCity;
class CStandInStack;

class CStandInObjectFactory final : public Korvath::Game::ILevelObjectFactory {
public:
    void CreateBridge(Korvath::Game::CLevel& level, Korvath::Game::CGridTile& tile,
                      const Korvath::Prototypes::CPrototypeBridge& prototype, int frame) override;
    Korvath::Game::IWorldCity* CreateCity(Korvath::Game::CLevel& level, const std::string& name,
                                          const Korvath::Prototypes::CPrototypeCity* type) override;
    bool CreateUnits(Korvath::Game::CLevel& level, const Korvath::Game::SUnitPlacement& placement) override;

    // What was made, in the order it was made; not owned.
    std::vector<CStandInStack*> stacks;
    std::vector<CStandInCity*> cities;
    std::vector<Korvath::Game::CGridTile*> bridgeTiles;
};

} // namespace Support
