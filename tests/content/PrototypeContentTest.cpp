// The shipped prototype files: they load cleanly, every name the code spells
// out exists with the right kind, and the values keep every rule alive.
#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CPrototypeBridge.h"
#include "game/prototypes/CPrototypeCity.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/prototypes/CPrototypeWeapon.h"
#include "game/prototypes/CTypeEnumeration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Korvath::Prototypes {
namespace {

// Loads the shipped prototype files into the database singleton before each test and checks them
// rule by rule. Broken rules are collected through Check instead of ending the test, and TearDown
// reports the whole list as one failure, so a test body without any EXPECT can still fail. Units
// and All turn the database's counters and ids into typed lists for the loops. The text, skill and
// effect tests also read a content file of their own and compare the names in it with those the
// prototypes use.
const std::string ContentFolder = std::string(KV_SOURCE_DIR) + "/content/";
const std::string PrototypeFolder = ContentFolder + "data/prototypes/";

std::string Lower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 0x7F.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The name alone decides the side: "truck_ger_Fuel" is lowered to "truck_ger_fuel" and contains
// "_ger". Every other name counts as American, even one without a side in it, such as
// "Building_infatrybunker".
bool IsGerman(const CPrototypeUnit& unit)
{
    return Lower(unit.GetName()).find("_ger") != std::string::npos;
}

// The ASCII text of a localisation key.
std::string Narrow(const std::wstring& key)
{
    std::string text;
    for (const wchar_t c : key) {
        // The cast cuts each wide character down to one char, which loses nothing as long as the
        // key is ASCII.
        text += static_cast<char>(c);
    }
    return text;
}

// GoogleTest builds a new fixture object for each test, so the fault list starts empty and the
// database is loaded afresh every time. Prototype pointers must not outlive the test, as TearDown
// destroys the instance.
class PrototypeContent : public ::testing::Test {
protected:
    void SetUp() override
    {
        CPrototypeDatabase& database = CPrototypeDatabase::CreateInstance();
        const bool loaded = database.Load(PrototypeFolder.c_str());
        // Each load error becomes a failure of its own before the assertion below can leave SetUp,
        // so the reasons for a failed load are in the output.
        for (const std::string& error : database.GetLoadErrors()) {
            ADD_FAILURE() << error;
        }
        // A fatal failure in SetUp makes GoogleTest leave out the test body but still run
        // TearDown, so no test sees m_database as null.
        ASSERT_TRUE(loaded);
        m_database = &database;
    }

    void TearDown() override
    {
        // EXPECT rather than ASSERT: a fatal assertion would return here and leave the singleton
        // alive for the next test.
        EXPECT_TRUE(m_faults.empty()) << Faults();
        CPrototypeDatabase::DestroyInstance();
    }

    // Records "<file>: <element> "<name>": <problem>" unless the rule holds.
    void Check(bool rule, const char* file, const char* element, const std::string& name, const std::string& problem)
    {
        // The arguments are evaluated before the call, whether the rule holds or not, so an
        // expression passed as name or problem cannot rely on the rule to guard it. The test goes
        // on after a fault, and code that needs the rule must test it again.
        if (!rule) {
            m_faults.push_back(std::string(file) + ": " + element + " \"" + name + "\": " + problem);
        }
    }

    std::string Faults() const
    {
        std::string text;
        for (const std::string& fault : m_faults) {
            text += fault + "\n";
        }
        return text;
    }

    // The database keeps ownership of the units; the vector holds plain pointers in index order.
    std::vector<const CPrototypeUnit*> Units() const
    {
        std::vector<const CPrototypeUnit*> units;
        for (unsigned i = 0; i < m_database->GetUnitPrototypeCount(); ++i) {
            units.push_back(m_database->GetUnitPrototype(i));
        }
        return units;
    }

    // Walks the ids from 0 to the prototype count and keeps those of T's kind. T must derive from
    // CPrototype and have a StaticKind.
    template <class T>
    std::vector<const T*> All() const
    {
        std::vector<const T*> prototypes;
        for (int id = 0; id < m_database->GetPrototypeCount(); ++id) {
            const CPrototype* prototype = m_database->GetPrototypeById(id);
            // This comparison is what makes the static_cast valid; nothing else checks the type.
            if (prototype->GetKind() == T::StaticKind) {
                prototypes.push_back(static_cast<const T*>(prototype));
            }
        }
        return prototypes;
    }

    // Null until SetUp has loaded the files; not owned by the fixture object.
    const CPrototypeDatabase* m_database = nullptr;
    std::vector<std::string> m_faults;
};

TEST_F(PrototypeContent, HardCodedNamesExistWithTheirKind)
{
    for (const char* type : {"tank", "infantry", "artillery", "aerial", "building", "special_truck", "ship"}) {
        // A negative id is taken to mean that the type is unknown.
        Check(GetUnitTypeId(type) >= 0, "units.xml", "unit type", type, "no unit has this type");
    }
    const char* units[] = {
        // the computer opponent
        "Infantry_ger_saboteur01", "infantry_usa_saboteur01", "truck_ger_Fuel", "truck_usa_Fuel",
        "truck_ger_Ammunition", "truck_usa_Ammunition", "truck_ger_construction", "truck_usa_construction",
        // the tutorial and its buy list
        "Building_usa_Fueldepot", "Building_infatrybunker", "Building_usa_Watchtower", "Building_Barraks_usa",
        "Building_Airfield_usa", "artillery_usa_howitzer02", "tank_usa_infanterietank01", "tank_usa_lighttank02",
        "tank_usa_mediumtank01", "Aircraft_usa_carrierfigther01", "Aircraft_usa_Stuka01", "artillery_usa_pak01",
        "infantry_usa_infanterie01"};
    for (const char* name : units) {
        // A null result covers two cases, an unknown name and a prototype of another kind, so the
        // message names both.
        Check(m_database->GetPrototypeAs<CPrototypeUnit>(name) != nullptr, "units.xml", "unit", name,
              "missing, or not a unit");
    }
    // For ships a part of the name is enough, and it may stand anywhere in it:
    // "ship_usa_carrier01" would satisfy the first entry. The comparison is case-sensitive.
    for (const char* part : {"ship_usa_carrier", "ship_usa_battleship"}) {
        // Kept in a variable because begin() and end() must come from the same vector; two calls
        // of Units() would give two different ones.
        const auto all = Units();
        Check(std::any_of(all.begin(), all.end(),
                          [&](const CPrototypeUnit* unit) { return unit->GetName().find(part) != std::string::npos; }),
              "units.xml", "unit", part, "no unit name contains it");
    }
    Check(m_database->GetPrototypeAs<CPrototypeTerrain>("blocked_terrain") != nullptr, "terrain.xml", "terrain",
          "blocked_terrain", "missing");
    for (const char* type : {"explosion", "destroyed", "missed"}) {
        // The lookup hands back a style to read from even for a type that is missing, so the type
        // of the result is compared with the one asked for.
        Check(m_database->GetHitStyleByType(type).type == type, "rules.xml", "hit", type, "missing");
    }
    // Number 0 has to stay with "no city" and "no road"; the loops over cities and roads further
    // down start at 1 for that reason.
    EXPECT_EQ(m_database->GetCityIndex("no city"), 0);
    EXPECT_EQ(m_database->GetRoadId("no road"), 0);
}

TEST_F(PrototypeContent, NamesAreUsable)
{
    // These words already have a meaning as values: "0" is the texture of a unit without one, for
    // example, and "no city" and "no road" are looked up as index 0. A prototype of that name
    // could not be told apart from them.
    const std::set<std::string> reserved = {"0", "no city", "no road", "all", "all_moving"};
    for (int id = 0; id < m_database->GetPrototypeCount(); ++id) {
        const std::string& name = m_database->GetPrototypeById(id)->GetName();
        Check(reserved.count(name) == 0, "prototypes", "prototype", name, "the name is reserved");
        // Allows the codes 0x21 to 0x7E, so spaces, control characters and everything beyond ASCII
        // are refused.
        Check(std::all_of(name.begin(), name.end(), [](unsigned char c) { return c > ' ' && c < 0x7F; }), "prototypes",
              "prototype", name, "the name is not plain ASCII");
    }
}

// One unit can break several of these rules, and each is recorded on its own. Many of them tie two
// values together, so changing one value in units.xml may require changing the other.
TEST_F(PrototypeContent, UnitValuesKeepTheRulesAlive)
{
    for (const CPrototypeUnit* unit : Units()) {
        const std::string& name = unit->GetName();
        const bool building = unit->GetUnitTypeName() == "building";
        // Null for a unit that is no container; the checks that use it test for that first.
        const SContainerRules* hold = unit->GetContainerRules();
        Check(unit->GetInitiative() >= 1, "units.xml", "unit", name, "initiative below 1");
        Check(unit->GetHitPoints() >= 1, "units.xml", "unit", name, "hitpoints below 1");
        Check(unit->GetSize() >= 1 && unit->GetSize() <= 99, "units.xml", "unit", name, "size outside 1-99");
        Check(unit->GetMaxStackSize() >= 1 && unit->GetMaxStackSize() <= 10, "units.xml", "unit", name,
              "max_stack_size outside 1-10");
        // A container counts as capturable as soon as one case allows it: a default of false with
        // a single true override is enough, and a default of true counts whatever the overrides
        // say.
        const bool capturable =
            hold != nullptr && (hold->canBeCaptured.defaultValue ||
                                std::any_of(hold->canBeCaptured.overrides.begin(), hold->canBeCaptured.overrides.end(),
                                            [](const auto& entry) { return entry.second; }));
        // Read as "if building or capturable, then stack size 1". A building with a stack size of
        // 5 passes the 1-10 check above and fails here.
        Check(!(building || capturable) || unit->GetMaxStackSize() == 1, "units.xml", "unit", name,
              "buildings and capturable containers stack alone");
        // Works in both directions: a building with a range fails, and so does any other unit
        // without one. Other tests rely on it when they take a range above 0 as the sign of a unit
        // that moves.
        Check(building ? unit->GetRange() == 0.0f : unit->GetRange() > 0.0f, "units.xml", "unit", name,
              "only buildings have range 0");
        // Both 0 and values below -1 are refused.
        Check(unit->GetFuel() == -1 || unit->GetFuel() > 0, "units.xml", "unit", name,
              "fuel is -1 (none used) or above 0");
        // Only a negative fuel value rules the condition out: -1 together with out_of_fuel fails,
        // while a unit with 40 fuel may have the condition or not.
        Check(unit->GetFuel() >= 0 || !unit->HasDestructionCondition(CPrototypeUnit::ConditionOutOfFuel), "units.xml",
              "unit", name, "out_of_fuel without fuel dies at its first turn end");
        Check(unit->GetTexture() != "0", "units.xml", "unit", name, "no texture");
        const bool american = Lower(unit->GetTexture()).find("/usa/") != std::string::npos;
        // Comparing two bools with != demands that exactly one is true. A "_ger" unit with a
        // texture below /USA/ fails, and so does a unit without "_ger" whose texture lies
        // elsewhere. The path is lowered first, so its case does not matter.
        Check(american != IsGerman(*unit), "units.xml", "unit", name,
              "American textures lie below /USA/, German ones elsewhere");
        // A price of 0 is left out. For the others both limits are included: 100 and 300 pass, 99
        // and 301 fail.
        if (unit->GetPrice() > 0 && IsGerman(*unit)) {
            Check(unit->GetPrice() >= 100 && unit->GetPrice() <= 300, "units.xml", "unit", name,
                  "German prices lie between 100 and 300");
        }
        // Weapons, ammunition and inaccuracy multiplicators are parallel lists: one slot number
        // reads all three, so the other two need an entry for each weapon.
        for (size_t slot = 0; slot < unit->GetWeapons().size(); ++slot) {
            Check(unit->GetAmmunition()[slot] > 0, "units.xml", "unit", name, "a weapon without ammunition");
            Check(unit->GetInaccuracyMultiplicators()[slot] > 0.0f, "units.xml", "unit", name,
                  "inaccuracymultiplicator missing or 0");
        }
        if (hold != nullptr) {
            Check(hold->capacity >= 1, "units.xml", "unit", name, "a container without capacity");
        }
    }
}

TEST_F(PrototypeContent, BothSidesCanFight)
{
    const auto units = Units();
    for (const bool german : {false, true}) {
        const char* side = german ? "German" : "American";
        Check(std::any_of(units.begin(), units.end(),
                          [&](const CPrototypeUnit* unit) {
                              // All four conditions must meet in the same unit. A side with an
                              // armed unit that has no price and an unarmed truck that has one
                              // still fails.
                              return IsGerman(*unit) == german && unit->GetRange() > 0.0f && unit->GetPrice() > 0 &&
                                     !unit->GetWeapons().empty();
                          }),
              "units.xml", "side", side, "no armed, mobile unit for sale");
    }
}

TEST_F(PrototypeContent, SkillsAreKnownToTheFactory)
{
    // This list is kept by hand. A skill that is new in units.xml is reported until its name is
    // added here.
    const std::set<std::string> factory = {"hit_and_run",
                                           "destroy_bridge",
                                           "repair_bridge",
                                           "recon",
                                           "cover",
                                           "wild_mustang",
                                           "outmaneuver",
                                           "tracer",
                                           "mark",
                                           "sniper",
                                           "rocket_launcher",
                                           "bomb_carpet",
                                           "capture_container",
                                           "stop_capture_container",
                                           "camouflage",
                                           "uncover",
                                           "block_weapons",
                                           "block_container",
                                           "block_movement",
                                           "alert"};
    for (const CPrototypeUnit* unit : Units()) {
        for (const std::string& skill : unit->GetSpecialSkills()) {
            // Refill skills need no entry in the list; the word may stand anywhere in the name.
            const bool refill = skill.find("refill") != std::string::npos;
            Check(factory.count(skill) == 1 || refill, "units.xml", "unit", unit->GetName(),
                  "unknown skill \"" + skill + "\"");
        }
    }
}

TEST_F(PrototypeContent, WeaponsCanHit)
{
    for (const CPrototypeWeapon* weapon : All<CPrototypeWeapon>()) {
        Check(weapon->GetInaccuracy() >= 1, "weapons.xml", "weapon", weapon->GetName(), "inaccuracy below 1");
        // Equal limits are allowed: 1 to 1 passes, while 0 to 3 and 3 to 2 fail.
        Check(weapon->GetMinRange() >= 1 && weapon->GetMaxRange() >= weapon->GetMinRange(), "weapons.xml", "weapon",
              weapon->GetName(), "ranges are not 1 <= min <= max");
    }
    // Every attack the units can make does damage.
    const auto units = Units();
    // Tries each weapon of each unit against every unit, its own side included, since sides play
    // no part in the damage table. The same pair of attack and armour comes up again and again, so
    // one missing entry in mappings.xml can fill many lines of the fault list.
    for (const CPrototypeUnit* shooter : units) {
        for (const CPrototypeWeapon* weapon : shooter->GetWeapons()) {
            for (const CPrototypeUnit* target : units) {
                // Whether a weapon may attack depends on the target's unit type, but the damage
                // depends on its armour type. Two tanks with different armour therefore need two
                // entries above 0.
                if (weapon->CanAttack(target->GetUnitType())) {
                    Check(m_database->GetDamageModifier(weapon->GetAttackType(), target->GetArmorType()) > 0.0f,
                          "mappings.xml", "attack", AttackTypes().GetName(weapon->GetAttackType()),
                          "no damage against armour " + ArmorTypes().GetName(target->GetArmorType()));
                }
            }
        }
    }
}

TEST_F(PrototypeContent, TerrainModifiersArePositive)
{
    // HardCodedNamesExistWithTheirKind checks that both types exist; the costs below are read with
    // these ids.
    const int aerial = GetUnitTypeId("aerial");
    const int ship = GetUnitTypeId("ship");
    bool shipsCanSail = false;
    for (const CPrototypeTerrain* terrain : All<CPrototypeTerrain>()) {
        const std::string& name = terrain->GetName();
        const bool blocked = name == "blocked_terrain";
        // Starts at -1, which is no type's id, so the values handed out for an unknown type have
        // to keep the rule too.
        for (int type = -1; type < UnitTypes().Count(); ++type) {
            Check(terrain->GetSizeModifier(type) > 0.0f, "terrain.xml", "terrain", name,
                  "size modifier not above 0 for " + UnitTypes().GetName(type));
            // A negative movement cost means impassable, so a cost of 0 on blocked_terrain fails
            // as well.
            Check(!blocked || terrain->GetCosts(type).movement < 0.0f, "terrain.xml", "terrain", name,
                  "passable for " + UnitTypes().GetName(type));
        }
        for (int type = -1; type < WeaponTypes().Count(); ++type) {
            const SWeaponModifiers& modifiers = terrain->GetWeaponModifiers(type);
            Check(modifiers.inaccuracyModifier > 0.0f && modifiers.rangeModifier > 0.0f, "terrain.xml", "terrain", name,
                  "weapon modifiers not above 0 for " + WeaponTypes().GetName(type));
        }
        // Aircraft must be able to cross everything except blocked_terrain; for other unit types a
        // terrain may well be closed.
        Check(blocked || terrain->GetCosts(aerial).movement > 0.0f, "terrain.xml", "terrain", name,
              "aircraft cannot fly over it");
        // One terrain that ships can enter is enough, so the result is only judged after the loop.
        shipsCanSail = shipsCanSail || terrain->GetCosts(ship).movement > 0.0f;
    }
    Check(shipsCanSail, "terrain.xml", "unit type", "ship", "can enter no terrain");
}

TEST_F(PrototypeContent, CitiesBridgesAndRoads)
{
    for (const CPrototypeCity* city : All<CPrototypeCity>()) {
        const std::string& name = city->GetName();
        Check(city->GetRoundsNeeded() >= 1, "cities.xml", "citytype", name, "capture rounds_needed below 1");
        // Either source of income will do; only a city with neither fails.
        Check(city->GetCreditsPerTile() > 0 || city->GetCreditsForOwner() > 0, "cities.xml", "citytype", name,
              "no income");
        for (int type = 0; type < UnitTypes().Count(); ++type) {
            const SCityProtection& protection = city->GetProtection(type);
            Check(protection.sizeModifier > 0.0f && protection.damageModifier > 0.0f, "cities.xml", "citytype", name,
                  "protection not above 0 for " + UnitTypes().GetName(type));
        }
    }
    for (int index = 1; index < m_database->GetCityCount(); ++index) {
        const SCityMapping& city = *m_database->GetCityMapping(index);
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        Check(city.name.rfind("ID_CITY_", 0) == 0, "mappings.xml", "city", city.name, "not named ID_CITY_...");
        // Looks the name up again and expects the same index. If cities 3 and 7 shared a name, the
        // lookup could return only one of the two numbers, and the other city would fail.
        Check(m_database->GetCityIndex(city.name.c_str()) == index, "mappings.xml", "city", city.name,
              "the name is used twice");
        const int owner = m_database->GetInitialOwner(index);
        // -1 passes as well as the two values the message names.
        Check(owner >= -1 && owner <= 1, "mappings.xml", "city", city.name, "initial_owner is not 0 or 1");
    }
    for (const CPrototypeBridge* bridge : All<CPrototypeBridge>()) {
        Check(bridge->GetRoundsNeededToDestroy() >= 1 && bridge->GetRoundsNeededToBuild() >= 1, "bridges.xml", "bridge",
              bridge->GetName(), "rounds below 1");
    }
    Check(m_database->GetRoadCount() >= 1, "rules.xml", "roads", "road", "no road");
    // The last number is included here, unlike in the city loop: with two roads, 1 and 2 are both
    // checked. The city count includes the "no city" entry at 0, the road count has no such entry.
    for (int road = 1; road <= m_database->GetRoadCount(); ++road) {
        for (int type = 0; type < UnitTypes().Count(); ++type) {
            Check(m_database->GetRoadMovementFactor(type, road) > 0.0f, "rules.xml", "road", std::to_string(road),
                  "factor not above 0 for " + UnitTypes().GetName(type));
        }
    }
}

TEST_F(PrototypeContent, BuyingPlacesHoldWhatTheySell)
{
    bool american = false;
    bool german = false;
    for (const CPrototypeUnit* place : Units()) {
        // Null means that the unit is not a buying place.
        const SUnitTypeFlag* sells = m_database->GetBuyingPlace(place->GetName());
        if (sells == nullptr) {
            continue;
        }
        american = american || !IsGerman(*place);
        german = german || IsGerman(*place);
        const SContainerRules* hold = place->GetContainerRules();
        Check(hold != nullptr && hold->capacity >= 1, "mappings.xml", "entry", place->GetName(),
              "a buying place without a container");
        // The container is tested in the loop condition because Check only records the missing one
        // above and the test carries on.
        for (int type = 0; hold != nullptr && type < UnitTypes().Count(); ++type) {
            // What a place sells it must also let in; the reverse is not asked, so it may take in
            // types it does not sell.
            Check(!sells->Get(type) || hold->canEnter.Get(type), "mappings.xml", "entry", place->GetName(),
                  "sells " + UnitTypes().GetName(type) + " but cannot take it in");
        }
    }
    Check(american && german, "mappings.xml", "buying", "entry", "both sides need a buying place");
}

TEST_F(PrototypeContent, MovingUnitTypesHaveDriveSounds)
{
    for (const CPrototypeUnit* unit : Units()) {
        if (unit->GetRange() > 0.0f) {
            // Sounds belong to the unit type, not the unit, so a type without one is listed once
            // for each of its moving units.
            Check(!m_database->GetDriveSounds(unit->GetUnitType()).empty(), "mappings.xml", "sounds unit",
                  unit->GetUnitTypeName(), "no drive sound");
        }
    }
}

TEST_F(PrototypeContent, HitStylesRunFromHighToLow)
{
    const std::vector<SHitStyle>& styles = m_database->GetHitStyles();
    // Has to be fatal: back() below is undefined on an empty vector.
    ASSERT_FALSE(styles.empty());
    for (size_t i = 0; i < styles.size(); ++i) {
        // The test for i == 0 comes first and keeps styles[i - 1] inside the vector. Equal
        // neighbours pass: 80, 50, 50, 0 is in order, while 50, 80 is reported at the 80.
        Check(i == 0 || styles[i].damageMin <= styles[i - 1].damageMin, "rules.xml", "hit", styles[i].type,
              "listed after a lower damage_min");
        Check(styles[i].ownAttackColor.a == 1.0f && styles[i].enemyAttackColor.a == 1.0f, "rules.xml", "hit",
              styles[i].type, "alpha is not 1");
        Check(styles[i].scale > 0.0f, "rules.xml", "hit", styles[i].type, "scale not above 0");
    }
    // With the falling order above, a last value of 0 ensures that any damage from 0 upwards
    // reaches the damage_min of at least one style.
    Check(styles.back().damageMin == 0.0f, "rules.xml", "hit", styles.back().type, "the last damage_min is not 0");
    for (const char* type : {"explosion", "destroyed", "missed"}) {
        // These three are fetched by type. The high threshold keeps ordinary damage values from
        // reaching them.
        Check(m_database->GetHitStyleByType(type).damageMin >= 1000.0f, "rules.xml", "hit", type,
              "chosen by damage as well");
    }
    EXPECT_GT(m_database->GetExplosionDamageMultiplier(), 0.0f);
    EXPECT_GT(m_database->GetMinDamageMultiplier(), 0.0f);
    EXPECT_GT(m_database->GetMaxListedStacks(), 0);
}

// Every key the prototypes form has a German text.
TEST_F(PrototypeContent, EveryTextKeyHasAText)
{
    std::ifstream file(ContentFolder + "lang/de/loka.txt", std::ios::binary);
    ASSERT_TRUE(file.good());
    std::set<std::string> keys;
    for (std::string line; std::getline(file, line);) {
        // The key ends at the first colon, so colons in the text do no harm. A carriage return at
        // the line end falls into the part that is dropped.
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            keys.insert(line.substr(0, colon));
        }
    }
    // The keys in capitals are not the ones formed from the hit styles below: "explosion" gives
    // "ID_DAMAGE_explosion", and the set tells the two apart.
    std::set<std::string> needed = {"ID_DAMAGE_EXPLOSION", "ID_DAMAGE_MISSED", "ID_DAMAGE_DESTROYED",
                                    "ID_WEAPON_CATEGORY_unknown"};
    for (int id = 0; id < m_database->GetPrototypeCount(); ++id) {
        const CPrototype* prototype = m_database->GetPrototypeById(id);
        // Taking the addresses avoids four copies and compiles because these getters return
        // references.
        for (const std::wstring* key : {&prototype->GetNameTextId(), &prototype->GetDescriptionTextId(),
                                        &prototype->GetTypeTextId(), &prototype->GetArmorTypeTextId()}) {
            if (!key->empty()) {
                needed.insert(Narrow(*key));
            }
        }
    }
    for (const CPrototypeWeapon* weapon : All<CPrototypeWeapon>()) {
        // The first category found in the name wins, so the order counts: a weapon with both "pak"
        // and "mg" in its name needs only the "pak" text. A name without any of them adds nothing
        // here.
        for (const char* category : {"kwk", "pak", "flak", "howitzer", "mg", "bomb"}) {
            if (weapon->GetName().find(category) != std::string::npos) {
                needed.insert(std::string("ID_WEAPON_CATEGORY_") + category);
                break;
            }
        }
    }
    for (const SHitStyle& style : m_database->GetHitStyles()) {
        needed.insert("ID_DAMAGE_" + style.type);
    }
    // The city names are text keys themselves; index 0 is left out because "no city" is not one.
    for (int index = 1; index < m_database->GetCityCount(); ++index) {
        needed.insert(m_database->GetCityMapping(index)->name);
    }
    for (const std::string& key : needed) {
        Check(keys.count(key) == 1, "lang/de/loka.txt", "key", key, "no text");
    }
}

// The skills that units name have their settings in skills.xml.
TEST_F(PrototypeContent, NamedSkillsExist)
{
    CXmlDocument skills;
    std::ifstream file(PrototypeFolder + "skills.xml", std::ios::binary);
    // Without the file the test is skipped, not failed. A file that is there but cannot be parsed
    // does fail.
    if (!file.good()) {
        GTEST_SKIP() << "skills.xml is not shipped yet";
    }
    ASSERT_TRUE(skills.ParseStream(file));
    std::set<std::string> defined;
    // EnterChild already stands on the first skill, hence the do-while. With no skill in the file
    // the set stays empty, and every skill a unit names is reported.
    if (skills.EnterChild("skill")) {
        do {
            defined.insert(skills.GetString("name"));
        } while (skills.NextSibling("skill"));
    }
    for (const CPrototypeUnit* unit : Units()) {
        for (const std::string& skill : unit->GetSpecialSkills()) {
            // Stricter than the factory test: refill skills need an entry here too.
            Check(defined.count(skill) == 1, "skills.xml", "skill", skill, "named by unit " + unit->GetName());
        }
    }
}

// The effects that units and weapons name exist in effects.xml.
TEST_F(PrototypeContent, NamedEffectsExist)
{
    CXmlDocument effects;
    std::ifstream file(PrototypeFolder + "effects.xml", std::ios::binary);
    if (!file.good()) {
        GTEST_SKIP() << "effects.xml is not shipped yet";
    }
    ASSERT_TRUE(effects.ParseStream(file));
    std::set<std::string> defined;
    std::set<std::string> sixFold; // one sequence per facing
    if (effects.EnterChild("effects.effect")) {
        do {
            defined.insert(effects.GetString("name"));
            // Counting the sequences moves the position down into the effect. Without restoring
            // it, the name read afterwards and the step to the next effect would start from a
            // sequence.
            effects.PushPosition();
            int sequences = 0;
            if (effects.EnterChild("sequence")) {
                do {
                    ++sequences;
                } while (effects.NextSibling("sequence"));
            }
            effects.PopPosition();
            // Exactly six: an effect with five or seven sequences remains known but cannot serve
            // as a fire effect.
            if (sequences == 6) {
                sixFold.insert(effects.GetString("name"));
            }
        } while (effects.NextSibling("effect"));
    }
    for (const CPrototypeUnit* unit : Units()) {
        std::vector<std::string> names = {unit->GetDestroyEffect()};
        for (const SDamageEffect& damage : unit->GetDamageEffects()) {
            names.push_back(damage.effect);
        }
        for (const std::string& name : names) {
            Check(name.empty() || defined.count(name) == 1, "effects.xml", "effect", name,
                  "named by unit " + unit->GetName());
        }
    }
    for (const CPrototypeWeapon* weapon : All<CPrototypeWeapon>()) {
        const std::string& fire = weapon->GetFireEffect();
        // A fire effect that does not exist and one with the wrong number of sequences give the
        // same message. An impact effect only has to exist.
        Check(fire.empty() || sixFold.count(fire) == 1, "effects.xml", "effect", fire,
              "the fire effect of " + weapon->GetName() + " needs six sequences");
        const std::string& impact = weapon->GetImpactEffect();
        Check(impact.empty() || defined.count(impact) == 1, "effects.xml", "effect", impact,
              "named by weapon " + weapon->GetName());
    }
}

} // namespace
} // namespace Korvath::Prototypes
