/*
 * Reads a bridge type and answers what crossing it costs a unit type. Loading keeps a default cost
 * and a map of exceptions by unit type number; GetMovementCost looks in the map first.
 */
#include "game/prototypes/CPrototypeBridge.h"

#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CReadContext.h"

namespace Korvath::Prototypes {

void CPrototypeBridge::LoadFromXml(CXmlDocument& xml, CLoadErrors& errors)
{
    // Comes first because the error context below takes its name from GetName().
    SetIdentity(xml.GetString("name"), "ID_BRIDGE_TYPE_");
    m_texture = xml.GetString("texture");
    m_destroyedTexture = xml.GetString("texture_destroyed");
    m_roundsNeededToDestroy = xml.GetInt("rounds_needed_to_destroy");
    m_roundsNeededToBuild = xml.GetInt("rounds_needed_to_build");
    const CReadContext context(errors, "bridge", GetName());
    CReadContext::InChild(xml, "units", [&] {
        m_defaultMovementCost = xml.GetFloatOrDefault("movement_costs", 1.0f);
        CReadContext::ForEachChild(xml, "unit", [&] {
            const int unitType = context.UnitType(xml.GetString("type"));
            if (unitType >= 0) {
                // A unit type listed twice keeps its last cost, since the assignment overwrites
                // the earlier one.
                m_movementCostByUnitType[unitType] = xml.GetFloat("movement_costs");
            }
        });
    });
}

float CPrototypeBridge::GetMovementCost(int unitType) const
{
    const auto found = m_movementCostByUnitType.find(unitType);
    return found == m_movementCostByUnitType.end() ? m_defaultMovementCost : found->second;
}

} // namespace Korvath::Prototypes
