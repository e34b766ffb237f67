/*
 * Fills a weapon prototype from its XML element in one pass, registering its weapon and attack
 * type names and then building the target rule. The rule's unit type names are looked up but never
 * registered, so the units' first pass must have run before weapons are read, or those overrides
 * are reported and dropped.
 */
#include "game/prototypes/CPrototypeWeapon.h"

#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CReadContext.h"
#include "game/prototypes/CTypeEnumeration.h"

namespace Korvath::Prototypes {

void CPrototypeWeapon::LoadFromXml(CXmlDocument& xml, CLoadErrors& errors)
{
    SetIdentity(xml.GetString("name"), "ID_WEAPON_");
    const std::string type = xml.GetString("type");
    SetTypeTextId(MakeTextId("ID_WEAPON_TYPE_", type));
    m_weaponType = WeaponTypes().Register(type);

    m_attackDamage = xml.GetInt("damage.attack");
    m_counterattackDamage = xml.GetInt("damage.counterattack");
    m_explosionRadius = xml.GetInt("explosionradius.value");
    m_inaccuracy = xml.GetInt("inaccuracy.value");
    m_minRange = xml.GetInt("range.minvalue");
    m_maxRange = xml.GetInt("range.maxvalue");
    m_cooldown = xml.GetInt("cooldown.value");
    m_fireEffect = xml.GetStringOrDefault("effects.fire", "");
    m_impactEffect = xml.GetStringOrDefault("effects.impact", "");
    m_delayInMs = xml.GetIntOrDefault("delay_in_ms", 1000);
    m_attackType = AttackTypes().Register(xml.GetString("attacktype.value"));

    // Without a "targets" element the weapon element carries the rule itself.
    const CReadContext context(errors, "weapon", GetName());
    // The fallback depends on whether the element exists, not on what it holds: an empty "targets"
    // still counts as found.
    if (!CReadContext::InChild(xml, "targets", [&] { m_targets = context.ReadUnitTypeFlag(xml, "can_attack"); })) {
        m_targets = context.ReadUnitTypeFlag(xml, "can_attack");
    }
}

} // namespace Korvath::Prototypes
