// The unit stack in combat: attack targets, the attack start and the
// exchange of shots with its presentation scheduled at ticks.
#include "game/units/CUnitCommander.h"

#include "engine/localization/CLocalizationManager.h"
#include "engine/os/Ticks.h"
#include "engine/rendering/math/CColor.h"
#include "engine/rendering/math/CVector3.h"
#include "game/prototypes/CPrototypeCity.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/prototypes/CPrototypeWeapon.h"
#include "game/units/CCombatExchange.h"
#include "game/units/CUnitMember.h"
#include "game/units/CWeapon.h"
#include "game/units/IUnitView.h"
#include "game/units/RuleRound.h"
#include "game/units/UnitEvents.h"
#include "game/units/movement/HexRing.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"

#include <algorithm>

namespace Korvath::Game {

namespace {
// ComputeAttackTargets compares this with what GetVisibility returns for the owner; a stack on a
// tile with another value never becomes a target.
constexpr int Visible = 2;

// Null means no city, either because the index is 0 or less or because the database has no mapping
// for it. Callers then leave the city factor at 1.
const Prototypes::CPrototypeCity* CityTypeOf(const CGridTile* tile)
{
    if (tile == nullptr || tile->GetCityIndex() <= 0) {
        return nullptr;
    }
    const auto* city = Prototypes::CPrototypeDatabase::GetInstance()->GetCityMapping(tile->GetCityIndex());
    return city != nullptr ? city->type : nullptr;
}
} // namespace

// The terrain is that of the map tile, so a carried stack uses the tile of its outermost carrier.
// A missing tile or terrain, or a slot outside the weapon list, gives the neutral 1.
float CUnitCommander::GetRangeModifier(int slot) const
{
    const CGridTile* tile = GetMapTile();
    const auto& weapons = m_prototype->GetWeapons();
    if (tile == nullptr || tile->GetTerrain() == nullptr || slot < 0 || slot >= static_cast<int>(weapons.size())) {
        return 1.0f;
    }
    return tile->GetTerrain()->GetWeaponModifiers(weapons[slot]->GetWeaponType()).rangeModifier;
}

// Multiplies the prototype's factor for the slot by the terrain's factor, then lets the event
// query adjust the product: 1.5 on terrain with 0.8 enters the query as 1.2. A slot without a
// multiplicator enters as 1, without the terrain factor. The member may be null, as the forecast
// passes it.
float CUnitCommander::GetWeaponInaccuracy(int slot, CUnitMember* member)
{
    float value = 1.0f;
    const auto& weapons = m_prototype->GetWeapons();
    const auto& multiplicators = m_prototype->GetInaccuracyMultiplicators();
    if (slot >= 0 && slot < static_cast<int>(weapons.size()) && slot < static_cast<int>(multiplicators.size())) {
        value = multiplicators[slot];
        const CGridTile* tile = GetMapTile();
        if (tile != nullptr && tile->GetTerrain() != nullptr) {
            value *= tile->GetTerrain()->GetWeaponModifiers(weapons[slot]->GetWeaponType()).inaccuracyModifier;
        }
    }
    return UnitEvents::QueryWeaponInaccuracy(value, member);
}

// City and terrain factors multiply, so 0.5 in the city and 0.8 from the terrain enter the event
// query as 0.4. Without either, the query starts from 1.
float CUnitCommander::GetSizeFactor()
{
    const CGridTile* tile = GetMapTile();
    const int unitType = m_prototype->GetUnitType();
    float value = 1.0f;
    if (const auto* city = CityTypeOf(tile)) {
        value = city->GetProtection(unitType).sizeModifier;
    }
    if (tile != nullptr && tile->GetTerrain() != nullptr) {
        value *= tile->GetTerrain()->GetSizeModifier(unitType);
    }
    return UnitEvents::QueryUnitSize(value, this);
}

float CUnitCommander::GetDamageTakenFactor() const
{
    const auto* city = CityTypeOf(GetMapTile());
    return city != nullptr ? city->GetProtection(m_prototype->GetUnitType()).damageModifier : 1.0f;
}

// Builds one record per weapon slot and enemy stack in range, ordered by slot, so an enemy within
// reach of two slots appears twice. Callers that take the first match therefore get the lowest
// usable slot. The list ends up empty for a stack in a container or without a level grid. A null
// origin means the stack's own map tile.
void CUnitCommander::ComputeAttackTargets(std::vector<SAttackTarget>& out, bool returnFire, float minRangeFactor,
                                          float maxRangeFactor, CGridTile* origin) const
{
    out.clear();
    if (origin == nullptr) {
        origin = GetMapTile();
    }
    if (m_container != nullptr || origin == nullptr || m_level == nullptr || m_level->GetGrid() == nullptr) {
        return;
    }
    const auto& weapons = m_prototype->GetWeapons();
    for (int slot = 0; slot < static_cast<int>(weapons.size()); ++slot) {
        SAttackTarget ready;
        ready.weaponSlot = slot;
        for (CUnitMember* member : m_members) {
            CWeapon* weapon = member->GetWeapon(slot);
            const bool may = returnFire ? member->MayReturnFire() : member->MayAttack();
            if (may && weapon != nullptr && weapon->IsReady()) {
                // Weapons and members are pushed in pairs, because MakeShots finds the member that
                // fires a weapon by the same index.
                ready.weapons.push_back(weapon);
                ready.members.push_back(member);
            }
        }
        if (ready.weapons.empty()) {
            continue;
        }
        const Prototypes::CPrototypeWeapon& weapon = *weapons[slot];
        const float modifier = GetRangeModifier(slot);
        // The modifier is capped at 1 for the minimum only, so terrain can shorten the dead zone
        // but never widen it. With ranges 2 to 4 and both factors at 1, a modifier of 1.5 gives 2
        // to 6, and 0.5 gives 1 to 2.
        const int minimum =
            RuleRound(static_cast<float>(weapon.GetMinRange()) * std::min(modifier, 1.0f) * minRangeFactor);
        const int maximum = RuleRound(static_cast<float>(weapon.GetMaxRange()) * modifier * maxRangeFactor);
        ForEachTileInRing(*m_level->GetGrid(), origin->GetColumn(), origin->GetRow(), minimum, maximum,
                          [&](CGridTile* tile) {
                              CUnitCommander* target = tile->GetUnit();
                              if (target == nullptr || tile->GetVisibility(m_owner) != Visible || target->m_hidden ||
                                  target->m_owner == m_owner || !weapon.CanAttack(target->m_prototype->GetUnitType())) {
                                  return;
                              }
                              // Each target gets its own copy of the ready weapons and members, so
                              // the template can serve the next tile of the ring.
                              SAttackTarget& record = out.emplace_back(ready);
                              record.target = target;
                          });
    }
}

// Refills the cached list, which invalidates pointers and references to its earlier records. While
// weapons are blocked the list is emptied, so no old targets remain and the stack gives no answer
// in StartAttack.
void CUnitCommander::RefreshAttackTargets(bool returnFire, CGridTile* origin)
{
    if (m_weaponsBlocked > 0) {
        m_attackTargets.clear();
        return;
    }
    ComputeAttackTargets(m_attackTargets, returnFire, 1.0f, 1.0f, origin);
}

// Needs a target and a view, since both are used unchecked. Only the fire effect receives the
// tick; the facing uses the positions at the time of the call.
void CUnitCommander::OpenFire(CUnitCommander* target, const Prototypes::CPrototypeWeapon* weapon, std::uint32_t tick)
{
    const CVector3 from = GetPosition();
    const CVector3 to = target->GetPosition();
    FaceTowards(from.x, from.y, to.x, to.y);
    m_view->AddFireEffect(weapon, tick);
    UnitEvents::PostOpenFire(this, target);
}

void CUnitCommander::MakeShots(const SAttackTarget& record, CUnitCommander& target, bool returning, bool reaction,
                               std::uint32_t startTick, std::vector<SShot>& shots)
{
    const int armor = target.m_prototype->GetArmorType();
    for (std::size_t k = 0; k < record.weapons.size(); ++k) {
        // A record may hold more weapons than members. The surplus weapons still fire, but with a
        // null member, and nobody's attack or answer is spent for them.
        CUnitMember* member = k < record.members.size() ? record.members[k] : nullptr;
        SShot shot = record.weapons[k]->CreateShot(armor);
        // A negative slot stands for no weapon slot of the prototype, so the shot keeps the
        // neutral factor and the event query is skipped.
        shot.inaccuracyFactor = record.weaponSlot < 0 ? 1.0f : GetWeaponInaccuracy(record.weaponSlot, member);
        shot.time = startTick;
        shots.push_back(shot);
        if (member == nullptr) {
            continue;
        }
        // The attacker spends its attack, the defender its answer; a
        // reaction swaps the two.
        if (returning != reaction) {
            // Reached by the answer in a normal attack and by the opening shots of a reaction.
            // When both flags are equal, the other branch spends the attack instead.
            member->SetMayReturnFire(false);
        } else {
            member->SetMayAttack(false);
        }
    }
}

// Prepares the shots of both sides before the exchange runs, so the answer is drawn from the
// target's weapons as they were before this attack. A null target or the stack itself is ignored
// before anything changes.
void CUnitCommander::StartAttack(const SAttackTarget& record, bool reaction, std::uint32_t startTick)
{
    CUnitCommander* target = record.target;
    if (target == nullptr || target == this) {
        return;
    }
    ClearActions();
    // Uncovering has to come before the target's list is refreshed: ComputeAttackTargets skips
    // hidden stacks, so an attacker still hidden would get no answer.
    if (m_hidden) {
        SetHidden(false);
    }
    if (target->m_hidden) {
        target->SetHidden(false);
    }
    std::vector<SShot> attackerShots;
    MakeShots(record, *target, false, reaction, startTick, attackerShots);

    std::vector<SShot> targetShots;
    // Rebuilt with return-fire rights and from the target's own tile. If this stack is out of its
    // range or no weapon may answer, targetShots stays empty.
    target->RefreshAttackTargets(true, nullptr);
    for (const SAttackTarget& answer : target->m_attackTargets) {
        if (answer.target == this) {
            // The copy keeps the record valid even if the target's list is refilled while the
            // shots are made. The loop ends right after, so just one slot answers.
            const SAttackTarget copy = answer;
            target->MakeShots(copy, *this, true, reaction, startTick, targetShots);
            break;
        }
    }
    if (CGameWorld* world = CGameWorld::GetInstance()) {
        // Logged before the exchange, so the member counts are those at the start of the fight.
        SFightLogEntry entry;
        entry.attackerId = GetId();
        entry.attacker = m_prototype;
        entry.target = target->m_prototype;
        entry.attackerMembers = static_cast<int>(m_members.size());
        entry.targetMembers = static_cast<int>(target->m_members.size());
        world->GetFightLog().push_back(entry);
    }
    // The target goes first only with strictly higher initiative and a non-empty refreshed list: 4
    // against 5 puts it first, 5 against 5 keeps the attacker first. The shot lists swap along
    // with the stacks.
    if (!target->m_attackTargets.empty() && m_prototype->GetInitiative() < target->m_prototype->GetInitiative()) {
        ResolveCombat(target, this, targetShots, attackerShots, reaction);
    } else {
        ResolveCombat(this, target, attackerShots, targetShots, reaction);
    }
}

// Called on the attacker in either order, so the exchange still learns who attacked when the
// target is passed as first.
void CUnitCommander::ResolveCombat(CUnitCommander* first, CUnitCommander* second, std::vector<SShot>& firstShots,
                                   std::vector<SShot>& secondShots, bool reaction)
{
    CCombatExchange exchange(*this, *first, *second, firstShots, secondShots, reaction);
    exchange.Run();
}

} // namespace Korvath::Game
