/*
 * Fills a unit prototype in two passes. LoadFromXml takes the unit's own values and registers its
 * type names; LoadReferences then resolves weapons by name and cargo rules by unit type, which
 * works only once all units have had their first pass and the weapons are in the database.
 * Optional sections are read through CReadContext::InChild, which skips the callback when the
 * element is absent and so leaves the members as they were. Lists are appended to, so running a
 * pass twice on one object would duplicate entries.
 */
#include "game/prototypes/CPrototypeUnit.h"

#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CLoadErrors.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeWeapon.h"
#include "game/prototypes/CReadContext.h"
#include "game/prototypes/CTypeEnumeration.h"

#include <algorithm>

namespace Korvath::Prototypes {

void CPrototypeUnit::LoadFromXml(CXmlDocument& xml)
{
    SetIdentity(xml.GetString("name"), "ID_UNIT_");
    m_unitTypeName = xml.GetString("type");
    bool hasDisplayType = false;
    const std::string displayType = xml.GetString("displaytype.type", &hasDisplayType);
    // The type text prefers displaytype.type, but the registered type stays the type attribute:
    // type "tank" with display type "heavy" gets its text id from "heavy" and its unit type id
    // from "tank".
    SetTypeTextId(MakeTextId("ID_UNIT_TYPE_", hasDisplayType ? displayType : m_unitTypeName));
    m_unitType = UnitTypes().Register(m_unitTypeName);
    m_texture = xml.GetString("texture");
    m_destroyedTexture = xml.GetStringOrDefault("texture_destroyed", "");

    m_hitPoints = xml.GetInt("hitpoints.value");
    m_size = xml.GetInt("size.value");
    m_range = xml.GetFloat("range.value");
    m_fuel = xml.GetInt("fuel.value");
    m_visualRange = xml.GetInt("visualrange.value");
    m_price = xml.GetInt("price.value");
    m_initiative = xml.GetInt("initiative.value");
    m_volumeUsed = xml.GetInt("volume_used.value");

    const std::string armorType = xml.GetString("armortype.value");
    SetArmorTypeTextId(MakeTextId("ID_UNIT_ARMORTYPE_", armorType));
    m_maxStackSize = xml.GetInt("max_stack_size.value");
    ReadEffects(xml);
    m_armorType = ArmorTypes().Register(armorType);
    ReadDestructionConditions(xml);

    m_attackPreparationTime = xml.GetIntOrDefault("preparation_times.attack", 0);
    m_movePreparationTime = xml.GetIntOrDefault("preparation_times.move", 0);
    m_gridWidth = xml.GetIntOrDefault("grid_size.width", 1);
    m_gridHeight = xml.GetIntOrDefault("grid_size.height", 1);
}

void CPrototypeUnit::ReadEffects(CXmlDocument& xml)
{
    CReadContext::InChild(xml, "effects", [&] {
        m_destroyEffect = xml.GetStringOrDefault("destroy.effect", "");
        CReadContext::ForEachChild(xml, "damage", [&] {
            // Entries keep the file's order; nothing here sorts them by health.
            m_damageEffects.push_back({xml.GetFloat("health"), xml.GetString("effect")});
        });
    });
}

void CPrototypeUnit::ReadDestructionConditions(CXmlDocument& xml)
{
    CReadContext::InChild(xml, "additional_destruction_conditions", [&] {
        CReadContext::ForEachChild(xml, "condition", [&] {
            // Other condition values are skipped without an error.
            if (xml.GetString("value") == "out_of_fuel") {
                m_destructionConditions.push_back(ConditionOutOfFuel);
            }
        });
    });
}

void CPrototypeUnit::LoadReferences(CXmlDocument& xml, const CPrototypeDatabase& database, CLoadErrors& errors)
{
    ReadWeapons(xml, database, errors);
    CReadContext::InChild(xml, "specialskills", [&] {
        CReadContext::ForEachChild(xml, "specialskill", [&] { m_specialSkills.push_back(xml.GetString("name")); });
    });
    ReadContainer(xml, errors);
}

void CPrototypeUnit::ReadWeapons(CXmlDocument& xml, const CPrototypeDatabase& database, CLoadErrors& errors)
{
    const CReadContext context(errors, "unit", GetName());
    CReadContext::InChild(xml, "weapons", [&] {
        CReadContext::ForEachChild(xml, "weapon", [&] {
            const std::string name = xml.GetString("name");
            const CPrototypeWeapon* weapon = database.GetPrototypeAs<CPrototypeWeapon>(name.c_str());
            if (weapon == nullptr) {
                context.Error(database.DescribeMissing(name, "weapon"));
                // Leaving before the first push_back keeps the three lists the same length: with
                // weapons A, unknown, B, slot 1 of each list belongs to B.
                return;
            }
            // The list holds plain pointers that the unit never deletes, so they are valid only as
            // long as the weapon prototypes live.
            m_weapons.push_back(weapon);
            m_ammunition.push_back(xml.GetInt("ammunition"));
            m_inaccuracyMultiplicators.push_back(xml.GetFloat("inaccuracymultiplicator"));
        });
    });
}

void CPrototypeUnit::ReadContainer(CXmlDocument& xml, CLoadErrors& errors)
{
    const CReadContext context(errors, "unit", GetName());
    CReadContext::InChild(xml, "container", [&] {
        // Built locally and moved into the member at the end, so a non-null m_containerRules marks
        // a unit whose container element was found. A missing enter element leaves capacity at 0.
        auto rules = std::make_unique<SContainerRules>();
        CReadContext::InChild(xml, "enter", [&] {
            rules->capacity = xml.GetInt("capacity");
            rules->canEnter = context.ReadUnitTypeFlag(xml, "can_enter");
        });
        // InChild has put the cursor back on the container element, so these dotted paths start
        // from there.
        rules->minCollateralDamageMultiplier = xml.GetFloat("collateral_damage.min_damage_multiplier");
        rules->maxCollateralDamageMultiplier = xml.GetFloat("collateral_damage.max_damage_multiplier");
        CReadContext::InChild(xml, "capture",
                              [&] { rules->canBeCaptured = context.ReadUnitTypeFlag(xml, "can_be_captured"); });
        CReadContext::InChild(xml, "attack", [&] { rules->canAttack = context.ReadUnitTypeFlag(xml, "can_attack"); });
        m_containerRules = std::move(rules);
    });
}

bool CPrototypeUnit::HasDestructionCondition(int condition) const
{
    return std::find(m_destructionConditions.begin(), m_destructionConditions.end(), condition) !=
           m_destructionConditions.end();
}

} // namespace Korvath::Prototypes
