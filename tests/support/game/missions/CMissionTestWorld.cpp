/*
 * Sets up a small game on a grass level for a test. The constructor loads the prototypes, hands
 * its own factories to the world as services, starts it and only then loads a level built from the
 * given cities and bridges. The lookups and EndTurn work on the world singleton and its tiles.
 */
#include "tests/support/game/missions/CMissionTestWorld.h"

#include "game/missions/CBridge.h"
#include "game/missions/CCity.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGridTile.h"
#include "tests/support/game/CFlatLevel.h"
#include "tests/support/game/TestPrototypes.h"

namespace Support {

using namespace Korvath::Game;

CMissionTestWorld::CMissionTestWorld(const std::vector<SMapObject>& cities, const std::vector<SMapObject>& bridges)
{
    LoadShippedPrototypes();
    SWorldServices services;
    services.campaigns = &m_campaigns;
    services.levelObjects = &m_objects;
    Start(services);
    // The world instance is taken after Start, so this member is an optional filled here and not
    // in an initialiser list.
    m_names.emplace(*CGameWorld::GetInstance());
    CFlatLevel level("grass", Size, Size);
    for (const SMapObject& city : cities) {
        level.AddCity(city.name, city.tiles);
    }
    for (const SMapObject& bridge : bridges) {
        level.AddBridge(bridge.name, bridge.tiles);
    }
    LoadLevel(level.File());
}

CMissionTestWorld::~CMissionTestWorld()
{
    // The level's objects leave with the world while its factories remain.
    Leave();
}

CCity* CMissionTestWorld::City(const std::string& name) const
{
    return CGameWorld::GetInstance()->FindCity(name);
}

CBridge* CMissionTestWorld::BridgeOn(int column, int row) const
{
    // The tile is dereferenced unchecked, so column and row must name a tile of the map.
    return Tile(column, row)->GetBridge();
}

void CMissionTestWorld::EndTurn()
{
    CGameWorld::GetInstance()->EndTurn();
}

} // namespace Support
