/*
 * Builds a unit from its prototype and carries it through damage, removal and saving. The
 * constructor gives it a stack, weapons, an optional hold and its skills, and the prototype fixes
 * how many of each there are. Damage enters at TakeDamage, reaches passengers through
 * ApplyCollateralDamage, which calls TakeDamage on each of them, and ends in Remove once the hit
 * points are used up. Remove detaches the member from its stack and its parts before it announces
 * the loss.
 */
#include "game/units/CUnitMember.h"

#include "engine/archive/CArchive.h"
#include "engine/os/Random.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CContainer.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CWeapon.h"
#include "game/units/RuleRound.h"
#include "game/units/UnitEvents.h"
#include "game/world/CEventManager.h"

#include <algorithm>

namespace Korvath::Game {

CUnitMember::CUnitMember(const Prototypes::CPrototypeUnit* prototype, CPlayer* owner)
    : CGameObject(TypeUnitMember)
    , m_prototype(prototype)
{
    // Owned by the game world like every game object; it removes itself
    // once its last member has left.
    auto* stack = new CUnitCommander(prototype, owner);
    // At this point the member still has 0 hit points and no weapons, hold or skills, so AddMember
    // must not rely on them.
    stack->AddMember(this);

    const auto& weapons = prototype->GetWeapons();
    const auto& ammunition = prototype->GetAmmunition();
    for (std::size_t slot = 0; slot < weapons.size(); ++slot) {
        auto weapon = std::make_unique<CWeapon>(weapons[slot]);
        // A slot without an ammunition entry starts at 0, and such a weapon is not ready until it
        // is given some.
        weapon->SetAmmunition(slot < ammunition.size() ? ammunition[slot] : 0);
        m_weapons.push_back(std::move(weapon));
    }
    m_hitPoints = prototype->GetHitPoints();
    if (const Prototypes::SContainerRules* rules = prototype->GetContainerRules()) {
        m_container = std::make_unique<CContainer>(rules, this);
    }
    for (const std::string& name : prototype->GetSpecialSkills()) {
        // A name that yields no skill is skipped, so an index into m_skills may differ from the
        // place in the prototype's list.
        if (auto skill = CSpecialSkill::CreateSkill(name, this)) {
            m_skills.push_back(std::move(skill));
        }
    }
}

// Defined here because the header only declares the types its unique_ptr members delete.
CUnitMember::~CUnitMember() = default;

void CUnitMember::OnRoundBegin()
{
    m_mayAttack = true;
    m_mayReturnFire = true;
}

void CUnitMember::OnTurnBegin()
{
    if (m_container != nullptr) {
        m_container->UpdateCapture();
    }
}

CWeapon* CUnitMember::GetWeapon(int slot) const
{
    return slot >= 0 && slot < static_cast<int>(m_weapons.size()) ? m_weapons[slot].get() : nullptr;
}

// With 10 hit points, damage 14 removes the member and returns 4, and damage 10 removes it and
// returns 0, so a result of 0 does not prove survival. A member already removed returns the whole
// damage.
int CUnitMember::TakeDamage(int damage)
{
    damage = UnitEvents::QueryMemberDamage(damage, this);
    // Runs before the carrier's own loss, since Remove empties the hold and the passengers could
    // no longer be hit.
    ApplyCollateralDamage(damage);
    // Negative damage never heals.
    damage = std::max(0, damage);
    if (IsRemoved()) {
        return damage;
    }
    if (damage >= m_hitPoints) {
        const int excess = damage - m_hitPoints;
        m_hitPoints = 0;
        Remove();
        return excess;
    }
    m_hitPoints -= damage;
    return 0;
}

// The damage is divided by the number of stacks, not of passengers, and every passenger takes the
// full share. Damage 20 over two stacks with multiplier 0.5 gives 5 to each member.
void CUnitMember::ApplyCollateralDamage(int damage)
{
    if (m_container == nullptr || m_container->GetStacks().empty()) {
        return;
    }
    const Prototypes::SContainerRules& rules = *m_container->GetRules();
    const float low = rules.minCollateralDamageMultiplier;
    // Multipliers of 0.25 and 0.5 give 25 steps, so the roll runs from 0.25 to 0.49. The minimum
    // of 1 keeps the modulo from dividing by zero when both are equal.
    const int spread = std::max(1, RuleRound((rules.maxCollateralDamageMultiplier - low) * 100.0f));
    const float multiplier = low + static_cast<float>(Os::Rand() % spread) / 100.0f;
    const float stacks = static_cast<float>(m_container->GetStacks().size());
    const int share = RuleRound(static_cast<float>(damage) / stacks * multiplier);

    // Collected first: a passenger that dies leaves its stack, and an empty
    // stack leaves the hold.
    std::vector<CUnitMember*> passengers;
    for (const CUnitCommander* stack : m_container->GetStacks()) {
        passengers.insert(passengers.end(), stack->GetMembers().begin(), stack->GetMembers().end());
    }
    for (CUnitMember* passenger : passengers) {
        passenger->TakeDamage(share);
    }
}

void CUnitMember::Remove()
{
    // A second call does nothing, so the destroyed event is posted once.
    if (IsRemoved()) {
        return;
    }
    // Taken before leaving the stack, because the event at the end still needs the owner.
    CPlayer* owner = m_stack != nullptr ? m_stack->GetOwner() : nullptr;
    if (m_stack != nullptr) {
        m_stack->RemoveMember(this);
    }
    if (m_container != nullptr) {
        m_container->RemoveAll();
    }
    for (auto& weapon : m_weapons) {
        weapon->Remove();
    }
    for (auto& skill : m_skills) {
        skill->Deactivate(true);
        // Deleted with the member; from now on it hears no event.
        if (CEventManager* events = CEventManager::GetInstance()) {
            events->RemoveListener(skill.get());
        }
    }
    CGameObject::Remove();
    UnitEvents::PostMemberDestroyed(m_prototype->GetName(), owner, this);
}

void CUnitMember::Serialize(CArchive& archive)
{
    // Must come before the stack reference is read, which overwrites m_stack; otherwise the
    // constructor's stack would keep listing this member.
    if (!archive.IsWriting() && m_stack != nullptr) {
        m_stack->RemoveMember(this);
        m_stack = nullptr;
    }
    CGameObject::Serialize(archive);
    archive.SerializeCommanderRef(m_stack);
    archive.SerializeInt(m_hitPoints);
    // Neither the hold's presence nor the number of weapons and skills is stored. Reading
    // therefore needs a member built from the same prototype as the one written.
    if (m_container != nullptr) {
        m_container->Serialize(archive);
    }
    for (auto& weapon : m_weapons) {
        weapon->Serialize(archive);
    }
    for (auto& skill : m_skills) {
        skill->Serialize(archive);
    }
    archive.SerializeBool(m_mayAttack);
    archive.SerializeBool(m_mayReturnFire);
}

CSpecialSkill* CUnitMember::FindSkill(const std::string& name) const
{
    for (const auto& skill : m_skills) {
        if (skill->GetName() == name) {
            return skill.get();
        }
    }
    return nullptr;
}

// Compares addresses, not names, so another member's skill of the same name gives -1.
int CUnitMember::GetSkillIndex(const CSpecialSkill* skill) const
{
    for (std::size_t i = 0; i < m_skills.size(); ++i) {
        if (m_skills[i].get() == skill) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

CSpecialSkill* CUnitMember::GetSelectedSkill() const
{
    for (const auto& skill : m_skills) {
        if (skill->IsAutoSelected()) {
            return skill.get();
        }
    }
    return nullptr;
}

} // namespace Korvath::Game
