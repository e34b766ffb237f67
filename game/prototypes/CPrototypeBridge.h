// A bridge type of bridges.xml: pictures, the rounds to blow it up or build
// it, and what crossing it costs where the terrain alone is impassable.
#pragma once

#include "game/prototypes/CPrototype.h"

#include <map>
#include <string>

class CXmlDocument;

namespace Korvath::Prototypes {

class CLoadErrors;

class CPrototypeBridge final : public CPrototype {
public:
    static constexpr int StaticKind = KindBridge;

    CPrototypeBridge()
        : CPrototype(KindBridge)
    {}

    // Reads the "bridge" element under the cursor. Unknown unit types are
    // reported and left out.
    void LoadFromXml(CXmlDocument& xml, CLoadErrors& errors);

    // The entry for the unit type, else the default cost.
    float GetMovementCost(int unitType) const;
    // Turn ends of both players.
    int GetRoundsNeededToDestroy() const { return m_roundsNeededToDestroy; }
    int GetRoundsNeededToBuild() const { return m_roundsNeededToBuild; }
    // Six directions in one row each.
    const std::string& GetTexture() const { return m_texture; }
    const std::string& GetDestroyedTexture() const { return m_destroyedTexture; }

private:
    int m_roundsNeededToDestroy = 0;
    int m_roundsNeededToBuild = 0;
    float m_defaultMovementCost = 1.0f;
    std::string m_texture;
    std::string m_destroyedTexture;
    std::map<int, float> m_movementCostByUnitType;
};

} // namespace Korvath::Prototypes
