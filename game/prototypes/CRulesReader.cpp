/*
 * Walks the rules document from the root and copies its values into SRuleTables. Roads come first,
 * numbered in file order, each with a default factor and overrides per unit type; then the
 * parameters element supplies damage values, hit styles and the listing limit. Unit type names are
 * looked up, not registered, so the unit types must be known beforehand.
 */
#include "game/prototypes/CRulesReader.h"

#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CReadContext.h"
#include "game/prototypes/SRuleTables.h"

namespace Korvath::Prototypes {

void CRulesReader::Read(CXmlDocument& xml, SRuleTables& tables, CLoadErrors& errors)
{
    ReadRoads(xml, tables, errors);
    CReadContext::InChild(xml, "parameters", [&] {
        CReadContext::InChild(xml, "damage", [&] { ReadDamage(xml, tables); });
        tables.maxListedStacks = xml.GetInt("container.max_stacks");
    });
}

void CRulesReader::ReadRoads(CXmlDocument& xml, SRuleTables& tables, CLoadErrors& errors)
{
    // Id 0 is reserved for this name; listed roads take the incremented count, so from a count of
    // 0 the first gets 1 and the second 2.
    tables.roadIdByName.emplace("no road", 0);
    CReadContext::InChild(xml, "roads", [&] {
        CReadContext::ForEachChild(xml, "road", [&] {
            const int roadId = ++tables.roadCount;
            const std::string name = xml.GetString("type");
            const CReadContext context(errors, "road", name);
            // A name listed twice keeps its first id; the second road still
            // counts and keeps its factors.
            tables.roadIdByName.emplace(name, roadId);
            tables.roadDefaultFactors[roadId] = xml.GetFloat("movement_multiplicator");
            CReadContext::ForEachChild(xml, "unit", [&] {
                const int unitType = context.UnitType(xml.GetString("type"));
                if (unitType >= 0) {
                    // Only listed unit types get an entry, under the pair of unit type and road;
                    // the others have just the road's default factor.
                    tables.roadFactors[{unitType, roadId}] = xml.GetFloat("movement_multiplicator");
                }
            });
        });
    });
}

void CRulesReader::ReadDamage(CXmlDocument& xml, SRuleTables& tables)
{
    tables.criticalHitProbability = xml.GetFloat("critical_hit.probability");
    tables.criticalHitMultiplier = xml.GetFloat("critical_hit.multiplier");
    tables.minDamageMultiplier = xml.GetFloat("min_damage.multiplier");
    tables.explosionDamageMultiplier = xml.GetFloat("explosion_damage.multiplier");
    CReadContext::ForEachChild(xml, "hit", [&] { ReadHitStyle(xml, tables); });
}

// Colours are filled channel by channel: the colour type is shared with the
// renderer, which this library does not link.
void CRulesReader::ReadColor(CXmlDocument& xml, const char* side, CColor& color)
{
    // The side ends each attribute name: "OwnAttack" gives colorROwnAttack, colorGOwnAttack and so
    // on.
    const std::string suffix = side;
    color.r = xml.GetFloat(("colorR" + suffix).c_str());
    color.g = xml.GetFloat(("colorG" + suffix).c_str());
    color.b = xml.GetFloat(("colorB" + suffix).c_str());
    color.a = xml.GetFloat(("colorA" + suffix).c_str());
}

void CRulesReader::ReadHitStyle(CXmlDocument& xml, SRuleTables& tables)
{
    SHitStyle style;
    style.damageMin = xml.GetFloat("damage_min");
    ReadColor(xml, "OwnAttack", style.ownAttackColor);
    ReadColor(xml, "EnemyAttack", style.enemyAttackColor);
    style.type = xml.GetString("type");
    style.scale = xml.GetFloat("scale");
    // Styles are appended in file order and not sorted by damage_min.
    tables.hitStyles.push_back(style);
}

} // namespace Korvath::Prototypes
