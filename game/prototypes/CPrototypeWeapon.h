// A weapon definition of weapons.xml: damage, ranges, effects and the unit
// types it can attack.
#pragma once

#include "game/prototypes/CPrototype.h"
#include "game/prototypes/SUnitTypeFlag.h"

#include <string>

class CXmlDocument;

namespace Korvath::Prototypes {

class CLoadErrors;

class CPrototypeWeapon final : public CPrototype {
public:
    static constexpr int StaticKind = KindWeapon;

    CPrototypeWeapon()
        : CPrototype(KindWeapon)
    {}

    // Reads the "weapon" element under the cursor; registers the weapon and
    // attack type names. Unknown target unit types are reported and left out.
    void LoadFromXml(CXmlDocument& xml, CLoadErrors& errors);

    // The target rule for the unit type, else the default.
    bool CanAttack(int unitType) const { return m_targets.Get(unitType); }

    int GetWeaponType() const { return m_weaponType; }
    int GetAttackDamage() const { return m_attackDamage; }
    // Shown in the forecast only.
    int GetCounterattackDamage() const { return m_counterattackDamage; }
    int GetExplosionRadius() const { return m_explosionRadius; }
    int GetInaccuracy() const { return m_inaccuracy; }
    // Tiles.
    int GetMinRange() const { return m_minRange; }
    int GetMaxRange() const { return m_maxRange; }
    int GetAttackType() const { return m_attackType; }
    // Rounds.
    int GetCooldown() const { return m_cooldown; }
    // Effect names of effects.xml; empty when there is none.
    const std::string& GetFireEffect() const { return m_fireEffect; }
    const std::string& GetImpactEffect() const { return m_impactEffect; }
    int GetDelayInMs() const { return m_delayInMs; }

private:
    int m_weaponType = -1;
    int m_attackDamage = 0;
    int m_counterattackDamage = 0;
    int m_explosionRadius = 0;
    int m_inaccuracy = 0;
    int m_minRange = 0;
    int m_maxRange = 0;
    int m_attackType = -1;
    SUnitTypeFlag m_targets;
    int m_cooldown = 0;
    std::string m_fireEffect;
    std::string m_impactEffect;
    int m_delayInMs = 1000;
};

} // namespace Korvath::Prototypes
