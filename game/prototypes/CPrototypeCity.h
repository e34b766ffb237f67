// A city type of cities.xml: income, sight, the protection it gives the units
// inside and who may capture it.
#pragma once

#include "game/prototypes/CPrototype.h"
#include "game/prototypes/SUnitTypeFlag.h"

#include <map>

class CXmlDocument;

namespace Korvath::Prototypes {

class CLoadErrors;

// Factors on the target size and on the damage taken inside the city.
struct SCityProtection {
    float sizeModifier = 1.0f;
    float damageModifier = 1.0f;
};

class CPrototypeCity final : public CPrototype {
public:
    static constexpr int StaticKind = KindCity;

    CPrototypeCity()
        : CPrototype(KindCity)
    {}

    // Reads the "citytype" element under the cursor. Unknown unit types are
    // reported and left out.
    void LoadFromXml(CXmlDocument& xml, CLoadErrors& errors);

    // The entry for the unit type, else the default protection.
    const SCityProtection& GetProtection(int unitType) const;
    // Also decides whether a unit may stop on a city tile at all.
    const SUnitTypeFlag& GetCanBeCaptured() const { return m_canBeCaptured; }
    int GetRoundsNeeded() const { return m_roundsNeeded; }
    int GetVisualRange() const { return m_visualRange; }
    int GetCreditsPerTile() const { return m_creditsPerTile; }
    int GetCreditsForOwner() const { return m_creditsForOwner; }

private:
    void ReadProtection(CXmlDocument& xml, CLoadErrors& errors);

    SCityProtection m_defaultProtection;
    std::map<int, SCityProtection> m_protectionByUnitType;
    SUnitTypeFlag m_canBeCaptured;
    int m_roundsNeeded = 0;
    int m_visualRange = 0;
    int m_creditsPerTile = 0;
    int m_creditsForOwner = 0;
};

} // namespace Korvath::Prototypes
