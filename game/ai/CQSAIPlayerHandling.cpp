// Turn preparation and the standard handling of one stack: protection of a
// carrier under capture, supplies, a better tile, a skill, an attack.
#include "game/ai/CQSAIPlayer.h"

#include "game/ai/AIWorld.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/prototypes/CTypeEnumeration.h"
#include "game/skills/CSpecialSkillBase.h"
#include "game/skills/CSpecialSkillRefill.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/CWeapon.h"
#include "game/world/CGameWorld.h"

#include <climits>

namespace Korvath::Game {

namespace {

// Sorts the stacks into lists at the start of a turn and then gives each one its standard
// handling. PrepareTurn fills the maps of suppliers, capturers and places that FindNearestSupplier
// later searches. HandleUnit tries supplies, a move, a skill and an attack in that order, and
// leaves armed stacks without an action on the free list for the later phases. A supplier or
// capturer that is given a task is taken out of its map or skipped because of its assignment, so
// it is not promised twice.
constexpr const char* VehicleSkills[3] = {"refill_fuel_vehicle", "refill_ammunition_vehicle",
                                          "refill_hitpoints_vehicle"};
constexpr const char* BuildingSkills[3] = {"refill_fuel_building", "refill_ammunition_building",
                                           "refill_hitpoints_building"};
// Indexes for both skill tables and for m_vehicles and m_buildings. The order must match the
// tables, and loops over the kinds run from 0 to 2.
enum : int {
    Fuel = 0,
    Ammunition = 1,
    HitPoints = 2
};

CUnitMember* FirstMember(const CUnitCommander& stack)
{
    return stack.GetMembers().empty() ? nullptr : stack.GetMembers().front();
}

// Asks the first member only; a skill held by another member is not noticed. An empty stack gives
// null.
CSpecialSkill* FindSkill(const CUnitCommander& stack, const char* name)
{
    const CUnitMember* member = FirstMember(stack);
    return member != nullptr ? member->FindSkill(name) : nullptr;
}

// An unlimited supply counts as one that is left.
bool HasSupplyLeft(CSpecialSkill* skill)
{
    // The cast gives null both for a missing skill and for one that is not a refill, so either
    // counts as no supply.
    const auto* refill = dynamic_cast<const CSpecialSkillRefill*>(skill);
    return refill != nullptr &&
           (refill->GetSupplyLeft() > 0 || refill->GetSupplyLeft() == CSpecialSkillRefill::Infinite);
}

void Erase(std::map<int, CUnitCommander*>& map, const CUnitCommander* stack)
{
    if (stack != nullptr) {
        map.erase(stack->GetId());
    }
}

} // namespace

// Rebuilds the stack lists and maps from the world. m_assignments is not cleared, because an
// assignment can run over several turns.
void CQSAIPlayer::PrepareTurn()
{
    const CGameWorld* world = CGameWorld::GetInstance();
    static const int shipType = Prototypes::GetUnitTypeId("ship");
    m_enemyStacks.clear();
    std::vector<CUnitCommander*> all;
    AI::GetStacks(this, m_ownStacks);
    AI::GetStacks(nullptr, all);
    for (CUnitCommander* stack : all) {
        if (stack->GetOwner() != this) {
            m_enemyStacks.push_back(stack);
        }
    }
    // Only attackers that still pursue this enemy count (ids once pruned
    // only on death soon filled every list).
    for (auto entry = m_attackersPerEnemy.begin(); entry != m_attackersPerEnemy.end();) {
        const CGameObject* enemy = world != nullptr ? world->FindObject(entry->first) : nullptr;
        if (enemy == nullptr || enemy->IsRemoved()) {
            entry = m_attackersPerEnemy.erase(entry);
            continue;
        }
        std::vector<int>& ids = entry->second;
        std::set<int> seen;
        for (std::size_t i = 0; i < ids.size();) {
            // The world cannot be null here, since the enemy was found through it.
            const CGameObject* own = world->FindObject(ids[i]);
            const auto assignment = m_assignments.find(ids[i]);
            const bool pursuing = own != nullptr && !own->IsRemoved() && assignment != m_assignments.end() &&
                                  assignment->second.target == entry->first;
            // Drops stacks that no longer pursue this enemy, and duplicates. The last id fills the
            // gap and i stays put to test it: with 7 no longer pursuing, {7, 9, 7} becomes {7, 9}
            // and then {9}.
            if (!pursuing || !seen.insert(ids[i]).second) {
                ids[i] = ids.back();
                ids.pop_back();
                continue;
            }
            ++i;
        }
        ++entry;
    }
    for (int kind = 0; kind < 3; ++kind) {
        m_vehicles[kind].clear();
        m_buildings[kind].clear();
    }
    m_capturers.clear();
    m_cityTargets.clear();
    m_freeStacks.clear();
    for (CUnitCommander* stack : m_ownStacks) {
        for (int kind = 0; kind < 3; ++kind) {
            // A vehicle is listed only while it has supply left, whereas a building needs no more
            // than the skill. One stack can appear under several kinds.
            if (HasSupplyLeft(FindSkill(*stack, VehicleSkills[kind]))) {
                m_vehicles[kind][stack->GetId()] = stack;
            }
            if (FindSkill(*stack, BuildingSkills[kind]) != nullptr) {
                m_buildings[kind][stack->GetId()] = stack;
            }
        }
        if (FindSkill(*stack, "capture_container") != nullptr) {
            m_capturers[stack->GetId()] = stack;
        }
    }
    m_ownContainers.clear();
    m_enemyContainers.clear();
    m_ownBuyingPlaces.clear();
    m_enemyBuyingPlaces.clear();
    for (CUnitCommander* stack : all) {
        const Prototypes::CPrototypeUnit* prototype = stack->GetPrototype();
        // Keeps containers that cannot move. Ships are left out by type, so one with no move
        // points is not taken for a building.
        if (prototype->GetContainerRules() == nullptr || stack->GetMovePoints() != 0.0f ||
            prototype->GetUnitType() == shipType) {
            continue;
        }
        // Places without an owner also count as enemy ones, as any owner other than this player
        // does.
        const bool own = stack->GetOwner() == this;
        const bool buying = world->IsBuyingPlace(prototype->GetName());
        auto& places =
            own ? (buying ? m_ownBuyingPlaces : m_ownContainers) : (buying ? m_enemyBuyingPlaces : m_enemyContainers);
        places[stack->GetId()] = stack;
    }
}

// Handles one stack per call. Capturers wait for the next phase, and stacks that already have an
// assignment are left to it.
void CQSAIPlayer::HandleOwnStacks()
{
    if (m_ownStackIndex >= m_ownStacks.size()) {
        m_capturerCursor = m_capturers.begin();
        m_phase = AssigningCapturers;
        return;
    }
    CUnitCommander* stack = m_ownStacks[m_ownStackIndex++];
    if (!stack->IsRemoved() && m_capturers.count(stack->GetId()) == 0 && m_assignments.count(stack->GetId()) == 0) {
        HandleUnit(stack);
    }
}

void CQSAIPlayer::HandleUnit(CUnitCommander* stack)
{
    // Must come first: Refuel takes an empty list of reachable tiles as a sign that the stack is
    // stuck.
    stack->RefreshReachableTiles();
    AssignProtector(stack);
    bool handled = false;
    // A supply method can return true with handled still false, meaning that the supplier comes to
    // the stack. The stack then remains free to act, so only handled ends its turn here.
    if ((Refuel(stack, handled) && handled) || (Repair(stack, handled) && handled) ||
        (Rearm(stack, handled) && handled)) {
        return;
    }
    if (Move(stack) || UseSkill(stack, true, false) || Attack(stack, true, false)) {
        return;
    }
    // Without range a stack is no use as an attacker, so it is only counted as idle.
    if (stack->GetPrototype()->GetRange() > 0.0f) {
        AddFreeStack(stack);
    } else {
        ++m_counters.idleStacks;
    }
}

// Returns the distance to the nearest match, or INT_MAX with found set to null. Suppliers that
// already have an assignment are skipped. With equal distances the lowest id wins, since the map
// is ordered by id and only a smaller distance replaces the best.
int CQSAIPlayer::FindNearestSupplier(CUnitCommander* stack, const std::map<int, CUnitCommander*>& suppliers,
                                     CUnitCommander*& found, bool mustLoad, const char* skillName) const
{
    found = nullptr;
    int best = INT_MAX;
    for (const auto& [id, candidate] : suppliers) {
        if (candidate->IsRemoved() || candidate == stack || m_assignments.count(id) != 0) {
            continue;
        }
        // Needed when the stack has to go inside the supplier: a full or unsuitable container
        // would be a wasted trip.
        if (mustLoad) {
            const CUnitMember* member = FirstMember(*candidate);
            if (member == nullptr || member->GetContainer() == nullptr || !member->GetContainer()->CanLoad(*stack)) {
                continue;
            }
        }
        if (skillName != nullptr) {
            const auto* skill = CSpecialSkillBase::From(FindSkill(*candidate, skillName));
            if (skill == nullptr || !skill->CanBeActivatedBy(stack->GetPrototype()->GetUnitType())) {
                continue;
            }
        }
        const int d = ViewDistance(*stack, *candidate);
        if (d < best) {
            best = d;
            found = candidate;
        }
    }
    return best;
}

// If the stack is a container being captured, sends the nearest own capturer to a tile beside it.
// The capturer leaves m_capturers so that it gets no second task.
bool CQSAIPlayer::AssignProtector(CUnitCommander* stack)
{
    const CUnitMember* member = FirstMember(*stack);
    if (stack->GetPrototype()->GetContainerRules() == nullptr || member == nullptr ||
        member->GetContainer() == nullptr || member->GetContainer()->GetCapturer() == nullptr) {
        return false;
    }
    CUnitCommander* capturer = nullptr;
    FindNearestSupplier(stack, m_capturers, capturer, false, nullptr);
    if (capturer == nullptr) {
        return false;
    }
    Erase(m_capturers, capturer);
    Assign(capturer, stack->GetId(), 1);
    return true;
}

bool CQSAIPlayer::Refuel(CUnitCommander* stack, bool& handled)
{
    handled = false;
    // Applies only to a stack that could move but has nowhere to go; one with a reachable tile
    // left is not refuelled.
    if (!stack->GetReachableTiles().empty() || !(stack->GetMovePoints() > 0.0f)) {
        return false;
    }
    const Prototypes::CPrototypeUnit* prototype = stack->GetPrototype();
    // Nearly empty: the vehicle must come to the stack, so handled stays false. Without a vehicle
    // the method gives up and does not look for a building.
    if (stack->GetFuel() < 5 && prototype->GetFuel() > 0) {
        CUnitCommander* vehicle = nullptr;
        FindNearestSupplier(stack, m_vehicles[Fuel], vehicle, false, VehicleSkills[Fuel]);
        if (vehicle == nullptr) {
            return false;
        }
        Erase(m_vehicles[Fuel], vehicle);
        Assign(vehicle, stack->GetId(), 1);
        return true;
    }
    // Units that are lost when out of fuel turn back at a third of their capacity: at 60, from 20
    // downwards.
    if (!prototype->HasDestructionCondition(Prototypes::CPrototypeUnit::ConditionOutOfFuel) ||
        stack->GetFuel() > prototype->GetFuel() / 3) {
        return false;
    }
    CUnitCommander* building = nullptr;
    const int d = FindNearestSupplier(stack, m_buildings[Fuel], building, true, BuildingSkills[Fuel]);
    // The building must lie within the fuel left: 12 allows a distance of 12, not 13.
    if (building == nullptr || d > stack->GetFuel()) {
        return false;
    }
    handled = true;
    // Radius 0 means the building's own tile, so the stack goes in.
    Assign(stack, building->GetId(), 0);
    return true;
}

// Concerns only prototypes whose stacks hold a single member.
bool CQSAIPlayer::Repair(CUnitCommander* stack, bool& handled)
{
    const Prototypes::CPrototypeUnit* prototype = stack->GetPrototype();
    if (prototype->GetMaxStackSize() > 1) {
        return false;
    }
    handled = false;
    const float full = static_cast<float>(stack->GetMembers().size()) * static_cast<float>(prototype->GetHitPoints());
    // Below 40 percent of full hit points: 39 of 100 asks for repair, 40 does not. The negated
    // form also returns for an empty stack, where 0 / 0 is NaN.
    if (!(static_cast<float>(stack->GetTotalHitPoints()) / full < 0.4f)) {
        return false;
    }
    return MeetNearestSupplier(stack, HitPoints, false, false, handled);
}

// One weapon without ammunition in one member is enough. Unlike for repair, the vehicle must be
// able to load the stack, and the stack will walk any distance.
bool CQSAIPlayer::Rearm(CUnitCommander* stack, bool& handled)
{
    handled = false;
    bool empty = false;
    for (const CUnitMember* member : stack->GetMembers()) {
        for (const auto& weapon : member->GetWeapons()) {
            empty = empty || (weapon != nullptr && weapon->GetAmmunition() == 0);
        }
    }
    if (!empty) {
        return false;
    }
    return MeetNearestSupplier(stack, Ammunition, true, true, handled);
}

// Decides who travels. handled becomes true only if the stack itself has to go; callers set it to
// false beforehand.
bool CQSAIPlayer::MeetNearestSupplier(CUnitCommander* stack, int kind, bool vehicleMustLoad, bool walkAnyDistance,
                                      bool& handled)
{
    CUnitCommander* building = nullptr;
    CUnitCommander* vehicle = nullptr;
    const int dB = FindNearestSupplier(stack, m_buildings[kind], building, true, BuildingSkills[kind]);
    const int dV = FindNearestSupplier(stack, m_vehicles[kind], vehicle, vehicleMustLoad, VehicleSkills[kind]);
    // A tie goes to the vehicle. If neither exists both distances are INT_MAX, the vehicle is
    // chosen and the null test below ends the search.
    const bool toBuilding = dB < dV;
    CUnitCommander* supplier = toBuilding ? building : vehicle;
    const int d = toBuilding ? dB : dV;
    if (supplier == nullptr) {
        return false;
    }
    // The supplier comes if it can cover the distance with its move points. The test for more than
    // 0 keeps a building from being sent, even at distance 0.
    if (supplier->GetMovePoints() >= static_cast<float>(d) && supplier->GetMovePoints() > 0.0f) {
        Assign(supplier, stack->GetId(), 1);
    } else if (walkAnyDistance || 2.0f * stack->GetMovePoints() >= static_cast<float>(d)) {
        handled = true;
        Assign(stack, supplier->GetId(), toBuilding ? 0 : 1);
    } else {
        return false;
    }
    // A vehicle serves one stack at a time, while a building stays available to others.
    if (!toBuilding) {
        Erase(m_vehicles[kind], supplier);
    }
    return true;
}

} // namespace Korvath::Game
