/*
 * Keeps the tiles named in a mission's data and, once the goal becomes active, the ids of the
 * members standing on them. No member pointer is stored: each query looks the ids up in the world
 * again, so a member that has been removed drops out by itself. Load must run before SetActive,
 * since activation walks the tiles that Load filled in.
 */
#include "game/missions/goals/CMissionGoalOnTile.h"

#include "engine/archive/CArchive.h"
#include "engine/xml/CXmlDocument.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"

#include <algorithm>

namespace Korvath::Game {

namespace {

// The type is compared before the cast, so an id registered for another kind of object gives null,
// as do a missing world and an object already marked removed.
CUnitMember* FindLiveMember(unsigned id)
{
    CGameWorld* world = CGameWorld::GetInstance();
    CGameObject* object = world != nullptr ? world->FindObject(static_cast<int>(id)) : nullptr;
    if (object == nullptr || object->IsRemoved() || object->GetType() != CGameObject::TypeUnitMember) {
        return nullptr;
    }
    return static_cast<CUnitMember*>(object);
}

const CGrid* CurrentGrid()
{
    const CGameWorld* world = CGameWorld::GetInstance();
    const CLevel* level = world != nullptr ? world->GetLevel() : nullptr;
    return level != nullptr ? level->GetGrid() : nullptr;
}

} // namespace

void CMissionGoalOnTile::Load(CXmlDocument& xml)
{
    CMissionGoal::Load(xml);
    // The loop moves the reader among the tile elements; restoring the position lets the caller go
    // on from where it stood.
    xml.PushPosition();
    for (bool tile = xml.EnterChild("tile"); tile; tile = xml.NextSibling("tile")) {
        m_tiles.push_back({xml.GetInt("col"), xml.GetInt("row")});
    }
    xml.PopPosition();
}

void CMissionGoalOnTile::SetActive(bool active)
{
    // Taken before the base call can change the state: activating an active goal again keeps its
    // targets, and only the step from inactive to active takes new ones.
    const bool activated = active && !IsActive();
    CMissionGoal::SetActive(active);
    if (!activated) {
        return;
    }
    m_targets.clear();
    const CGrid* grid = CurrentGrid();
    for (const STilePosition& position : m_tiles) {
        const CGridTile* tile = grid != nullptr ? grid->GetTile(position.column, position.row) : nullptr;
        const CUnitCommander* stack = tile != nullptr ? tile->GetUnit() : nullptr;
        if (stack == nullptr) {
            continue;
        }
        for (const CUnitMember* member : stack->GetMembers()) {
            m_targets.push_back(static_cast<unsigned>(member->GetId()));
        }
    }
    OnTargetsTaken();
}

void CMissionGoalOnTile::Serialize(CArchive& archive)
{
    CMissionGoal::Serialize(archive);
    archive.SerializeUIntList(m_targets);
}

std::vector<CUnitMember*> CMissionGoalOnTile::GetLiveTargets() const
{
    std::vector<CUnitMember*> members;
    for (const unsigned id : m_targets) {
        if (CUnitMember* member = FindLiveMember(id)) {
            members.push_back(member);
        }
    }
    return members;
}

bool CMissionGoalOnTile::IsAnyTargetGone() const
{
    return std::any_of(m_targets.begin(), m_targets.end(), [](unsigned id) { return FindLiveMember(id) == nullptr; });
}

bool CMissionGoalOnTile::HoldsLiveTarget(const CUnitCommander& stack) const
{
    for (const CUnitMember* member : stack.GetMembers()) {
        const unsigned id = static_cast<unsigned>(member->GetId());
        // The second lookup matters for a member that its stack still lists although the world has
        // it marked as removed.
        if (std::find(m_targets.begin(), m_targets.end(), id) != m_targets.end() && FindLiveMember(id) != nullptr) {
            return true;
        }
    }
    return false;
}

CPlayer* CMissionGoalOnTile::OwnerOf(const CUnitMember& member)
{
    return member.GetStack() != nullptr ? member.GetStack()->GetOwner() : nullptr;
}

} // namespace Korvath::Game
