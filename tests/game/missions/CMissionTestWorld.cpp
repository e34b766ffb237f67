/*
 * Builds a small game on a flat level and answers the questions a save asks about it. The
 * constructor loads the prototypes, starts the world with this object's own factories and then
 * loads a level written from the given cities and bridges. Later calls go to the current
 * CGameWorld instance, so they are valid only until the destructor leaves it. Ids are read from
 * the objects themselves, but only players and tiles can be looked up again.
 */
#include "tests/game/missions/CMissionTestWorld.h"

#include "game/missions/CBridge.h"
#include "game/missions/CCity.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGameObject.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "tests/support/game/CFlatLevel.h"

#include <gtest/gtest.h>

namespace MissionTests {

using namespace Korvath::Game;
using Korvath::Prototypes::CPrototypeDatabase;

// An existing database ends the call at once, so repeated worlds share one. The function must
// return void because ASSERT_TRUE leaves it with a plain return.
void LoadShippedPrototypes()
{
    if (CPrototypeDatabase::GetInstance() != nullptr) {
        return;
    }
    const std::string folder = std::string(KV_SOURCE_DIR) + "/content/data/prototypes/";
    ASSERT_TRUE(CPrototypeDatabase::CreateInstance().Load(folder.c_str()));
}

// The services hold pointers to this object's own factories, which therefore have to outlive the
// world. Cities and bridges go into the level before LoadLevel, as the level is read from the
// finished file.
CMissionTestWorld::CMissionTestWorld(const std::vector<SMapObject>& cities, const std::vector<SMapObject>& bridges)
{
    LoadShippedPrototypes();
    SWorldServices services;
    services.campaigns = &m_campaigns;
    services.levelObjects = &m_objects;
    Start(services);
    Support::CFlatLevel level("grass", Size, Size);
    for (const SMapObject& city : cities) {
        level.AddCity(city.name, city.tiles);
    }
    for (const SMapObject& bridge : bridges) {
        level.AddBridge(bridge.name, bridge.tiles);
    }
    LoadLevel(level.File());
}

// C++ destroys the members of this class before the base destructor runs, so leaving the world
// there would be too late for the factories.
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
    return Tile(column, row)->GetBridge();
}

void CMissionTestWorld::EndTurn()
{
    CGameWorld::GetInstance()->EndTurn();
}

int CMissionTestWorld::ObjectId(const CGameObject& object) const
{
    return object.GetId();
}

int CMissionTestWorld::CommanderId(const CUnitCommander& stack) const
{
    return stack.GetId();
}

int CMissionTestWorld::MemberId(const CUnitMember& member) const
{
    return member.GetId();
}

int CMissionTestWorld::BridgeId(const CBridge& bridge) const
{
    return bridge.GetId();
}

// Containers and skills have no place in this world: owners are always -1, skill places are
// default values and the member lookups give null.
int CMissionTestWorld::ContainerOwnerId(const CContainer&) const
{
    return -1;
}

SSkillPlace CMissionTestWorld::SkillPlace(const CSpecialSkill&) const
{
    return {};
}

int CMissionTestWorld::PlayerId(const CPlayer& player) const
{
    return player.GetId();
}

STilePlace CMissionTestWorld::TilePlace(const CGridTile& tile) const
{
    return {tile.GetColumn(), tile.GetRow()};
}

// CommanderId gives a real id, but no id leads back to a stack; members and bridges behave the
// same. A test that reads such references from an archive gets null for them.
CUnitCommander* CMissionTestWorld::FindCommander(int) const
{
    return nullptr;
}

CUnitMember* CMissionTestWorld::FindMember(int) const
{
    return nullptr;
}

CBridge* CMissionTestWorld::FindBridge(int) const
{
    return nullptr;
}

CPlayer* CMissionTestWorld::FindPlayer(int id) const
{
    return CGameWorld::GetInstance()->FindPlayer(id);
}

CGridTile* CMissionTestWorld::GetTile(int column, int row) const
{
    return Grid().GetTile(column, row);
}

CContainer* CMissionTestWorld::MemberContainer(CUnitMember&) const
{
    return nullptr;
}

CSpecialSkill* CMissionTestWorld::MemberSkill(CUnitMember&, unsigned) const
{
    return nullptr;
}

} // namespace MissionTests
