/*
 * Loads a folder of prototype files, with a three-unit XML text as units.xml, and compares what
 * the unit getters return with that text. The fixture reloads everything before each of its tests,
 * so all of them read the same units through one database pointer. One unit fills in every element
 * the tests look at, one has only a name and shows the defaults, and one exists for its type and
 * armour. A last test stands apart from the fixture because it has to change the process locale
 * around the load.
 */
#include "game/prototypes/CPrototypeUnit.h"

#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeWeapon.h"
#include "game/prototypes/CTypeEnumeration.h"
#include "tests/game/prototypes/CPrototypeFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace Korvath::Prototypes {
namespace {

// Other tests depend on the order of the units: type ids are handed out as names first turn up, so
// moving a unit changes the ids that ABareUnitTakesTheDefaults expects. The gun_a weapon is listed
// twice with different ammunition, which shows that slots are kept one by one and not merged by
// weapon name.
constexpr const char* Units = R"(<units>
  <unit name="full" type="tank" texture="full.png" texture_destroyed="full_wreck.png">
    <displaytype type="heavy_tank"/>
    <hitpoints value="4.5"/><size value="50"/><range value="3.5"/><fuel value="35"/>
    <visualrange value="3"/><price value="450"/><initiative value="5"/><volume_used value="3"/>
    <armortype value="heavy"/><max_stack_size value="5"/>
    <preparation_times attack="2" move="1"/><grid_size width="2" height="3"/>
    <effects>
      <destroy effect="boom"/>
      <damage health="0.6" effect="smoke"/>
      <damage health="0.3" effect="fire"/>
    </effects>
    <additional_destruction_conditions>
      <condition value="out_of_ammo"/>
      <condition value="out_of_fuel"/>
    </additional_destruction_conditions>
    <weapons>
      <weapon name="gun_a" ammunition="12" inaccuracymultiplicator="0.5"/>
      <weapon name="mg_a" ammunition="7" inaccuracymultiplicator="0"/>
      <weapon name="gun_a" ammunition="3" inaccuracymultiplicator="2"/>
    </weapons>
    <specialskills><specialskill name="alert"/><specialskill name="cover"/></specialskills>
    <container>
      <enter capacity="4" can_enter="false"><unit type="infantry" can_enter="true"/></enter>
      <collateral_damage min_damage_multiplier="0.1" max_damage_multiplier="0.3"/>
      <capture can_be_captured="true"><unit type="tank" can_be_captured="false"/></capture>
      <attack can_attack="true"/>
    </container>
  </unit>
  <unit name="bare"/>
  <unit name="foot" type="infantry"><armortype value="soft"/></unit>
</units>)";

class PrototypeUnit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The text has to be in the folder before the load, because the load is what turns it into
        // prototypes.
        m_folder.Set("units.xml", Units);
        m_database = &m_folder.LoadOrFail();
    }

    // The name must be one of those in Units. The returned reference belongs to the database, so
    // it is good only while the fixture lives.
    const CPrototypeUnit& Unit(const char* name) const
    {
        const CPrototypeUnit* unit = m_database->GetPrototypeAs<CPrototypeUnit>(name);
        EXPECT_NE(unit, nullptr) << name;
        return *unit;
    }

    Support::CPrototypeFolder m_folder;
    // Borrowed from the result of LoadOrFail() and set anew for each test; the fixture never
    // deletes it.
    const CPrototypeDatabase* m_database = nullptr;
};

TEST_F(PrototypeUnit, AFullUnitReadsEveryValue)
{
    const CPrototypeUnit& unit = Unit("full");
    EXPECT_EQ(unit.GetUnitTypeName(), "tank");
    EXPECT_EQ(unit.GetUnitType(), GetUnitTypeId("tank"));
    // The display type changes the key only.
    EXPECT_EQ(unit.GetTypeTextId(), L"ID_UNIT_TYPE_heavy_tank");
    // Looking up a name that was never registered gives -1 and does not register it. This shows
    // that the display type stays out of the type ids, although the text key above is built from
    // it.
    EXPECT_EQ(GetUnitTypeId("heavy_tank"), -1);
    EXPECT_EQ(unit.GetArmorType(), GetArmorTypeId("heavy"));
    EXPECT_EQ(unit.GetArmorTypeTextId(), L"ID_UNIT_ARMORTYPE_heavy");
    EXPECT_EQ(unit.GetTexture(), "full.png");
    EXPECT_EQ(unit.GetDestroyedTexture(), "full_wreck.png");
    EXPECT_EQ(unit.GetHitPoints(), 4); // integers read like atoi
    EXPECT_EQ(unit.GetSize(), 50);
    // Unlike the hit points, where 4.5 becomes 4, the range keeps its fraction.
    EXPECT_FLOAT_EQ(unit.GetRange(), 3.5f);
    EXPECT_EQ(unit.GetFuel(), 35);
    EXPECT_EQ(unit.GetVisualRange(), 3);
    EXPECT_EQ(unit.GetPrice(), 450);
    EXPECT_EQ(unit.GetInitiative(), 5);
    EXPECT_EQ(unit.GetVolumeUsed(), 3);
    EXPECT_EQ(unit.GetMaxStackSize(), 5);
    EXPECT_EQ(unit.GetAttackPreparationTime(), 2);
    EXPECT_EQ(unit.GetMovePreparationTime(), 1);
    EXPECT_EQ(unit.GetGridWidth(), 2);
    EXPECT_EQ(unit.GetGridHeight(), 3);
    EXPECT_EQ(unit.GetDestroyEffect(), "boom");
    ASSERT_EQ(unit.GetDamageEffects().size(), 2u);
    // Damage effects keep the order of the file, so index 1 is the second row, with health 0.3 and
    // "fire".
    EXPECT_FLOAT_EQ(unit.GetDamageEffects()[1].health, 0.3f);
    EXPECT_EQ(unit.GetDamageEffects()[1].effect, "fire");
    // Only "out_of_fuel" counts.
    EXPECT_EQ(unit.GetDestructionConditions(), std::vector<int>{CPrototypeUnit::ConditionOutOfFuel});
    EXPECT_TRUE(unit.HasDestructionCondition(CPrototypeUnit::ConditionOutOfFuel));
    EXPECT_EQ(unit.GetSpecialSkills(), (std::vector<std::string>{"alert", "cover"}));
}

// Slot i of the weapons, the ammunition and the multiplicators describes the same mounted weapon.
// Dropping or merging an entry in one list alone would give later slots the wrong values.
TEST_F(PrototypeUnit, WeaponSlotsStayParallel)
{
    const CPrototypeUnit& unit = Unit("full");
    const CPrototypeWeapon* gun = m_database->GetPrototypeAs<CPrototypeWeapon>("gun_a");
    const CPrototypeWeapon* mg = m_database->GetPrototypeAs<CPrototypeWeapon>("mg_a");
    // Both gun_a slots point to the same prototype; only their ammunition, 12 and 3, and their
    // multiplicators, 0.5 and 2, tell them apart.
    EXPECT_EQ(unit.GetWeapons(), (std::vector<const CPrototypeWeapon*>{gun, mg, gun}));
    EXPECT_EQ(unit.GetAmmunition(), (std::vector<int>{12, 7, 3}));
    // Exact comparison works here because 0.5, 0 and 2 have exact binary forms.
    EXPECT_EQ(unit.GetInaccuracyMultiplicators(), (std::vector<float>{0.5f, 0.0f, 2.0f}));
}

TEST_F(PrototypeUnit, ContainerRules)
{
    const SContainerRules* rules = Unit("full").GetContainerRules();
    ASSERT_NE(rules, nullptr);
    const int tank = GetUnitTypeId("tank");
    const int infantry = GetUnitTypeId("infantry");
    EXPECT_EQ(rules->capacity, 4);
    // The enter element has no row for tanks, so they get its default of false, while the infantry
    // row overrides it with true. The capture rule below is the mirror image: true by default,
    // false for tanks.
    EXPECT_FALSE(rules->canEnter.Get(tank));
    EXPECT_TRUE(rules->canEnter.Get(infantry));
    EXPECT_TRUE(rules->canBeCaptured.Get(infantry));
    EXPECT_FALSE(rules->canBeCaptured.Get(tank));
    // The attack element has no rows at all, so its default answers for every type.
    EXPECT_TRUE(rules->canAttack.Get(tank));
    EXPECT_FLOAT_EQ(rules->minCollateralDamageMultiplier, 0.1f);
    EXPECT_FLOAT_EQ(rules->maxCollateralDamageMultiplier, 0.3f);
}

TEST_F(PrototypeUnit, ABareUnitTakesTheDefaults)
{
    const CPrototypeUnit& unit = Unit("bare");
    // A missing type and armour type register the name "0".
    EXPECT_EQ(unit.GetUnitTypeName(), "0");
    EXPECT_EQ(unit.GetUnitType(), GetUnitTypeId("0"));
    EXPECT_EQ(unit.GetArmorType(), GetArmorTypeId("0"));
    EXPECT_EQ(unit.GetTypeTextId(), L"ID_UNIT_TYPE_0");
    // The two textures differ when missing: the normal one reads as "0", the destroyed one as an
    // empty string.
    EXPECT_EQ(unit.GetTexture(), "0");
    EXPECT_EQ(unit.GetDestroyedTexture(), "");
    EXPECT_EQ(unit.GetHitPoints(), 0);
    EXPECT_FLOAT_EQ(unit.GetRange(), 0.0f);
    // A missing grid size means one by one, not zero like the other missing numbers here.
    EXPECT_EQ(unit.GetGridWidth(), 1);
    EXPECT_EQ(unit.GetGridHeight(), 1);
    EXPECT_EQ(unit.GetAttackPreparationTime(), 0);
    EXPECT_EQ(unit.GetDestroyEffect(), "");
    EXPECT_TRUE(unit.GetDamageEffects().empty());
    EXPECT_TRUE(unit.GetDestructionConditions().empty());
    EXPECT_TRUE(unit.GetWeapons().empty());
    EXPECT_TRUE(unit.GetSpecialSkills().empty());
    // Without a container element there is no rules object, so callers must test for null before
    // reading a rule.
    EXPECT_EQ(unit.GetContainerRules(), nullptr);
    // Unit types in order of first appearance.
    EXPECT_EQ(GetUnitTypeId("tank"), 0);
    EXPECT_EQ(GetUnitTypeId("0"), 1);
    // The infantry row in the container of "full" stands earlier in the text than "bare", yet
    // infantry gets its id after "0". Only the types of the units themselves count for this order.
    EXPECT_EQ(GetUnitTypeId("infantry"), 2);
}

// Decimal points stay points whatever locale the process runs in.
TEST(PrototypeUnitLocale, FloatsIgnoreTheNumericLocale)
{
    // Copied into a string because a later setlocale call may overwrite the buffer that the
    // returned pointer refers to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // A failed setlocale leaves the locale as it was, so the skip has nothing to restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
    }
    Support::CPrototypeFolder folder;
    folder.Set("units.xml", R"(<units><unit name="u" type="tank"><range value="0.5"/></unit></units>)");
    const bool loaded = folder.Load();
    // Restored before the first assertion, since a failing ASSERT_TRUE leaves the test at once and
    // later tests would run with the German locale.
    std::setlocale(LC_NUMERIC, previous.c_str());
    ASSERT_TRUE(loaded);
    // German uses a decimal comma, so a parser that follows the locale would stop at the point in
    // "0.5" and return 0. Unit 0 is the only unit in this folder.
    EXPECT_FLOAT_EQ(CPrototypeDatabase::GetInstance()->GetUnitPrototype(0)->GetRange(), 0.5f);
}

} // namespace
} // namespace Korvath::Prototypes
