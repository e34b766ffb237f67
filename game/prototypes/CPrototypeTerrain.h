// A terrain of terrain.xml: move and fuel costs, the target-size factor and
// the weapon factors of units standing on it.
#pragma once

#include "game/prototypes/CPrototype.h"

#include <map>

class CXmlDocument;

namespace Korvath::Prototypes {

class CLoadErrors;
class CPrototypeDatabase;
class CReadContext;

struct STerrainCosts {
    float movement = 0.0f; // move points to enter; negative: impassable
    int fuelEnter = 0;
    int fuelIdle = 0; // charged at each turn end spent here
};

struct SWeaponModifiers {
    float inaccuracyModifier = 0.0f;
    float rangeModifier = 0.0f;
};

class CPrototypeTerrain final : public CPrototype {
public:
    static constexpr int StaticKind = KindTerrain;

    CPrototypeTerrain()
        : CPrototype(KindTerrain)
    {}

    // Reads the "terrain" element under the cursor. A cost row may name a unit
    // prototype instead of a unit type, hence the database. Unknown names are
    // reported and left out.
    void LoadFromXml(CXmlDocument& xml, const CPrototypeDatabase& database, CLoadErrors& errors);

    // The entry for the unit type, else the defaults (pass -1 for those).
    const STerrainCosts& GetCosts(int unitType) const;
    float GetSizeModifier(int unitType) const;
    const SWeaponModifiers& GetWeaponModifiers(int weaponType) const;
    // Rows keyed by unit prototype id; stored, consulted by no rule.
    const std::map<int, STerrainCosts>& GetCostsByPrototype() const { return m_costsByPrototype; }

private:
    void ReadCosts(CXmlDocument& xml, const CPrototypeDatabase& database, CLoadErrors& errors);
    void ReadCostRow(CXmlDocument& xml, const CPrototypeDatabase& database, const CReadContext& context);
    void ReadUnitModifiers(CXmlDocument& xml, CLoadErrors& errors);
    void ReadWeaponModifiers(CXmlDocument& xml, CLoadErrors& errors);

    STerrainCosts m_defaultCosts;
    std::map<int, STerrainCosts> m_costsByUnitType;
    std::map<int, STerrainCosts> m_costsByPrototype;
    float m_defaultSizeModifier = 0.0f;
    std::map<int, float> m_sizeModifierByUnitType;
    SWeaponModifiers m_defaultWeaponModifiers;
    std::map<int, SWeaponModifiers> m_weaponModifiersByWeaponType;
};

} // namespace Korvath::Prototypes
