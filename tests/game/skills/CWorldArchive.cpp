/*
 * Translates between game objects and the plain ids and tile coordinates that an archive can
 * store. Writing asks the object itself for its id; reading goes through the CGameWorld singleton,
 * so the world must exist and hold the objects before anything is looked up. Skills are the
 * exception, as they have no place here in either direction.
 */
#include "tests/game/skills/CWorldArchive.h"

#include "game/missions/CBridge.h"
#include "game/units/CContainer.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"

namespace SkillTests {

using namespace Korvath::Game;

namespace {

// Looks an object up by id and compares its type tag before the cast, because static_cast checks
// nothing at run time. An unknown id gives nullptr, and so does a bridge's id when a commander is
// wanted.
template <class T>
T* FindOfType(int id, int type)
{
    CGameObject* object = CGameWorld::GetInstance()->FindObject(id);
    return object != nullptr && object->GetType() == type ? static_cast<T*>(object) : nullptr;
}

} // namespace

int CWorldArchive::ObjectId(const CGameObject& object) const
{
    return object.GetId();
}
int CWorldArchive::CommanderId(const CUnitCommander& stack) const
{
    return stack.GetId();
}
int CWorldArchive::MemberId(const CUnitMember& member) const
{
    return member.GetId();
}
int CWorldArchive::BridgeId(const CBridge& bridge) const
{
    return bridge.GetId();
}
// A container is named by the id of its owner; on reading, MemberContainer gets it back from the
// member.
int CWorldArchive::ContainerOwnerId(const CContainer& container) const
{
    return container.GetOwner()->GetId();
}

// Every skill gets the same default place, so it can't be told from another one.
SSkillPlace CWorldArchive::SkillPlace(const CSpecialSkill&) const
{
    return {};
}

int CWorldArchive::PlayerId(const CPlayer& player) const
{
    return player.GetId();
}

STilePlace CWorldArchive::TilePlace(const CGridTile& tile) const
{
    return {tile.GetColumn(), tile.GetRow()};
}

CUnitCommander* CWorldArchive::FindCommander(int id) const
{
    return FindOfType<CUnitCommander>(id, CGameObject::TypeUnitCommander);
}

CUnitMember* CWorldArchive::FindMember(int id) const
{
    return FindOfType<CUnitMember>(id, CGameObject::TypeUnitMember);
}

CBridge* CWorldArchive::FindBridge(int id) const
{
    return FindOfType<CBridge>(id, CGameObject::TypeBridge);
}

CPlayer* CWorldArchive::FindPlayer(int id) const
{
    return CGameWorld::GetInstance()->FindPlayer(id);
}

// The world must have a level with a grid before a tile is asked for.
CGridTile* CWorldArchive::GetTile(int column, int row) const
{
    return CGameWorld::GetInstance()->GetLevel()->GetGrid()->GetTile(column, row);
}

CContainer* CWorldArchive::MemberContainer(CUnitMember& member) const
{
    return member.GetContainer();
}

// Matches SkillPlace: no skill is ever found again, whatever the index.
CSpecialSkill* CWorldArchive::MemberSkill(CUnitMember&, unsigned) const
{
    return nullptr;
}

} // namespace SkillTests
