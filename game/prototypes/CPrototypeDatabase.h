// The prototype database: every unit, weapon, city type, bridge and terrain of
// the prototype files, and the tables they define between them. Loaded once on
// the main thread, then only read, from several threads and without a lock.
#pragma once

#include "game/prototypes/CPrototype.h"
#include "game/prototypes/SHitStyle.h"
#include "game/prototypes/SMappingTables.h"
#include "game/prototypes/SRuleTables.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CXmlDocument;

namespace Korvath::Prototypes {

class CLoadErrors;
class CPrototypeUnit;

class CPrototypeDatabase {
public:
    // Destroys any instance first, then starts prototype ids and the type
    // tables again from 0, so that ids equal load positions once more.
    static CPrototypeDatabase& CreateInstance();
    static void DestroyInstance();
    // Null before CreateInstance.
    static CPrototypeDatabase* GetInstance();

    CPrototypeDatabase() = default;
    CPrototypeDatabase(const CPrototypeDatabase&) = delete;
    CPrototypeDatabase& operator=(const CPrototypeDatabase&) = delete;

    // Reads the seven prototype files of the folder (with its trailing "/").
    // False when a file is missing or not XML, or when a name does not resolve
    // or is defined twice; then an "ERROR" box names every file, element and
    // name at fault, and GetLoadErrors() lists them. Call once.
    [[nodiscard]] bool Load(const char* directory);
    const std::vector<std::string>& GetLoadErrors() const { return m_loadErrors; }

    // The first prototype of that name, of any kind; null when none.
    const CPrototype* GetPrototype(const char* name) const;
    // The first prototype of that name when it is of kind T, else null.
    template <class T>
    const T* GetPrototypeAs(const char* name) const
    {
        const CPrototype* prototype = GetPrototype(name);
        return prototype != nullptr && prototype->GetKind() == T::StaticKind ? static_cast<const T*>(prototype)
                                                                             : nullptr;
    }
    // For error messages: why name is not a prototype of the wanted kind.
    std::string DescribeMissing(const std::string& name, const char* wantedKind) const;

    // The index-th unit of units.xml; null from the unit count on.
    const CPrototypeUnit* GetUnitPrototype(unsigned index) const;
    unsigned GetUnitPrototypeCount() const { return m_unitCount; }
    // The prototype with that id (its load position); null when none.
    const CPrototype* GetPrototypeById(int id) const;
    int GetPrototypeCount() const { return static_cast<int>(m_prototypes.size()); }

    // 1.0 for pairs mappings.xml does not list.
    float GetDamageModifier(int attackType, int armorType) const;
    float GetInaccuracyModifier(int attackType, int armorType) const;
    // The unit type's factor for the road, else the road's own, else 1.0.
    float GetRoadMovementFactor(int unitType, int roadId) const;
    // A tile's move cost with its road: an impassable (negative) base stays
    // impassable whatever the factor, even 0.
    float ApplyRoadFactor(float baseCost, int unitType, int roadId) const;

    // The first style whose damage_min is at most the damage factor, else an
    // opaque white fallback with scale 0 and an empty type.
    const SHitStyle& GetHitStyle(float damage) const;
    // The first style of that type, else a fallback like the one above.
    const SHitStyle& GetHitStyleByType(const char* type) const;
    const std::vector<SHitStyle>& GetHitStyles() const { return m_rules.hitStyles; }

    // Empty for unit types without drive sounds.
    const std::vector<std::string>& GetDriveSounds(int unitType) const;

    // City index of a mappings.xml city name ("no city" is 0); -1 when none.
    int GetCityIndex(const char* name) const;
    // Index 0 is "no city"; null past the last city.
    const SCityMapping* GetCityMapping(int index) const;
    int GetCityCount() const { return static_cast<int>(m_mappings.cities.size()); }
    // A player id, or -1 for none (also past the last city).
    int GetInitialOwner(int index) const;
    // What the buying place of that unit prototype name sells; null when the
    // prototype is no buying place.
    const SUnitTypeFlag* GetBuyingPlace(const std::string& name) const;

    // Road id of a rules.xml road name ("no road" is 0); -1 when none.
    int GetRoadId(const char* name) const;
    // Roads have the ids 1 to this count.
    int GetRoadCount() const { return m_rules.roadCount; }

    // 0..1.
    float GetCriticalHitProbability() const { return m_rules.criticalHitProbability; }
    float GetCriticalHitMultiplier() const { return m_rules.criticalHitMultiplier; }
    float GetMinDamageMultiplier() const { return m_rules.minDamageMultiplier; }
    float GetExplosionDamageMultiplier() const { return m_rules.explosionDamageMultiplier; }
    // The most loaded stacks a container's listing shows.
    int GetMaxListedStacks() const { return m_rules.maxListedStacks; }

private:
    bool LoadFiles(const std::string& folder, CLoadErrors& errors);
    bool LoadUnits(const std::string& path, CXmlDocument& units, CLoadErrors& errors);
    void LoadUnitReferences(const std::string& path, CXmlDocument& units, CLoadErrors& errors);
    bool LoadWeapons(const std::string& path, CLoadErrors& errors);
    bool LoadCityTypes(const std::string& path, CLoadErrors& errors);
    bool LoadMappings(const std::string& path, CLoadErrors& errors);
    bool LoadBridges(const std::string& path, CLoadErrors& errors);
    bool LoadTerrain(const std::string& path, CLoadErrors& errors);
    bool LoadRules(const std::string& path, CLoadErrors& errors);
    // One prototype per element of that name below the root of the file.
    template <class T, class TRead>
    bool LoadList(const std::string& path, const char* element, CLoadErrors& errors, TRead&& read);
    // Keeps the prototype; its name is reported when an earlier one has it.
    void Add(std::unique_ptr<CPrototype> prototype, const char* element, CLoadErrors& errors);

    std::unordered_map<std::string, const CPrototype*> m_byName; // the first of a name
    std::vector<std::unique_ptr<CPrototype>> m_prototypes;       // in load order: id = index
    unsigned m_unitCount = 0;
    SMappingTables m_mappings;
    SRuleTables m_rules;
    // Made here, so that no reader thread ever builds one.
    const SHitStyle m_hitStyleFallback{};
    const SHitStyle m_hitStyleByTypeFallback{};
    const std::vector<std::string> m_noDriveSounds{};
    std::vector<std::string> m_loadErrors;
};

} // namespace Korvath::Prototypes
