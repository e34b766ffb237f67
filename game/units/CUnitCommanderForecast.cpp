// The combat forecast: expected damage ranges and hit chances of an attack
// and of the answer, by rules of its own (no dice, no critical hits, no
// explosions, sizes of whole stacks).
#include "game/units/CUnitCommander.h"

#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/prototypes/CPrototypeWeapon.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitMember.h"
#include "game/units/CWeapon.h"
#include "game/units/RuleRound.h"

#include <algorithm>

namespace Korvath::Game {

namespace {

// The result points into the given list and is valid only until that list is refilled. The first
// match is the lowest slot, the same choice StartAttack makes for the answer.
const SAttackTarget* FirstAgainst(const std::vector<SAttackTarget>& records, const CUnitCommander* target)
{
    for (const SAttackTarget& record : records) {
        if (record.target == target) {
            return &record;
        }
    }
    return nullptr;
}

// The front member stands for the whole stack, whose members share one prototype. Null when the
// stack is empty or that member has no weapon in the slot.
const Prototypes::CPrototypeWeapon* SlotWeapon(const CUnitCommander& stack, int slot)
{
    if (stack.GetMembers().empty()) {
        return nullptr;
    }
    const CWeapon* weapon = stack.GetMembers().front()->GetWeapon(slot);
    return weapon != nullptr ? weapon->GetPrototype() : nullptr;
}

// Percent, at most 100. A zero divisor gives 100, or 0 when there is
// nothing to hit either, never NaN.
float HitChance(float size, float inaccuracy)
{
    if (inaccuracy == 0.0f) {
        return size == 0.0f ? 0.0f : 100.0f;
    }
    // Size 12 against inaccuracy 16 gives 75, while 20 against 16 would give 125 and is capped at
    // 100.
    return std::min(100.0f, size / inaccuracy * 100.0f);
}

// Damage is the total of all weapons in the record if every shot hits; the hit chance is kept
// apart and not multiplied in.
struct SSideEstimate {
    int minimum = 0;
    int maximum = 0;
    float hitChance = 0.0f;
};

// The shooter fires the weapon of the record at the target.
SSideEstimate Estimate(CUnitCommander& shooter, CUnitCommander& target, const SAttackTarget& record,
                       const Prototypes::CPrototypeWeapon& weapon, int damage)
{
    const auto& database = *Prototypes::CPrototypeDatabase::GetInstance();
    const float factor = database.GetDamageModifier(weapon.GetAttackType(), target.GetPrototype()->GetArmorType()) *
                         target.GetDamageTakenFactor();
    const int count = static_cast<int>(record.weapons.size());
    SSideEstimate estimate;
    // Rounding is done per weapon and the count applied afterwards, so both totals are multiples
    // of it. Damage 10, factor 1.2, minimum multiplier 0.5 and 3 weapons give 18 to 36.
    estimate.minimum = RuleRound(database.GetMinDamageMultiplier() * static_cast<float>(damage) * factor) * count;
    estimate.maximum = RuleRound(static_cast<float>(damage) * factor) * count;
    // The whole stack counts as one target: 4 members of size 2 with a size factor of 1.5 make 12.
    const float size = static_cast<float>(target.GetMembers().size()) *
                       static_cast<float>(target.GetPrototype()->GetSize()) * target.GetSizeFactor();
    const float inaccuracy =
        shooter.GetWeaponInaccuracy(record.weaponSlot, nullptr) * static_cast<float>(weapon.GetInaccuracy());
    estimate.hitChance = HitChance(size, inaccuracy);
    return estimate;
}

} // namespace

// Reads this stack's cached targets as they are, so they must be refreshed beforehand; without a
// record for the target the attack half keeps its defaults. The answer is computed afresh.
SCombatForecast CUnitCommander::EstimateCombat(CUnitCommander* target)
{
    SCombatForecast forecast;
    if (target == nullptr) {
        return forecast;
    }
    const SAttackTarget* attack = FirstAgainst(m_attackTargets, target);
    target->RefreshAttackTargets(true, nullptr);
    const SAttackTarget* answer = FirstAgainst(target->m_attackTargets, this);

    if (attack != nullptr) {
        const Prototypes::CPrototypeWeapon* weapon = SlotWeapon(*this, attack->weaponSlot);
        if (!m_members.empty()) {
            // An auto-selected attack skill with a weapon replaces the slot's weapon, and the last
            // such skill wins. The number of shots and the slot's inaccuracy still come from the
            // record.
            for (const auto& skill : m_members.front()->GetSkills()) {
                if (skill->IsAttackSkill() && skill->IsAutoSelected() && skill->GetWeapon() != nullptr) {
                    weapon = skill->GetWeapon()->GetPrototype();
                }
            }
        }
        if (weapon != nullptr) {
            const SSideEstimate estimate = Estimate(*this, *target, *attack, *weapon, weapon->GetAttackDamage());
            forecast.attackWeapon = weapon;
            forecast.attackMinDamage = estimate.minimum;
            forecast.attackMaxDamage = estimate.maximum;
            forecast.attackHitChance = estimate.hitChance;
        }
    }
    if (answer != nullptr) {
        if (const Prototypes::CPrototypeWeapon* weapon = SlotWeapon(*target, answer->weaponSlot)) {
            // The roles are swapped, so city protection and size are now those of this stack, and
            // the weapon's counterattack damage replaces its attack damage.
            const SSideEstimate estimate = Estimate(*target, *this, *answer, *weapon, weapon->GetCounterattackDamage());
            forecast.returnWeapon = weapon;
            forecast.returnMinDamage = estimate.minimum;
            forecast.returnMaxDamage = estimate.maximum;
            forecast.returnHitChance = estimate.hitChance;
        }
    }
    return forecast;
}

} // namespace Korvath::Game
