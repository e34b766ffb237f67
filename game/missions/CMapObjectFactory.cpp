#include "game/missions/CMapObjectFactory.h"

#include "game/missions/CBridge.h"
#include "game/missions/CCity.h"
#include "game/missions/IBridgeView.h"
#include "game/world/level/CLevel.h"

namespace Korvath::Game {

void CMapObjectFactory::CreateBridge(CLevel& level, CGridTile& tile, const Prototypes::CPrototypeBridge& prototype,
                                     int frame)
{
    // A game object: the game world deletes it once the level goes.
    auto* bridge = new CBridge(&prototype, &tile);
    bridge->GetView()->SetDirection(frame);
    level.AddBridge(bridge, &tile, &prototype, bridge->GetView());
}

IWorldCity* CMapObjectFactory::CreateCity(CLevel& level, const std::string& name,
                                          const Prototypes::CPrototypeCity* type)
{
    if (type == nullptr) {
        return nullptr;
    }
    // A game object: the game world deletes it once the level goes.
    return new CCity(name, type, level.GetGrid());
}

bool CMapObjectFactory::CreateUnits(CLevel& level, const SUnitPlacement& placement)
{
    return m_units == nullptr || m_units->CreateUnits(level, placement);
}

} // namespace Korvath::Game
