/*
 * Builds and owns the one prototype database and answers lookups in it. Load reads the files in a
 * fixed order: each prototype goes into one list, whose index is its id, and into a name index,
 * while mappings and rules fill tables of their own. Errors gather in one CLoadErrors object and
 * decide the result of Load. After that the getters only search, and a miss gives a neutral value,
 * null or -1. CreateInstance must come before Load, since it restarts the id counter.
 */
#include "game/prototypes/CPrototypeDatabase.h"

#include "engine/os/MessageBox.h"
#include "engine/xml/CXmlDocument.h"
#include "engine/xml/CXmlNavigator.h"
#include "game/prototypes/CLoadErrors.h"
#include "game/prototypes/CMappingsReader.h"
#include "game/prototypes/CPrototypeBridge.h"
#include "game/prototypes/CPrototypeCity.h"
#include "game/prototypes/CPrototypeFile.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/prototypes/CPrototypeWeapon.h"
#include "game/prototypes/CReadContext.h"
#include "game/prototypes/CRulesReader.h"
#include "game/prototypes/CTypeEnumeration.h"

#include <cstring>

namespace Korvath::Prototypes {

namespace {
std::unique_ptr<CPrototypeDatabase> g_instance;

const char* KindName(int kind)
{
    switch (kind) {
    case CPrototype::KindUnit: return "unit";
    case CPrototype::KindWeapon: return "weapon";
    case CPrototype::KindCity: return "city type";
    case CPrototype::KindTerrain: return "terrain";
    case CPrototype::KindBridge: return "bridge";
    default: return "prototype";
    }
}

// TKey is deduced from the table alone, so callers can pass a pair key as a plain braced list.
template <class TKey>
float FindOrOne(const std::map<TKey, float>& table, const TKey& key)
{
    const auto found = table.find(key);
    return found == table.end() ? 1.0f : found->second;
}
} // namespace

CPrototypeDatabase& CPrototypeDatabase::CreateInstance()
{
    // Pointers and references into the old database dangle from here on, and GetInstance gives
    // null until the new one is stored.
    g_instance.reset();
    CPrototype::ResetIdCounter();
    UnitTypes().Clear();
    ArmorTypes().Clear();
    AttackTypes().Clear();
    WeaponTypes().Clear();
    g_instance = std::make_unique<CPrototypeDatabase>();
    return *g_instance;
}

void CPrototypeDatabase::DestroyInstance()
{
    g_instance.reset();
}

CPrototypeDatabase* CPrototypeDatabase::GetInstance()
{
    return g_instance.get();
}

bool CPrototypeDatabase::Load(const char* directory)
{
    const std::string folder = directory;
    CLoadErrors errors;
    const bool filesRead = LoadFiles(folder, errors);
    // Copied before either return, because errors ends with this call while GetLoadErrors must
    // still work afterwards.
    m_loadErrors = errors.GetMessages();
    // Both tests are needed: files that all read well can still hold unresolved or repeated names.
    if (filesRead && errors.IsEmpty()) {
        return true;
    }
    Os::ShowMessageBox("ERROR", "The game data in \"" + folder + "\" cannot be used:\n" + errors.GetText());
    return false;
}

// A missing or broken file stops at once; names that do not resolve are all
// collected, so that one message lists them.
bool CPrototypeDatabase::LoadFiles(const std::string& folder, CLoadErrors& errors)
{
    CXmlDocument units;
    // Units go first so that they fill indices 0 to m_unitCount - 1, on which GetUnitPrototype
    // relies. The parsed units document stays alive here for the second pass.
    if (!LoadUnits(folder + "units.xml", units, errors) || !LoadWeapons(folder + "weapons.xml", errors)) {
        return false;
    }
    LoadUnitReferences(folder + "units.xml", units, errors);
    // City types must precede the mappings, whose cities look them up. Changing the order of the
    // files that hold prototypes also changes the ids that save games store.
    return LoadCityTypes(folder + "cities.xml", errors) && LoadMappings(folder + "mappings.xml", errors) &&
           LoadBridges(folder + "bridges.xml", errors) && LoadTerrain(folder + "terrain.xml", errors) &&
           LoadRules(folder + "rules.xml", errors);
}

bool CPrototypeDatabase::LoadUnits(const std::string& path, CXmlDocument& units, CLoadErrors& errors)
{
    if (!CPrototypeFile::ReadDocument(path, units, errors)) {
        return false;
    }
    CReadContext::ForEachChild(units, "unit", [&] {
        auto unit = std::make_unique<CPrototypeUnit>();
        unit->LoadFromXml(units);
        Add(std::move(unit), "unit", errors);
        // Counts repeated names as well, because Add keeps those prototypes too.
        ++m_unitCount;
    });
    return true;
}

// The second pass over the units, once their weapons exist.
void CPrototypeDatabase::LoadUnitReferences(const std::string& path, CXmlDocument& units, CLoadErrors& errors)
{
    // weapons.xml was read in between, so the error file has to be set back to the units file.
    errors.SetFile(path);
    units.ResetToRoot();
    unsigned index = 0;
    CReadContext::ForEachChild(units, "unit", [&] {
        if (index < m_unitCount) {
            // Element and prototype are matched by position, not by name: the third "unit" element
            // belongs to m_prototypes[2]. A unit with a repeated name therefore still gets its own
            // references. The cast holds because units fill the front of the list.
            static_cast<CPrototypeUnit&>(*m_prototypes[index++]).LoadReferences(units, *this, errors);
        }
    });
}

// read must set the prototype's name, since Add files it under that name right after. element
// serves both as the XML tag to look for and as the label in error messages.
template <class T, class TRead>
bool CPrototypeDatabase::LoadList(const std::string& path, const char* element, CLoadErrors& errors, TRead&& read)
{
    CXmlDocument document;
    if (!CPrototypeFile::ReadDocument(path, document, errors)) {
        return false;
    }
    CReadContext::ForEachChild(document, element, [&] {
        auto prototype = std::make_unique<T>();
        read(*prototype, document);
        Add(std::move(prototype), element, errors);
    });
    return true;
}

bool CPrototypeDatabase::LoadWeapons(const std::string& path, CLoadErrors& errors)
{
    return LoadList<CPrototypeWeapon>(
        path, "weapon", errors, [&](CPrototypeWeapon& weapon, CXmlDocument& xml) { weapon.LoadFromXml(xml, errors); });
}

bool CPrototypeDatabase::LoadCityTypes(const std::string& path, CLoadErrors& errors)
{
    return LoadList<CPrototypeCity>(path, "citytype", errors,
                                    [&](CPrototypeCity& city, CXmlDocument& xml) { city.LoadFromXml(xml, errors); });
}

bool CPrototypeDatabase::LoadBridges(const std::string& path, CLoadErrors& errors)
{
    return LoadList<CPrototypeBridge>(
        path, "bridge", errors, [&](CPrototypeBridge& bridge, CXmlDocument& xml) { bridge.LoadFromXml(xml, errors); });
}

bool CPrototypeDatabase::LoadTerrain(const std::string& path, CLoadErrors& errors)
{
    return LoadList<CPrototypeTerrain>(path, "terrain", errors, [&](CPrototypeTerrain& terrain, CXmlDocument& xml) {
        terrain.LoadFromXml(xml, *this, errors);
    });
}

bool CPrototypeDatabase::LoadMappings(const std::string& path, CLoadErrors& errors)
{
    // Declared before the navigator, so the text outlives it.
    const std::unique_ptr<char[]> text = CPrototypeFile::ReadText(path, errors);
    if (text == nullptr) {
        return false;
    }
    CXmlNavigator navigator;
    if (!navigator.Parse(text.get())) {
        errors.AddFileError("is not a well-formed XML file");
        return false;
    }
    CMappingsReader::Read(navigator, *this, m_mappings, errors);
    return true;
}

bool CPrototypeDatabase::LoadRules(const std::string& path, CLoadErrors& errors)
{
    CXmlDocument document;
    if (!CPrototypeFile::ReadDocument(path, document, errors)) {
        return false;
    }
    CRulesReader::Read(document, m_rules, errors);
    return true;
}

// Expects a prototype whose identity is set. m_prototypes owns the object and m_byName only points
// to it; growing the vector moves the owning pointers, not the objects, so the raw pointers stay
// valid.
void CPrototypeDatabase::Add(std::unique_ptr<CPrototype> prototype, const char* element, CLoadErrors& errors)
{
    const auto [entry, added] = m_byName.emplace(prototype->GetName(), prototype.get());
    if (!added) {
        // entry is the earlier holder of the name, which may be of another kind: names are shared
        // between units, weapons and all the rest.
        errors.Add(element, prototype->GetName(),
                   std::string("the name is already used by a ") + KindName(entry->second->GetKind()));
    }
    // A repeated name is kept too. It has already drawn an id, and dropping it would put every
    // later prototype one place off its id.
    m_prototypes.push_back(std::move(prototype));
}

const CPrototype* CPrototypeDatabase::GetPrototype(const char* name) const
{
    // Searching with null would build a std::string from a null pointer, which is undefined.
    if (name == nullptr) {
        return nullptr;
    }
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : found->second;
}

// Tells two cases apart: a name nobody has gives unknown unit "X", and a name of another kind
// gives "X" is a weapon, not a unit.
std::string CPrototypeDatabase::DescribeMissing(const std::string& name, const char* wantedKind) const
{
    const CPrototype* prototype = GetPrototype(name.c_str());
    if (prototype == nullptr) {
        return std::string("unknown ") + wantedKind + " \"" + name + "\"";
    }
    return "\"" + name + "\" is a " + KindName(prototype->GetKind()) + ", not a " + wantedKind;
}

const CPrototypeUnit* CPrototypeDatabase::GetUnitPrototype(unsigned index) const
{
    return index < m_unitCount ? static_cast<const CPrototypeUnit*>(m_prototypes[index].get()) : nullptr;
}

const CPrototype* CPrototypeDatabase::GetPrototypeById(int id) const
{
    return id >= 0 && id < GetPrototypeCount() ? m_prototypes[static_cast<size_t>(id)].get() : nullptr;
}

float CPrototypeDatabase::GetDamageModifier(int attackType, int armorType) const
{
    // The attack type comes first, as in the key that CMappingsReader stores; swapped numbers
    // would find another pair or none.
    return FindOrOne(m_mappings.damageModifiers, {attackType, armorType});
}

float CPrototypeDatabase::GetInaccuracyModifier(int attackType, int armorType) const
{
    return FindOrOne(m_mappings.inaccuracyModifiers, {attackType, armorType});
}

float CPrototypeDatabase::GetRoadMovementFactor(int unitType, int roadId) const
{
    const auto found = m_rules.roadFactors.find({unitType, roadId});
    // An entry for the unit type replaces the road's own factor; the two are not multiplied.
    return found != m_rules.roadFactors.end() ? found->second : FindOrOne(m_rules.roadDefaultFactors, roadId);
}

// A base cost of 2 with factor 0.5 gives 1, while -1 with factor 0 stays -1.
float CPrototypeDatabase::ApplyRoadFactor(float baseCost, int unitType, int roadId) const
{
    // -1 x 0 would give -0.0, which no "below zero" test catches.
    return baseCost < 0.0f ? baseCost : baseCost * GetRoadMovementFactor(unitType, roadId);
}

// Takes the first match, not the closest, so higher thresholds must stand earlier in the list.
// With minimums 1.5, 1.0 and 0, a damage of 1.2 skips the first style and takes the second; in
// rising order the 0 style would catch it.
const SHitStyle& CPrototypeDatabase::GetHitStyle(float damage) const
{
    for (const SHitStyle& style : m_rules.hitStyles) {
        if (style.damageMin <= damage) {
            return style;
        }
    }
    return m_hitStyleFallback;
}

const SHitStyle& CPrototypeDatabase::GetHitStyleByType(const char* type) const
{
    for (const SHitStyle& style : m_rules.hitStyles) {
        if (type != nullptr && style.type == type) {
            return style;
        }
    }
    return m_hitStyleByTypeFallback;
}

// The reference is to a list the database holds, also on a miss, so callers may keep it as long as
// the database lives.
const std::vector<std::string>& CPrototypeDatabase::GetDriveSounds(int unitType) const
{
    const auto found = m_mappings.driveSounds.find(unitType);
    return found == m_mappings.driveSounds.end() ? m_noDriveSounds : found->second;
}

int CPrototypeDatabase::GetCityIndex(const char* name) const
{
    // Null takes the same path as an unknown name and ends as -1. That result can go straight into
    // GetCityMapping or GetInitialOwner, which check the range.
    const auto found = name == nullptr ? m_mappings.cityIndexByName.end() : m_mappings.cityIndexByName.find(name);
    return found == m_mappings.cityIndexByName.end() ? -1 : found->second;
}

const SCityMapping* CPrototypeDatabase::GetCityMapping(int index) const
{
    return index >= 0 && index < GetCityCount() ? &m_mappings.cities[static_cast<size_t>(index)] : nullptr;
}

int CPrototypeDatabase::GetInitialOwner(int index) const
{
    // The city count bounds this vector as well, because ReadCities fills both in step.
    return index >= 0 && index < GetCityCount() ? m_mappings.initialOwners[static_cast<size_t>(index)] : -1;
}

const SUnitTypeFlag* CPrototypeDatabase::GetBuyingPlace(const std::string& name) const
{
    const auto found = m_mappings.buyingPlaces.find(name);
    // The pointer leads into the table and stays the database's property.
    return found == m_mappings.buyingPlaces.end() ? nullptr : &found->second;
}

int CPrototypeDatabase::GetRoadId(const char* name) const
{
    const auto found = name == nullptr ? m_rules.roadIdByName.end() : m_rules.roadIdByName.find(name);
    return found == m_rules.roadIdByName.end() ? -1 : found->second;
}

} // namespace Korvath::Prototypes
