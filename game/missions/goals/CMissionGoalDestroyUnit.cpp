/*
 * Tracks the destruction of other players' units in one of two ways, chosen by the number from the
 * XML. Zero or more is compared with a count of matching destroyed members, raised by events while
 * the goal is active; a negative number asks the game world whether another player still has the
 * unit type.
 */
#include "game/missions/goals/CMissionGoalDestroyUnit.h"

#include "engine/archive/CArchive.h"
#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGameWorld.h"
#include "game/world/SGameEvent.h"

namespace Korvath::Game {

namespace {
const std::string AnyUnit = "all";
} // namespace

bool CMissionGoalDestroyUnit::Matches(const std::string& prototypeName) const
{
    return m_unitType == AnyUnit || prototypeName == m_unitType;
}

bool CMissionGoalDestroyUnit::OnGameEvent(SGameEvent* event)
{
    if (event->type != SMemberDestroyedEvent::TypeId) {
        return false;
    }
    const auto* destroyed = static_cast<const SMemberDestroyedEvent*>(event);
    if (!IsOtherPlayer(destroyed->owner) || !Matches(destroyed->prototypeName)) {
        return false;
    }
    // Counts members, not stacks: a stack that loses three matching members adds 3.
    ++m_destroyed;
    return true;
}

void CMissionGoalDestroyUnit::Load(CXmlDocument& xml)
{
    CMissionGoal::Load(xml);
    m_unitType = xml.GetString("unit_type");
    m_number = xml.GetInt("num");
}

bool CMissionGoalDestroyUnit::IsAchieved() const
{
    // A number of 0 is achieved from the start.
    if (m_number >= 0) {
        return m_destroyed >= m_number;
    }
    const CGameWorld* world = CGameWorld::GetInstance();
    if (world == nullptr) {
        return true;
    }
    for (CPlayer* player : world->GetPlayers()) {
        if (IsOtherPlayer(player) && world->HasUnit(m_unitType, player)) {
            return false;
        }
    }
    return true;
}

void CMissionGoalDestroyUnit::Serialize(CArchive& archive)
{
    // The base flag comes before the count; reading and writing share this order.
    CMissionGoal::Serialize(archive);
    archive.SerializeInt(m_destroyed);
}

bool CMissionGoalDestroyUnit::IsTargetUnit(const CUnitCommander& stack) const
{
    if (!IsOtherPlayer(stack.GetOwner()) || stack.GetPrototype()->GetName() != m_unitType) {
        return false;
    }
    // With a number of 3, stacks stop being targets once the third unit is destroyed.
    return m_number < 0 || m_destroyed < m_number;
}

} // namespace Korvath::Game
