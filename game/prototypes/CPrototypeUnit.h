// A unit definition of units.xml: values, weapons, skills and, for carriers
// and buildings, the rules of their cargo hold.
#pragma once

#include "game/prototypes/CPrototype.h"
#include "game/prototypes/SUnitTypeFlag.h"

#include <memory>
#include <string>
#include <vector>

class CXmlDocument;

namespace Korvath::Prototypes {

class CLoadErrors;
class CPrototypeDatabase;
class CPrototypeWeapon;

// A picture effect shown while the members' health is at or below a share.
struct SDamageEffect {
    float health = 0.0f; // share of the full hit points, 0..1
    std::string effect;  // an effect name of effects.xml
};

// The cargo hold of a unit prototype.
struct SContainerRules {
    SUnitTypeFlag canEnter;
    SUnitTypeFlag canAttack; // read for completeness; no rule uses it
    SUnitTypeFlag canBeCaptured;
    int capacity = 0; // unit stacks
    float minCollateralDamageMultiplier = 0.0f;
    float maxCollateralDamageMultiplier = 0.0f;
};

class CPrototypeUnit final : public CPrototype {
public:
    static constexpr int StaticKind = KindUnit;
    // The only destruction condition the rules know.
    static constexpr int ConditionOutOfFuel = 0;

    CPrototypeUnit()
        : CPrototype(KindUnit)
    {}

    // First pass, on the "unit" element under the cursor: own values; registers
    // the unit and armour type names.
    void LoadFromXml(CXmlDocument& xml);
    // Second pass, once weapons.xml is read: weapons by name, skills and the
    // cargo hold. Names that do not resolve are reported and left out.
    void LoadReferences(CXmlDocument& xml, const CPrototypeDatabase& database, CLoadErrors& errors);

    // Three parallel lists, one slot per listed weapon.
    const std::vector<const CPrototypeWeapon*>& GetWeapons() const { return m_weapons; }
    const std::vector<int>& GetAmmunition() const { return m_ammunition; }
    const std::vector<float>& GetInaccuracyMultiplicators() const { return m_inaccuracyMultiplicators; }

    int GetUnitType() const { return m_unitType; }
    const std::string& GetUnitTypeName() const { return m_unitTypeName; }
    int GetHitPoints() const { return m_hitPoints; }
    int GetSize() const { return m_size; }
    // Move points a stack gets at each round begin.
    float GetRange() const { return m_range; }
    // Negative: the unit needs no fuel.
    int GetFuel() const { return m_fuel; }
    int GetVisualRange() const { return m_visualRange; }
    int GetPrice() const { return m_price; }
    int GetArmorType() const { return m_armorType; }
    int GetInitiative() const { return m_initiative; }
    int GetMovePreparationTime() const { return m_movePreparationTime; }
    int GetAttackPreparationTime() const { return m_attackPreparationTime; }
    int GetVolumeUsed() const { return m_volumeUsed; }
    int GetGridWidth() const { return m_gridWidth; }
    int GetGridHeight() const { return m_gridHeight; }
    int GetMaxStackSize() const { return m_maxStackSize; }
    // Null for units without a cargo hold.
    const SContainerRules* GetContainerRules() const { return m_containerRules.get(); }
    const std::vector<std::string>& GetSpecialSkills() const { return m_specialSkills; }
    // Six facings in one row.
    const std::string& GetTexture() const { return m_texture; }
    // Empty when the unit leaves no wreck.
    const std::string& GetDestroyedTexture() const { return m_destroyedTexture; }
    const std::vector<int>& GetDestructionConditions() const { return m_destructionConditions; }
    bool HasDestructionCondition(int condition) const;
    const std::string& GetDestroyEffect() const { return m_destroyEffect; }
    const std::vector<SDamageEffect>& GetDamageEffects() const { return m_damageEffects; }

private:
    void ReadEffects(CXmlDocument& xml);
    void ReadDestructionConditions(CXmlDocument& xml);
    void ReadWeapons(CXmlDocument& xml, const CPrototypeDatabase& database, CLoadErrors& errors);
    void ReadContainer(CXmlDocument& xml, CLoadErrors& errors);

    std::vector<const CPrototypeWeapon*> m_weapons;
    std::vector<int> m_ammunition;
    std::vector<float> m_inaccuracyMultiplicators;
    int m_unitType = -1;
    int m_hitPoints = 0;
    int m_size = 0;
    float m_range = 0.0f;
    int m_fuel = 0;
    int m_visualRange = 0;
    int m_price = 0;
    int m_armorType = -1;
    int m_initiative = 0;
    int m_movePreparationTime = 0;
    int m_attackPreparationTime = 0;
    int m_volumeUsed = 0;
    int m_gridWidth = 1;
    int m_gridHeight = 1;
    int m_maxStackSize = 0;
    std::unique_ptr<SContainerRules> m_containerRules;
    std::vector<std::string> m_specialSkills;
    std::string m_texture = "0";
    std::string m_destroyedTexture;
    std::vector<int> m_destructionConditions;
    std::string m_destroyEffect;
    std::vector<SDamageEffect> m_damageEffects;
    std::string m_unitTypeName;
};

} // namespace Korvath::Prototypes
