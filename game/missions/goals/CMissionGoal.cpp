/*
 * Turns a goal type from the mission XML into a goal object and supplies what goals share:
 * loading, listening to events and saving the credited flag. CreateGoal picks the class from a
 * table, after which the mission calls Load and later SetActive. The defaults ignore events and
 * mark nothing as a target, so a goal class overrides just what it needs.
 */
#include "game/missions/goals/CMissionGoal.h"

#include "engine/archive/CArchive.h"
#include "engine/xml/CXmlDocument.h"
#include "game/missions/goals/CMissionGoalCaptureCity.h"
#include "game/missions/goals/CMissionGoalConquerUnitOnTile.h"
#include "game/missions/goals/CMissionGoalDestroyUnit.h"
#include "game/missions/goals/CMissionGoalDestroyUnitOnTile.h"
#include "game/missions/goals/CMissionGoalRepairUnitOnTile.h"
#include "game/world/CEventManager.h"

namespace Korvath::Game {

namespace {

template <class T>
std::unique_ptr<CMissionGoal> Make(CPlayer* player)
{
    return std::make_unique<T>(player);
}

struct SGoalClass {
    const char* type;
    std::unique_ptr<CMissionGoal> (*make)(CPlayer*);
};

// A new goal class needs a row here to be created from XML. The type text must match exactly,
// including case.
constexpr SGoalClass GoalClasses[] = {
    {"capture_city", &Make<CMissionGoalCaptureCity>},
    {"destroy_unit", &Make<CMissionGoalDestroyUnit>},
    {"destroy_unit_on_tile", &Make<CMissionGoalDestroyUnitOnTile>},
    {"repair_unit_on_tile", &Make<CMissionGoalRepairUnitOnTile>},
    {"conquer_unit_on_tile", &Make<CMissionGoalConquerUnitOnTile>},
};

} // namespace

std::unique_ptr<CMissionGoal> CMissionGoal::CreateGoal(const std::string& type, CPlayer* player)
{
    for (const SGoalClass& goalClass : GoalClasses) {
        if (type == goalClass.type) {
            return goalClass.make(player);
        }
    }
    return nullptr;
}

CMissionGoal::~CMissionGoal()
{
    // The derived part is already destroyed at this point, so the goal must not stay registered
    // for further events.
    if (m_active) {
        if (CEventManager* events = CEventManager::GetInstance()) {
            events->RemoveListener(this);
        }
    }
}

bool CMissionGoal::OnGameEvent(SGameEvent*)
{
    return false;
}

bool CMissionGoal::AfterGameEvent(SGameEvent*)
{
    return false;
}

void CMissionGoal::Load(CXmlDocument& xml)
{
    // The XML states the opposite of the field: a goal without is_secondary is primary.
    m_primary = !xml.GetBoolOrDefault("is_secondary", false);
    m_credits = xml.GetInt("credits");
}

void CMissionGoal::SetActive(bool active)
{
    if (active == m_active) {
        return; // a second registration would hear every event twice
    }
    m_active = active;
    if (CEventManager* events = CEventManager::GetInstance()) {
        if (active) {
            events->AddListener(this);
        } else {
            events->RemoveListener(this);
        }
    }
}

void CMissionGoal::Serialize(CArchive& archive)
{
    // Primary flag and credits are read from XML, so only what changes in play is stored.
    archive.SerializeBool(m_credited);
}

bool CMissionGoal::IsTargetCity(const CCity&) const
{
    return false;
}

bool CMissionGoal::IsTargetUnit(const CUnitCommander&) const
{
    return false;
}

} // namespace Korvath::Game
