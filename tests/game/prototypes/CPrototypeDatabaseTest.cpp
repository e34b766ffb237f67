/*
 * Checks the database as a whole: numbering, lookups by name and id, modifiers from the mapping
 * and rules files, and the messages for broken input. Each test starts from a folder of small
 * working files, replaces or removes at most one of them, loads the folder and queries the
 * resulting instance. Type ids are looked up through global functions that answer for the current
 * load, so a test fetches them after loading. Failed loads are inspected too, because the instance
 * and its messages remain available.
 */
#include "game/prototypes/CPrototypeDatabase.h"

#include "game/prototypes/CPrototypeBridge.h"
#include "game/prototypes/CPrototypeCity.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/prototypes/CPrototypeWeapon.h"
#include "game/prototypes/CTypeEnumeration.h"
#include "tests/game/prototypes/CPrototypeFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvath::Prototypes {
namespace {

// Every message names the file, the element and the name at fault.
void ExpectLoadError(const CPrototypeDatabase& database, const std::string& expected)
{
    // One matching message is enough, and it need only contain the text. Other errors in the list
    // and anything in front of the file name therefore do not disturb the check.
    bool seen = false;
    for (const std::string& message : database.GetLoadErrors()) {
        seen = seen || message.find(expected) != std::string::npos;
    }
    EXPECT_TRUE(seen) << "no error contains: " << expected;
}

TEST(PrototypeDatabase, IdsAndKindsFollowTheLoadOrder)
{
    const Support::CPrototypeFolder folder;
    const CPrototypeDatabase& database = folder.LoadOrFail();

    // The ids run on across the files: units take 0 and 1, weapons 2 and 3, the city 4, the bridge
    // 5 and the terrains 6 and 7. The kinds are written as plain numbers, so renumbering the kind
    // constants fails here.
    const struct {
        const char* name;
        int id;
        int kind;
    } cases[] = {
        {"tank_a", 0, 0},  {"inf_a", 1, 0},    {"gun_a", 2, 1}, {"mg_a", 3, 1},
        {"village", 4, 2}, {"bridge_a", 5, 5}, {"grass", 6, 4}, {"water", 7, 4},
    };
    for (const auto& c : cases) {
        const CPrototype* prototype = database.GetPrototype(c.name);
        ASSERT_NE(prototype, nullptr) << c.name;
        EXPECT_EQ(prototype->GetId(), c.id) << c.name;
        EXPECT_EQ(prototype->GetKind(), c.kind) << c.name;
        EXPECT_EQ(database.GetPrototypeById(c.id), prototype) << c.name;
    }
    EXPECT_EQ(database.GetPrototypeCount(), 8);
    // With eight prototypes the valid ids are 0 to 7. One past the end and -1 both give null.
    EXPECT_EQ(database.GetPrototypeById(8), nullptr);
    EXPECT_EQ(database.GetPrototypeById(-1), nullptr);

    ASSERT_EQ(database.GetUnitPrototypeCount(), 2u);
    // This index counts units only. It equals the id here because units are numbered first, but 2
    // is a weapon's id and no unit's index.
    EXPECT_EQ(database.GetUnitPrototype(1), database.GetPrototype("inf_a"));
    EXPECT_EQ(database.GetUnitPrototype(2), nullptr);

    // The weapon comes from a file read after units.xml.
    const CPrototypeUnit* tank = database.GetUnitPrototype(0);
    ASSERT_EQ(tank->GetWeapons().size(), 1u);
    // Comparing addresses shows that the unit refers to the database's own weapon object, although
    // that weapon did not exist yet when the unit was read.
    EXPECT_EQ(tank->GetWeapons()[0], database.GetPrototype("gun_a"));
}

TEST(PrototypeDatabase, TypeIdsFollowFirstAppearance)
{
    const Support::CPrototypeFolder folder;
    folder.LoadOrFail();
    // Unit, armor, weapon and attack types are numbered separately, so tank and heavy can both be
    // 0. The second of each comes from the second unit or weapon in the default files.
    EXPECT_EQ(GetUnitTypeId("tank"), 0);
    EXPECT_EQ(GetUnitTypeId("infantry"), 1);
    EXPECT_EQ(GetArmorTypeId("heavy"), 0);
    EXPECT_EQ(GetArmorTypeId("soft"), 1);
    EXPECT_EQ(GetWeaponTypeId("mg"), 1);
    EXPECT_EQ(GetAttackTypeId("bullet"), 1);

    // Lookups never register a name.
    EXPECT_EQ(GetUnitTypeId("nope"), -1);
    EXPECT_EQ(GetUnitTypeId(nullptr), -1);
    // Counted after the two failed lookups, so a lookup that added its name would show up as 3.
    EXPECT_EQ(UnitTypes().Count(), 2);
}

TEST(PrototypeDatabase, TextIdsWidenEveryByteWithoutSign)
{
    const Support::CPrototypeFolder folder;
    const CPrototypeDatabase& database = folder.LoadOrFail();
    const struct {
        const char* name;
        const wchar_t* nameKey;
        const wchar_t* descriptionKey;
    } cases[] = {
        {"tank_a", L"ID_UNIT_NAME_tank_a", L"ID_UNIT_DESCRIPTION_tank_a"},
        {"gun_a", L"ID_WEAPON_NAME_gun_a", L"ID_WEAPON_DESCRIPTION_gun_a"},
        {"village", L"ID_CITY_TYPE_NAME_village", L"ID_CITY_TYPE_DESCRIPTION_village"},
        {"bridge_a", L"ID_BRIDGE_TYPE_NAME_bridge_a", L"ID_BRIDGE_TYPE_DESCRIPTION_bridge_a"},
        {"grass", L"ID_TERRAIN_NAME_grass", L"ID_TERRAIN_DESCRIPTION_grass"},
    };
    for (const auto& c : cases) {
        const CPrototype* prototype = database.GetPrototype(c.name);
        ASSERT_NE(prototype, nullptr) << c.name;
        EXPECT_EQ(prototype->GetNameTextId(), c.nameKey);
        EXPECT_EQ(prototype->GetDescriptionTextId(), c.descriptionKey);
    }
    // The type text is built from the type attribute, not the prototype's name: gun_a is of type
    // cannon. Terrain has no type and gives an empty id.
    EXPECT_EQ(database.GetPrototype("gun_a")->GetTypeTextId(), L"ID_WEAPON_TYPE_cannon");
    EXPECT_EQ(database.GetPrototype("tank_a")->GetArmorTypeTextId(), L"ID_UNIT_ARMORTYPE_heavy");
    EXPECT_TRUE(database.GetPrototype("grass")->GetTypeTextId().empty());
    // Where char is signed, the byte 0xE4 is -28, and widening it directly would give a different
    // wide character. It has to pass through an unsigned value to come out as 0xE4.
    EXPECT_EQ(CPrototype::MakeTextId("ID_", "K\xE4se"), std::wstring(L"ID_K") + wchar_t(0xE4) + L"se");
}

TEST(PrototypeDatabase, AttackArmourModifiers)
{
    Support::CPrototypeFolder folder;
    // The pair pierce and heavy appears in two attack elements with very different numbers, so the
    // result tells which one was used.
    folder.Set("mappings.xml", R"(<mappings>
  <attack_armor>
    <attack type="pierce">
      <armor type="heavy" modifier="0.5" inaccuracy="2"/>
      <armor type="soft" modifier="0.25"/>
    </attack>
    <attack type="pierce"><armor type="heavy" modifier="9" inaccuracy="9"/></attack>
  </attack_armor>
</mappings>)");
    const CPrototypeDatabase& database = folder.LoadOrFail();
    const int pierce = GetAttackTypeId("pierce");
    const int bullet = GetAttackTypeId("bullet");
    const int heavy = GetArmorTypeId("heavy");
    const int soft = GetArmorTypeId("soft");
    // Pairs that are not listed, and ids of -1 for unknown types, give 1 for both values, which
    // changes nothing when multiplied. Callers can pass the result of a failed type lookup without
    // checking it first.
    const struct {
        int attack;
        int armor;
        float damage;
        float inaccuracy;
    } cases[] = {
        {pierce, heavy, 0.5f, 2.0f}, // listed twice: the first listing
        {pierce, soft, 0.25f, 1.0f}, // no inaccuracy attribute
        {bullet, heavy, 1.0f, 1.0f}, // not listed
        {-1, -1, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(database.GetDamageModifier(c.attack, c.armor), c.damage) << c.attack << "/" << c.armor;
        EXPECT_FLOAT_EQ(database.GetInaccuracyModifier(c.attack, c.armor), c.inaccuracy) << c.attack << "/" << c.armor;
    }
}

TEST(PrototypeDatabase, RoadFactors)
{
    Support::CPrototypeFolder folder;
    folder.Set("rules.xml", R"(<rules><roads>
  <road type="road" movement_multiplicator="0.5"><unit type="tank" movement_multiplicator="0.8"/></road>
</roads></rules>)");
    const CPrototypeDatabase& database = folder.LoadOrFail();
    const int tank = GetUnitTypeId("tank");
    const int infantry = GetUnitTypeId("infantry");
    const int road = database.GetRoadId("road");
    // Road ids start at 1 because 0 stands for no road.
    ASSERT_EQ(road, 1);
    // Tanks have their own row with 0.8, while infantry has none and takes the road's 0.5. Id 0
    // and the unused id 2 both give the neutral 1.
    EXPECT_FLOAT_EQ(database.GetRoadMovementFactor(tank, road), 0.8f);
    EXPECT_FLOAT_EQ(database.GetRoadMovementFactor(infantry, road), 0.5f);
    EXPECT_FLOAT_EQ(database.GetRoadMovementFactor(tank, 0), 1.0f);
    EXPECT_FLOAT_EQ(database.GetRoadMovementFactor(tank, 2), 1.0f);
}

TEST(PrototypeDatabase, HitStyles)
{
    Support::CPrototypeFolder folder;
    // The light style is listed twice with different scales, so the scale shows which listing
    // answered. The thresholds run from high to low.
    folder.Set("rules.xml", R"(<rules><parameters><damage>
  <hit type="missed" damage_min="1000" scale="1"/>
  <hit type="heavy" damage_min="0.8" scale="1.2" colorROwnAttack="0.25" colorGOwnAttack="0.5"
       colorBOwnAttack="0.75" colorAOwnAttack="1" colorREnemyAttack="1" colorAEnemyAttack="0.5"/>
  <hit type="light" damage_min="0.2" scale="0.9"/>
  <hit type="light" damage_min="0" scale="5"/>
</damage></parameters></rules>)");
    const CPrototypeDatabase& database = folder.LoadOrFail();
    // The limits are inclusive. A damage of 5 falls short of 1000 but reaches 0.8, so it is heavy;
    // 0.79 just misses that and reaches 0.2, so it is light.
    const struct {
        float damage;
        const char* type;
    } cases[] = {{5.0f, "heavy"}, {0.8f, "heavy"}, {0.79f, "light"}, {0.2f, "light"}, {1000.0f, "missed"}};
    for (const auto& c : cases) {
        EXPECT_EQ(database.GetHitStyle(c.damage).type, c.type) << c.damage;
    }
    EXPECT_FLOAT_EQ(database.GetHitStyle(0.5f).scale, 0.9f);

    const SHitStyle& heavy = database.GetHitStyleByType("heavy");
    EXPECT_FLOAT_EQ(heavy.damageMin, 0.8f);
    EXPECT_FLOAT_EQ(heavy.ownAttackColor.g, 0.5f);
    EXPECT_FLOAT_EQ(heavy.ownAttackColor.b, 0.75f);
    // The enemy colour names only red and alpha. Its green reads 0, so a partly written colour is
    // not filled up with white.
    EXPECT_FLOAT_EQ(heavy.enemyAttackColor.r, 1.0f);
    EXPECT_FLOAT_EQ(heavy.enemyAttackColor.g, 0.0f);
    EXPECT_FLOAT_EQ(heavy.enemyAttackColor.a, 0.5f);
    EXPECT_FLOAT_EQ(database.GetHitStyleByType("light").scale, 0.9f);

    // Below every style, and an unknown type: two separate white fallbacks.
    const SHitStyle& byDamage = database.GetHitStyle(-1.0f);
    const SHitStyle& byType = database.GetHitStyleByType("nope");
    EXPECT_NE(&byDamage, &byType);
    for (const SHitStyle* style : {&byDamage, &byType}) {
        EXPECT_TRUE(style->type.empty());
        EXPECT_FLOAT_EQ(style->scale, 0.0f);
        EXPECT_FLOAT_EQ(style->damageMin, 0.0f);
        for (const CColor& color : {style->ownAttackColor, style->enemyAttackColor}) {
            EXPECT_EQ(color.r + color.g + color.b + color.a, 4.0f); // opaque white
        }
    }
}

TEST(PrototypeDatabase, NoCityAndNoRoadAreIdZero)
{
    const Support::CPrototypeFolder folder;
    const CPrototypeDatabase& database = folder.LoadOrFail();
    // The fixed names for no city and no road resolve to 0, a valid id, whereas a name that is
    // simply unknown gives -1. Callers must keep the two apart.
    EXPECT_EQ(database.GetCityIndex("no city"), 0);
    EXPECT_EQ(database.GetRoadId("no road"), 0);
    // Index 0 has a real entry, so the pointer is not null, but the entry has no city type. Code
    // that walks the cities from 0 must allow for that.
    ASSERT_NE(database.GetCityMapping(0), nullptr);
    EXPECT_EQ(database.GetCityMapping(0)->type, nullptr);
    EXPECT_EQ(database.GetInitialOwner(0), -1);
    // The two counts differ in meaning. The city count of 2 includes the entry for no city, so the
    // last index is 1; the road count of 1 leaves out the zero id, so the last road id equals the
    // count.
    EXPECT_EQ(database.GetCityCount(), 2);
    EXPECT_EQ(database.GetCityIndex("ID_CITY_A"), 1);
    EXPECT_EQ(database.GetCityMapping(1)->type, database.GetPrototype("village"));
    EXPECT_EQ(database.GetCityMapping(2), nullptr);
    EXPECT_EQ(database.GetCityIndex("nope"), -1);
    EXPECT_EQ(database.GetRoadId("nope"), -1);
    EXPECT_EQ(database.GetRoadCount(), 1);
    EXPECT_TRUE(database.GetDriveSounds(GetUnitTypeId("tank")).empty());
    // A unit without a buying entry gives null, not a set of flags that are all false.
    EXPECT_EQ(database.GetBuyingPlace("tank_a"), nullptr);
}

TEST(PrototypeDatabase, ASharedNameResolvesToTheFirstAndFailsTheLoad)
{
    Support::CPrototypeFolder folder;
    folder.Set("terrain.xml", R"(<terrains>
  <terrain name="tank_a"><costs movement="1"/><unitmodifiers size_modifier="1"/><weaponmodifiers/></terrain>
</terrains>)");
    // The plain load is used because failure is expected here. The database is still filled and
    // can be queried.
    EXPECT_FALSE(folder.Load());
    const CPrototypeDatabase& database = *CPrototypeDatabase::GetInstance();
    ExpectLoadError(database, "terrain.xml: terrain \"tank_a\": the name is already used by a unit");

    // Both are kept and numbered; typed lookups see only the first.
    EXPECT_EQ(database.GetPrototypeCount(), 7);
    EXPECT_EQ(database.GetPrototype("tank_a")->GetKind(), CPrototype::KindUnit);
    EXPECT_EQ(database.GetPrototypeById(6)->GetName(), "tank_a");
    EXPECT_EQ(database.GetPrototypeById(6)->GetKind(), CPrototype::KindTerrain);
    EXPECT_NE(database.GetPrototypeAs<CPrototypeUnit>("tank_a"), nullptr);
    // The name leads to the unit, which is not a terrain, so the typed lookup gives null and does
    // not go on to the second holder of the name.
    EXPECT_EQ(database.GetPrototypeAs<CPrototypeTerrain>("tank_a"), nullptr);
    EXPECT_EQ(database.GetPrototypeAs<CPrototypeWeapon>("nope"), nullptr);
}

TEST(PrototypeDatabase, ANewInstanceNumbersFromZeroAgain)
{
    const Support::CPrototypeFolder folder;
    folder.LoadOrFail();
    const CPrototypeDatabase& again = folder.LoadOrFail();
    // If numbering outlived the instance, the second load would start at 8. The type tables
    // likewise still hold two unit types.
    EXPECT_EQ(again.GetPrototype("tank_a")->GetId(), 0);
    EXPECT_EQ(again.GetPrototype("water")->GetId(), 7);
    EXPECT_EQ(GetUnitTypeId("infantry"), 1);
    EXPECT_EQ(UnitTypes().Count(), 2);

    // The reference above must not be used after this call, which is why the remaining check goes
    // through the instance pointer.
    CPrototypeDatabase::DestroyInstance();
    EXPECT_EQ(CPrototypeDatabase::GetInstance(), nullptr);
}

// Each broken fixture fails the load with a message naming file, element and name.
TEST(PrototypeDatabase, BrokenFilesFailTheLoad)
{
    // Each row breaks one file and leaves the other six at their defaults. The unit "u" that lists
    // itself as a weapon covers a name that exists but is of the wrong kind, which gets another
    // message than an unknown name.
    const struct {
        const char* file;
        const char* bytes; // null: the file is missing
        const char* expected;
    } cases[] = {
        {"weapons.xml", nullptr, "weapons.xml: cannot be opened"},
        {"rules.xml", nullptr, "rules.xml: cannot be opened"},
        {"terrain.xml", "<terrains><terrain name=\"x\">", "terrain.xml: is not a well-formed XML file"},
        {"mappings.xml", "<mappings><cities>", "mappings.xml: is not a well-formed XML file"},
        {"units.xml", R"(<units><unit name="u" type="tank"><weapons><weapon name="gun_x"/></weapons></unit></units>)",
         "units.xml: unit \"u\": unknown weapon \"gun_x\""},
        {"units.xml", R"(<units><unit name="u" type="tank"><weapons><weapon name="u"/></weapons></unit></units>)",
         "units.xml: unit \"u\": \"u\" is a unit, not a weapon"},
        {"units.xml",
         R"(<units><unit name="u" type="tank"><container><enter><unit type="ship"/></enter></container></unit></units>)",
         "units.xml: unit \"u\": unknown unit type \"ship\""},
        {"weapons.xml", R"(<weapons><weapon name="gun_a"><targets><unit type="ship"/></targets></weapon></weapons>)",
         "weapons.xml: weapon \"gun_a\": unknown unit type \"ship\""},
        {"cities.xml", R"(<cities><citytype name="village"><capture><unit type="ship"/></capture></citytype></cities>)",
         "cities.xml: citytype \"village\": unknown unit type \"ship\""},
        {"mappings.xml", R"(<mappings><cities><city name="ID_CITY_A" citytype="town"/></cities></mappings>)",
         "mappings.xml: city \"ID_CITY_A\": unknown city type \"town\""},
        {"mappings.xml", R"(<mappings><attack_armor><attack type="laser"/></attack_armor></mappings>)",
         "mappings.xml: attack \"laser\": unknown attack type \"laser\""},
        {"mappings.xml", R"(<mappings><buying><entry name="gun_a"/></buying></mappings>)",
         "mappings.xml: entry \"gun_a\": \"gun_a\" is a weapon, not a unit"},
        {"mappings.xml",
         R"(<mappings><sounds><unit type="ship"><drive_sound file="a.wav"/></unit></sounds></mappings>)",
         "mappings.xml: sounds unit \"ship\": unknown unit type \"ship\""},
        {"bridges.xml", R"(<bridges><bridge name="b"><units><unit type="ship"/></units></bridge></bridges>)",
         "bridges.xml: bridge \"b\": unknown unit type \"ship\""},
        {"terrain.xml",
         R"(<terrains><terrain name="t"><costs><unit prototype="tank_x"/></costs><unitmodifiers/><weaponmodifiers/></terrain></terrains>)",
         "terrain.xml: terrain \"t\": unknown unit \"tank_x\""},
        {"terrain.xml",
         R"(<terrains><terrain name="t"><costs/><unitmodifiers/><weaponmodifiers><weapon type="laser"/></weaponmodifiers></terrain></terrains>)",
         "terrain.xml: terrain \"t\": unknown weapon type \"laser\""},
        {"terrain.xml", R"(<terrains><terrain name="t"><costs/><weaponmodifiers/></terrain></terrains>)",
         "terrain.xml: terrain \"t\": has no unitmodifiers element"},
        {"rules.xml", R"(<rules><roads><road type="road"><unit type="ship"/></road></roads></rules>)",
         "rules.xml: road \"road\": unknown unit type \"ship\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // A new folder for each case keeps one row's damage from reaching the next.
        Support::CPrototypeFolder folder;
        if (c.bytes == nullptr) {
            folder.Remove(c.file);
        } else {
            folder.Set(c.file, c.bytes);
        }
        EXPECT_FALSE(folder.Load());
        ExpectLoadError(*CPrototypeDatabase::GetInstance(), c.expected);
        // Checked for every row: a type name that occurs only in a reference must be reported and
        // never registered, or a later reference to it would pass unnoticed.
        EXPECT_EQ(GetUnitTypeId("ship"), -1);
    }
}

} // namespace
} // namespace Korvath::Prototypes
