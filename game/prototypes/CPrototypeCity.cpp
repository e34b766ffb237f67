/*
 * Reads a city type: sight, income, protection and the capture rule. Protection is a default pair
 * of factors plus a map of pairs by unit type, which GetProtection searches before it falls back.
 */
#include "game/prototypes/CPrototypeCity.h"

#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CReadContext.h"

namespace Korvath::Prototypes {

void CPrototypeCity::LoadFromXml(CXmlDocument& xml, CLoadErrors& errors)
{
    // Must run before ReadProtection, which names the city type in its errors through GetName().
    SetIdentity(xml.GetString("name"), "ID_CITY_TYPE_");
    m_visualRange = xml.GetInt("visualrange");
    m_creditsPerTile = xml.GetInt("credits.tile");
    m_creditsForOwner = xml.GetIntOrDefault("credits.owner", 0);
    ReadProtection(xml, errors);
    const CReadContext context(errors, "citytype", GetName());
    CReadContext::InChild(xml, "capture", [&] {
        m_canBeCaptured = context.ReadUnitTypeFlag(xml, "can_be_captured");
        m_roundsNeeded = xml.GetInt("rounds_needed");
    });
}

void CPrototypeCity::ReadProtection(CXmlDocument& xml, CLoadErrors& errors)
{
    const CReadContext context(errors, "citytype", GetName());
    CReadContext::InChild(xml, "protection", [&] {
        m_defaultProtection = {xml.GetFloat("size_modifier"), xml.GetFloat("damage_modifier")};
        CReadContext::ForEachChild(xml, "unit", [&] {
            const int unitType = context.UnitType(xml.GetString("type"));
            if (unitType >= 0) {
                // An entry replaces both default factors together, and the last entry for a unit
                // type wins.
                m_protectionByUnitType[unitType] = {xml.GetFloat("size_modifier"), xml.GetFloat("damage_modifier")};
            }
        });
    });
}

// The reference points into this object, so it must not outlive the database that owns the city
// type.
const SCityProtection& CPrototypeCity::GetProtection(int unitType) const
{
    const auto found = m_protectionByUnitType.find(unitType);
    return found == m_protectionByUnitType.end() ? m_defaultProtection : found->second;
}

} // namespace Korvath::Prototypes
