/*
 * Hands out fuel, ammunition or hit points to own stacks from a limited or infinite supply. A
 * target comes in through a marked tile or, for automatic skills, by boarding the carrier, which
 * OnGameEvent passes to OnBoarding. Activate then holds the targets still, and at an owner
 * player's turn begin Refill serves them, drawing the amounts through Give so that the supply is
 * charged in one place. Building skills also restore the supply of vehicles that carry the vehicle
 * skill of the same kind.
 */
#include "game/skills/CSpecialSkillRefill.h"

#include "engine/archive/CArchive.h"
#include "engine/localization/CLocalizationManager.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/CWeapon.h"
#include "game/units/IUnitView.h"
#include "game/world/CGridTile.h"
#include "game/world/SGameEvent.h"

#include <array>

namespace Korvath::Game {

namespace {

struct SKindNames {
    const char* word;     // in the skill names
    const char* building; // the skill that also restores vehicles
    const char* vehicle;  // the vehicles' skill of the kind
    const wchar_t* tooltip;
};

// Indexed by the kind number, so the order of the rows must match the values that KindOf returns
// and the switches test.
constexpr std::array<SKindNames, 3> Kinds{{
    {"fuel", "refill_fuel_building", "refill_fuel_vehicle", L"ID_TOOLTIPTEXT_REFILLFUEL"},
    {"ammunition", "refill_ammunition_building", "refill_ammunition_vehicle", L"ID_TOOLTIPTEXT_REFILLAMMUNITION"},
    {"hitpoints", "refill_hitpoints_building", "refill_hitpoints_vehicle", L"ID_TOOLTIPTEXT_REFILLHITPOINTS"},
}};

CSpecialSkillRefill* VehicleSkill(const CUnitMember& member, int kind)
{
    return dynamic_cast<CSpecialSkillRefill*>(member.FindSkill(Kinds[kind].vehicle));
}

bool NeedsAmmunition(const CUnitMember& member)
{
    const auto& capacity = member.GetPrototype()->GetAmmunition();
    // Bounded by the shorter list: a weapon without a capacity entry is not looked at.
    for (std::size_t slot = 0; slot < member.GetWeapons().size() && slot < capacity.size(); ++slot) {
        if (capacity[slot] - member.GetWeapons()[slot]->GetAmmunition() > 0) {
            return true;
        }
    }
    for (const auto& skill : member.GetSkills()) {
        const CWeapon* weapon = skill->GetWeapon();
        // Weapons that belong to skills are measured against a fixed amount, not against the
        // prototype's capacity list.
        if (weapon != nullptr && weapon->GetAmmunition() < CSpecialSkillRefill::SkillWeaponAmmunition) {
            return true;
        }
    }
    return false;
}

} // namespace

// Takes the first kind whose word occurs in the name: "refill_ammunition_vehicle" gives row 1. A
// name with none of the words counts as fuel.
int CSpecialSkillRefill::KindOf(const std::string& name)
{
    for (int kind = 0; kind < static_cast<int>(Kinds.size()); ++kind) {
        if (name.find(Kinds[kind].word) != std::string::npos) {
            return kind;
        }
    }
    return Fuel;
}

CSpecialSkillRefill::CSpecialSkillRefill(const std::string& name, CUnitMember* owner)
    : CSpecialSkillBase(name, owner)
    , m_kind(KindOf(name))
    , m_maxSupply(Definition().refillAmount)
    , m_supplyLeft(Definition().refillAmount)
{}

bool CSpecialSkillRefill::IsBuilding() const
{
    return GetName() == Kinds[m_kind].building;
}

bool CSpecialSkillRefill::CanActivate() const
{
    // A used-up supply waits for a building, whatever the cooldown says.
    return HasSupply() && CSpecialSkillBase::CanActivate();
}

bool CSpecialSkillRefill::NeedsRefill(const CUnitCommander& stack) const
{
    // One member short of its full value is enough. Fuel is kept for the whole stack, the other
    // two kinds per member.
    switch (m_kind) {
    case Fuel: return stack.GetPrototype()->GetFuel() - stack.GetFuel() > 0;
    case Ammunition:
        for (const CUnitMember* member : stack.GetMembers()) {
            if (NeedsAmmunition(*member)) {
                return true;
            }
        }
        return false;
    default:
        for (const CUnitMember* member : stack.GetMembers()) {
            if (member->GetHitPoints() < stack.GetPrototype()->GetHitPoints()) {
                return true;
            }
        }
        return false;
    }
}

bool CSpecialSkillRefill::NeedsSupply(const CUnitCommander& stack) const
{
    // The first member decides whether the stack counts as a supply vehicle; after that, one
    // member with a partly used supply is enough.
    if (!IsBuilding() || stack.GetMembers().empty() || VehicleSkill(*stack.GetMembers().front(), m_kind) == nullptr) {
        return false;
    }
    for (const CUnitMember* member : stack.GetMembers()) {
        const CSpecialSkillRefill* vehicle = VehicleSkill(*member, m_kind);
        if (vehicle != nullptr && vehicle->GetSupplyLeft() < vehicle->GetMaxSupply()) {
            return true;
        }
    }
    return false;
}

bool CSpecialSkillRefill::IsValidTarget(CGridTile* tile, CUnitCommander* stack) const
{
    const CUnitCommander* target = tile != nullptr ? tile->GetUnit() : stack;
    // A vehicle that lacks nothing itself still qualifies at a building if its own supply is
    // short.
    return target != nullptr && (NeedsRefill(*target) || NeedsSupply(*target));
}

void CSpecialSkillRefill::UpdateTargetTiles()
{
    // Automatic skills get no markers, since boarding picks their targets.
    if (GetCooldownLeft() > 0 || GetActivationType() == SSkillDefinition::Automatic || !HasSupply()) {
        return;
    }
    for (CGridTile* tile : TilesInRange()) {
        const CUnitCommander* stack = tile->GetUnit();
        if (stack != nullptr && IsVisibleToOwner(tile) && stack->GetOwner() == GetOwnerPlayer() &&
            !IsTarget(tile, stack) && CanBeActivatedBy(stack->GetPrototype()->GetUnitType()) && NeedsRefill(*stack)) {
            TargetTiles().push_back(tile);
        }
    }
}

void CSpecialSkillRefill::Activate(CGridTile* tile, CUnitCommander* stack)
{
    if (!Start(tile, stack)) {
        return;
    }
    // Served stacks wait, unable to move or fire, until the refill comes.
    for (STarget& target : Targets()) {
        if (target.stack != nullptr) {
            target.stack->SetMovePoints(0.0f);
            for (CUnitMember* member : target.stack->GetMembers()) {
                member->SetMayAttack(false);
                member->SetMayReturnFire(false);
            }
            target.stack->RefreshReachableTiles();
        }
        target.takenEffect = false;
    }
    if (CUnitCommander* owner = GetOwnerStack()) {
        owner->SetMovePoints(0.0f);
    }
}

void CSpecialSkillRefill::OnBoarding(const SContainerEnterEvent& event)
{
    // Only own stacks boarding this member's hold; an enemy saboteur that
    // boards to capture it is no customer.
    const CUnitCommander* carrier = event.carrier;
    if (carrier == nullptr || carrier->GetMembers().empty() || carrier->GetMembers().front() != GetOwner() ||
        event.stack == nullptr || event.stack->GetOwner() != GetOwnerPlayer()) {
        return;
    }
    if (CanActivate() && IsValidTarget(nullptr, event.stack)) {
        Activate(nullptr, event.stack);
    }
}

bool CSpecialSkillRefill::OnGameEvent(SGameEvent* event)
{
    const bool counted = CSpecialSkillBase::OnGameEvent(event);
    if (GetActivationType() == SSkillDefinition::Automatic && event->type == SContainerEnterEvent::TypeId) {
        OnBoarding(*static_cast<const SContainerEnterEvent*>(event));
        return true;
    }
    // Serves at multiples of the needed rounds: with 2 needed, counts of 2 and 4 refill, 1 and 3
    // do not.
    if (IsActive() && IsOwnerTurnBegin(event) && GetRoundsActiveSoFar() % GetRoundsNeededToTakeEffect() == 0) {
        for (STarget& target : Targets()) {
            if (target.stack != nullptr) {
                Refill(*target.stack);
            }
            target.takenEffect = true;
        }
        return true;
    }
    return counted;
}

// Grants the smaller of need and supply and charges it: with 20 left, a need of 30 yields 20 and
// leaves 0, while a need of 15 yields 15 and leaves 5. A need of 0 or less yields 0, so a value
// above its maximum is not lowered. An infinite supply grants the whole need and keeps its number.
int CSpecialSkillRefill::Give(int need)
{
    if (need <= 0) {
        return 0;
    }
    if (IsInfinite()) {
        return need;
    }
    const int share = m_supplyLeft >= need ? need : m_supplyLeft;
    m_supplyLeft -= share;
    return share;
}

void CSpecialSkillRefill::Refill(CUnitCommander& stack)
{
    switch (m_kind) {
    case Fuel: stack.SetFuel(stack.GetFuel() + Give(stack.GetPrototype()->GetFuel() - stack.GetFuel())); break;
    case Ammunition: RefillAmmunition(stack); break;
    default:
        // Members are served in list order until the supply runs out: with 5 left and two members
        // missing 4 each, the first gets 4 and the second 1.
        for (CUnitMember* member : stack.GetMembers()) {
            if (!IsInfinite() && m_supplyLeft <= 0) {
                break;
            }
            member->SetHitPoints(member->GetHitPoints() +
                                 Give(stack.GetPrototype()->GetHitPoints() - member->GetHitPoints()));
        }
        stack.GetView()->SetHitTime(0);
        break;
    }
    // Draws nothing through Give, so vehicles are restored even when the refill has just emptied
    // this supply.
    RestoreVehicles(stack);
}

void CSpecialSkillRefill::RefillAmmunition(CUnitCommander& stack)
{
    const auto& capacity = stack.GetPrototype()->GetAmmunition();
    const auto exhausted = [this] { return !IsInfinite() && m_supplyLeft < 1; };
    for (CUnitMember* member : stack.GetMembers()) {
        // Each member gets its own weapons filled, then its skills' weapons, before the next
        // member's turn. When the supply runs out, the rest go without.
        for (std::size_t slot = 0; slot < member->GetWeapons().size() && slot < capacity.size(); ++slot) {
            if (exhausted()) {
                return;
            }
            CWeapon& weapon = *member->GetWeapons()[slot];
            weapon.SetAmmunition(weapon.GetAmmunition() + Give(capacity[slot] - weapon.GetAmmunition()));
        }
        for (const auto& skill : member->GetSkills()) {
            if (exhausted()) {
                return;
            }
            if (CWeapon* weapon = skill->GetWeapon()) {
                weapon->SetAmmunition(weapon->GetAmmunition() + Give(SkillWeaponAmmunition - weapon->GetAmmunition()));
            }
        }
    }
}

void CSpecialSkillRefill::RestoreVehicles(CUnitCommander& stack) const
{
    if (!NeedsSupply(stack)) {
        return;
    }
    for (const CUnitMember* member : stack.GetMembers()) {
        if (CSpecialSkillRefill* vehicle = VehicleSkill(*member, m_kind)) {
            vehicle->RestoreSupply();
        }
    }
}

std::string CSpecialSkillRefill::GetTooltip()
{
    const auto& texts = Localization::CLocalizationManager::GetInstance();
    std::string text = texts.GetText(Kinds[m_kind].tooltip) + ": ";
    if (IsInfinite()) {
        text += texts.GetText(L"ID_TOOLTIPTEXT_INFINITE");
    } else {
        text += std::to_string(m_supplyLeft) + "/" + std::to_string(m_maxSupply);
    }
    // Stored as well as returned. A limited supply reads like 3/10, what is left before the
    // maximum.
    SetTooltip(text);
    return text;
}

void CSpecialSkillRefill::Serialize(CArchive& archive)
{
    CSpecialSkillBase::Serialize(archive);
    // The kind is worked out from the name in the constructor, so it is not saved.
    archive.SerializeInt(m_maxSupply);
    archive.SerializeInt(m_supplyLeft);
}

} // namespace Korvath::Game
