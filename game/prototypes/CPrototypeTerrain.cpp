/*
 * Fills a terrain prototype from XML and answers lookups by unit or weapon type. Each of the three
 * sections follows the same pattern: the element's own attributes become the defaults, child rows
 * override them per type, and a getter falls back to the default when its table has no row. Type
 * names are only looked up here, so the unit and weapon types must be registered, and the units
 * stored in the database, before a terrain is read.
 */
#include "game/prototypes/CPrototypeTerrain.h"

#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/prototypes/CReadContext.h"

namespace Korvath::Prototypes {

namespace {
// Returns a reference into the table or to the fallback itself, so the fallback must outlive the
// result; the callers pass members, not temporaries.
template <class TValue>
const TValue& FindOr(const std::map<int, TValue>& table, int key, const TValue& fallback)
{
    const auto found = table.find(key);
    return found == table.end() ? fallback : found->second;
}
} // namespace

void CPrototypeTerrain::LoadFromXml(CXmlDocument& xml, const CPrototypeDatabase& database, CLoadErrors& errors)
{
    // The identity is set first because the three readers below label their errors with GetName().
    SetIdentity(xml.GetString("name"), "ID_TERRAIN_");
    ReadCosts(xml, database, errors);
    ReadUnitModifiers(xml, errors);
    ReadWeaponModifiers(xml, errors);
}

void CPrototypeTerrain::ReadCosts(CXmlDocument& xml, const CPrototypeDatabase& database, CLoadErrors& errors)
{
    const CReadContext context(errors, "terrain", GetName());
    const bool found = CReadContext::InChild(xml, "costs", [&] {
        // The defaults must be stored before the rows are read, since ReadCostRow fills omitted
        // values from them.
        m_defaultCosts = {xml.GetFloat("movement"), xml.GetInt("fuel_enter"), xml.GetInt("fuel_idle")};
        CReadContext::ForEachChild(xml, "unit", [&] { ReadCostRow(xml, database, context); });
    });
    if (!found) {
        context.Error("has no costs element");
    }
}

// A row keyed by unit type, or else by unit prototype; what it omits comes
// from the terrain's own costs.
void CPrototypeTerrain::ReadCostRow(CXmlDocument& xml, const CPrototypeDatabase& database, const CReadContext& context)
{
    // With defaults of movement 2, fuel_enter 1 and fuel_idle 0, a row giving only fuel_enter 3
    // becomes 2, 3, 0.
    const STerrainCosts costs{xml.GetFloatOrDefault("movement", m_defaultCosts.movement),
                              xml.GetIntOrDefault("fuel_enter", m_defaultCosts.fuelEnter),
                              xml.GetIntOrDefault("fuel_idle", m_defaultCosts.fuelIdle)};
    bool hasType = false;
    const std::string type = xml.GetString("type", &hasType);
    if (hasType) {
        const int unitType = context.UnitType(type);
        if (unitType >= 0) {
            m_costsByUnitType[unitType] = costs;
        }
        // A row with a type ends here even when that type is unknown; its prototype attribute is
        // not tried.
        return;
    }
    const std::string name = xml.GetString("prototype");
    const CPrototypeUnit* unit = database.GetPrototypeAs<CPrototypeUnit>(name.c_str());
    if (unit == nullptr) {
        context.Error(database.DescribeMissing(name, "unit"));
        return;
    }
    m_costsByPrototype[unit->GetId()] = costs;
}

void CPrototypeTerrain::ReadUnitModifiers(CXmlDocument& xml, CLoadErrors& errors)
{
    const CReadContext context(errors, "terrain", GetName());
    const bool found = CReadContext::InChild(xml, "unitmodifiers", [&] {
        m_defaultSizeModifier = xml.GetFloat("size_modifier");
        CReadContext::ForEachChild(xml, "unit", [&] {
            const int unitType = context.UnitType(xml.GetString("type"));
            if (unitType >= 0) {
                // Assignment lets a later row for the same type replace an earlier one.
                m_sizeModifierByUnitType[unitType] = xml.GetFloatOrDefault("size_modifier", m_defaultSizeModifier);
            }
        });
    });
    if (!found) {
        context.Error("has no unitmodifiers element");
    }
}

void CPrototypeTerrain::ReadWeaponModifiers(CXmlDocument& xml, CLoadErrors& errors)
{
    const CReadContext context(errors, "terrain", GetName());
    const bool found = CReadContext::InChild(xml, "weaponmodifiers", [&] {
        m_defaultWeaponModifiers = {xml.GetFloat("inaccuracy_modifier"), xml.GetFloat("range_modifier")};
        CReadContext::ForEachChild(xml, "weapon", [&] {
            const int weaponType = context.WeaponType(xml.GetString("type"));
            if (weaponType >= 0) {
                m_weaponModifiersByWeaponType[weaponType] = {
                    xml.GetFloatOrDefault("inaccuracy_modifier", m_defaultWeaponModifiers.inaccuracyModifier),
                    xml.GetFloatOrDefault("range_modifier", m_defaultWeaponModifiers.rangeModifier)};
            }
        });
    });
    if (!found) {
        context.Error("has no weaponmodifiers element");
    }
}

const STerrainCosts& CPrototypeTerrain::GetCosts(int unitType) const
{
    // Only ids of 0 or more are stored as keys, so -1 misses and yields the defaults.
    return FindOr(m_costsByUnitType, unitType, m_defaultCosts);
}

float CPrototypeTerrain::GetSizeModifier(int unitType) const
{
    return FindOr(m_sizeModifierByUnitType, unitType, m_defaultSizeModifier);
}

const SWeaponModifiers& CPrototypeTerrain::GetWeaponModifiers(int weaponType) const
{
    return FindOr(m_weaponModifiersByWeaponType, weaponType, m_defaultWeaponModifiers);
}

} // namespace Korvath::Prototypes
