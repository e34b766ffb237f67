/*
 * Counts a weapon's cooldown and ammunition and turns its prototype and the database's combat
 * rules into rolled shots. CreateShot starts the cooldown and spends ammunition, and OnRoundEnd
 * counts the cooldown down until IsReady can hold again.
 */
#include "game/units/CWeapon.h"

#include "engine/archive/CArchive.h"
#include "engine/os/Random.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeWeapon.h"
#include "game/units/RuleRound.h"

#include <algorithm>

namespace Korvath::Game {

CWeapon::CWeapon(const Prototypes::CPrototypeWeapon* prototype)
    : CGameObject(TypeWeapon)
    , m_prototype(prototype)
{}

void CWeapon::OnRoundEnd()
{
    if (m_cooldown > 0) {
        --m_cooldown;
    }
}

void CWeapon::Serialize(CArchive& archive)
{
    CGameObject::Serialize(archive);
    archive.SerializeInt(m_cooldown);
    archive.SerializeInt(m_ammunition);
}

// Does not test IsReady, so the caller must; without ammunition it still returns a full shot.
SShot CWeapon::CreateShot(int targetArmorType)
{
    const auto& database = *Prototypes::CPrototypeDatabase::GetInstance();
    SShot shot;
    shot.weapon = this;

    const float minimum = database.GetMinDamageMultiplier();
    // A minimum of 0.8 gives 20 steps, so the factor runs from 0.80 to 0.99 before a critical hit.
    const int factorSpread = std::max(1, RuleRound(100.0f - minimum * 100.0f));
    shot.damageFactor = minimum + static_cast<float>(Os::Rand() % factorSpread) / 100.0f;

    const int critical = RuleRound(database.GetCriticalHitProbability() * 100.0f);
    // A probability of 0.05 becomes 5, met by rolls 0 to 4.
    if (Os::Rand() % 100 < critical) {
        shot.damageFactor *= database.GetCriticalHitMultiplier();
    }

    const float inaccuracy = static_cast<float>(m_prototype->GetInaccuracy()) *
                             database.GetInaccuracyModifier(m_prototype->GetAttackType(), targetArmorType);
    // An inaccuracy of 2.5 rounds to 2, so the deviation is 0 or 1; below 1 it is always 0.
    const int deviationSpread = std::max(1, RuleRound(inaccuracy));
    shot.deviation = Os::Rand() % deviationSpread;

    shot.damage = RuleRound(static_cast<float>(m_prototype->GetAttackDamage()) * shot.damageFactor);
    // Return fire rolls from the attack value too; only the forecast shows
    // the counterattack value.
    shot.reactionDamage = shot.damage;

    m_cooldown = m_prototype->GetCooldown();
    if (m_ammunition > 0) {
        --m_ammunition;
    }
    return shot;
}

} // namespace Korvath::Game
