/*
 * Gives a skill a weapon of its own and fires it through the owner stack's normal attack path. The
 * constructor builds the weapon from the skill definition, and the other methods treat a null
 * weapon as unusable. UpdateTargetTiles offers enemies in the terrain-adjusted range, and Activate
 * builds one attack record in which the members share the single weapon.
 */
#include "game/skills/CSpecialSkillWeapon.h"

#include "engine/os/Ticks.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/prototypes/CPrototypeWeapon.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CWeapon.h"
#include "game/world/CGridTile.h"

#include <algorithm>

namespace Korvath::Game {

CSpecialSkillWeapon::CSpecialSkillWeapon(const std::string& name, CUnitMember* owner)
    : CSpecialSkillBase(name, owner)
{
    const SSkillDefinition& definition = Definition();
    const auto* database = Prototypes::CPrototypeDatabase::GetInstance();
    if (!definition.hasWeapon || database == nullptr) {
        return;
    }
    const auto* prototype = database->GetPrototypeAs<Prototypes::CPrototypeWeapon>(definition.weaponName.c_str());
    if (prototype != nullptr) {
        m_weapon = std::make_unique<CWeapon>(prototype);
        m_weapon->SetAmmunition(definition.weaponAmmunition);
    }
}

// Defined here because unique_ptr needs the complete CWeapon type to delete it.
CSpecialSkillWeapon::~CSpecialSkillWeapon() = default;

bool CSpecialSkillWeapon::CanActivate() const
{
    const CUnitCommander* owner = GetOwnerStack();
    // One round per member is required: a stack of five cannot start with four rounds left.
    return m_weapon != nullptr && owner != nullptr && m_weapon->GetCooldown() <= 0 &&
           m_weapon->GetAmmunition() >= static_cast<int>(owner->GetMembers().size()) &&
           CSpecialSkillBase::CanActivate();
}

void CSpecialSkillWeapon::UpdateTargetTiles()
{
    const CUnitCommander* owner = GetOwnerStack();
    if (m_weapon == nullptr || owner == nullptr || m_weapon->GetCooldown() != 0 || m_weapon->GetAmmunition() <= 0) {
        return;
    }
    const Prototypes::CPrototypeWeapon& weapon = *m_weapon->GetPrototype();
    const CGridTile* origin = owner->GetMapTile();
    float factor = 1.0f;
    if (origin != nullptr && origin->GetTerrain() != nullptr) {
        factor = origin->GetTerrain()->GetWeaponModifiers(weapon.GetWeaponType()).rangeModifier;
    }
    // Terrain can shorten the minimum range but not lengthen it, while the maximum scales both
    // ways. With ranges 2 to 6, a factor of 0.5 gives 1 to 3 and a factor of 1.5 gives 2 to 9.
    const float minimum = static_cast<float>(weapon.GetMinRange()) * std::min(factor, 1.0f);
    const float maximum = static_cast<float>(weapon.GetMaxRange()) * factor;
    for (CGridTile* tile : TilesInRange(minimum, maximum)) {
        const CUnitCommander* stack = tile->GetUnit();
        if (IsEnemy(stack) && IsVisibleToOwner(tile) && weapon.CanAttack(stack->GetPrototype()->GetUnitType())) {
            TargetTiles().push_back(tile);
        }
    }
}

void CSpecialSkillWeapon::Activate(CGridTile* tile, CUnitCommander* stack)
{
    if (!Start(tile, stack)) {
        return;
    }
    Deactivate(false);
    SetAutoSelected(false);
    CUnitCommander* owner = GetOwnerStack();
    CUnitCommander* target = tile != nullptr ? tile->GetUnit() : stack;
    if (owner == nullptr || target == nullptr || m_weapon == nullptr) {
        return;
    }
    SAttackTarget record;
    record.target = target;
    // The two lists run in parallel: entry i of weapons is what entry i of members fires. The
    // pointers are borrowed, as the skill keeps ownership of the weapon.
    for (CUnitMember* member : owner->GetMembers()) {
        record.members.push_back(member);
        record.weapons.push_back(m_weapon.get());
    }
    owner->StartAttack(record, false, Os::GetTickCount());
}

void CSpecialSkillWeapon::Serialize(CArchive& archive)
{
    CSpecialSkillBase::Serialize(archive);
    // No marker for the weapon is written here, so reader and writer must agree on whether there
    // is one, or the data after it is read out of step.
    if (m_weapon != nullptr) {
        m_weapon->Serialize(archive);
    }
}

} // namespace Korvath::Game
