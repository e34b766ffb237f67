/*
 * Translates between live objects and the ids, places and indexes that stand for them in a save.
 * The first group of methods turns an object into its number for writing, and the Find and Member
 * methods turn the number back into an object for reading, with null when a lookup by id finds no
 * object of the right type. It holds only a reference to the world, which must outlive it.
 */
#include "game/missions/save/CSaveArchiveWorld.h"

#include "game/missions/CBridge.h"
#include "game/skills/CSpecialSkillBase.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"

namespace Korvath::Game {

int CSaveArchiveWorld::ObjectId(const CGameObject& object) const
{
    return object.GetId();
}

int CSaveArchiveWorld::CommanderId(const CUnitCommander& stack) const
{
    return stack.GetId();
}

int CSaveArchiveWorld::MemberId(const CUnitMember& member) const
{
    return member.GetId();
}

int CSaveArchiveWorld::BridgeId(const CBridge& bridge) const
{
    return bridge.GetId();
}

// A container without an owner is written as -1.
int CSaveArchiveWorld::ContainerOwnerId(const CContainer& container) const
{
    return container.GetOwner() != nullptr ? container.GetOwner()->GetId() : -1;
}

// Names a skill by its member's id and its index in that member's skill list, the pair that
// FindMember and MemberSkill turn back into the skill. A skill without an owner, or one its owner
// does not list, gets -1 in both places.
SSkillPlace CSaveArchiveWorld::SkillPlace(const CSpecialSkill& skill) const
{
    const auto* base = dynamic_cast<const CSpecialSkillBase*>(&skill);
    const CUnitMember* owner = base != nullptr ? base->GetOwner() : nullptr;
    const int index = owner != nullptr ? owner->GetSkillIndex(&skill) : -1;
    if (index < 0) {
        return {-1, static_cast<unsigned>(-1)};
    }
    return {owner->GetId(), static_cast<unsigned>(index)};
}

int CSaveArchiveWorld::PlayerId(const CPlayer& player) const
{
    return player.GetId();
}

STilePlace CSaveArchiveWorld::TilePlace(const CGridTile& tile) const
{
    return {tile.GetColumn(), tile.GetRow()};
}

// The casts in FindCommander, FindMember and FindBridge rely on this type test: an id that belongs
// to another kind of object gives null instead of a wrongly typed pointer.
CGameObject* CSaveArchiveWorld::FindOfType(int id, int type) const
{
    CGameObject* object = m_world.FindObject(id);
    return object != nullptr && object->GetType() == type ? object : nullptr;
}

CUnitCommander* CSaveArchiveWorld::FindCommander(int id) const
{
    return static_cast<CUnitCommander*>(FindOfType(id, CGameObject::TypeUnitCommander));
}

CUnitMember* CSaveArchiveWorld::FindMember(int id) const
{
    return static_cast<CUnitMember*>(FindOfType(id, CGameObject::TypeUnitMember));
}

CBridge* CSaveArchiveWorld::FindBridge(int id) const
{
    return static_cast<CBridge*>(FindOfType(id, CGameObject::TypeBridge));
}

CPlayer* CSaveArchiveWorld::FindPlayer(int id) const
{
    return m_world.FindPlayer(id);
}

CGridTile* CSaveArchiveWorld::GetTile(int column, int row) const
{
    const CLevel* level = m_world.GetLevel();
    return level != nullptr && level->GetGrid() != nullptr ? level->GetGrid()->GetTile(column, row) : nullptr;
}

CContainer* CSaveArchiveWorld::MemberContainer(CUnitMember& member) const
{
    return member.GetContainer();
}

CSpecialSkill* CSaveArchiveWorld::MemberSkill(CUnitMember& member, unsigned index) const
{
    const auto& skills = member.GetSkills();
    // An index past the end gives null, and that includes the unsigned -1 that SkillPlace gives
    // for none.
    return index < skills.size() ? skills[index].get() : nullptr;
}

} // namespace Korvath::Game
