/*
 * Builds single weapon prototypes straight from short XML elements, without a folder of files, and
 * checks the values, the defaults and the rules on which unit types a weapon can attack. The
 * fixture creates a new database and registers two unit types first, so that the rows of a target
 * rule have known types to name. Each test then passes its element to Read() and questions the
 * weapon it gets back. Load errors from all reads of a test gather in one shared list.
 */
#include "game/prototypes/CPrototypeWeapon.h"

#include "game/prototypes/CLoadErrors.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CTypeEnumeration.h"
#include "tests/game/prototypes/ReadElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Korvath::Prototypes {
namespace {

class PrototypeWeapon : public ::testing::Test {
protected:
    void SetUp() override
    {
        CPrototypeDatabase::CreateInstance();
        // Registered before any weapon is read, so the "tank" and "infantry" rows in the elements
        // below match ids the tests already hold.
        m_tank = UnitTypes().Register("tank");
        m_infantry = UnitTypes().Register("infantry");
    }

    // The weapon of one "weapon" element.
    std::unique_ptr<CPrototypeWeapon> Read(const std::string& element)
    {
        return Support::ReadElement<CPrototypeWeapon>(element, m_errors);
    }

    int m_tank = -1;
    int m_infantry = -1;
    // Filled by each Read() of a test and not emptied in between, so one check at the end covers
    // all the elements read.
    CLoadErrors m_errors;
};

TEST_F(PrototypeWeapon, AFullWeaponReadsEveryValue)
{
    const auto weapon = Read(R"(<weapon name="gun" type="cannon" delay_in_ms="800">
  <damage attack="40" counterattack="30"/><explosionradius value="15"/><inaccuracy value="25"/>
  <range minvalue="1" maxvalue="3"/><cooldown value="2"/><attacktype value="pierce"/>
  <effects fire="flash" impact="bang"/>
</weapon>)");
    EXPECT_EQ(weapon->GetName(), "gun");
    EXPECT_EQ(weapon->GetKind(), CPrototype::KindWeapon);
    // Type names turn into ids during the read, and the text key keeps the name itself, here
    // "cannon".
    EXPECT_EQ(weapon->GetWeaponType(), GetWeaponTypeId("cannon"));
    EXPECT_EQ(weapon->GetTypeTextId(), L"ID_WEAPON_TYPE_cannon");
    EXPECT_EQ(weapon->GetAttackType(), GetAttackTypeId("pierce"));
    EXPECT_EQ(weapon->GetAttackDamage(), 40);
    EXPECT_EQ(weapon->GetCounterattackDamage(), 30);
    EXPECT_EQ(weapon->GetExplosionRadius(), 15);
    EXPECT_EQ(weapon->GetInaccuracy(), 25);
    EXPECT_EQ(weapon->GetMinRange(), 1);
    EXPECT_EQ(weapon->GetMaxRange(), 3);
    EXPECT_EQ(weapon->GetCooldown(), 2);
    EXPECT_EQ(weapon->GetFireEffect(), "flash");
    EXPECT_EQ(weapon->GetImpactEffect(), "bang");
    EXPECT_EQ(weapon->GetDelayInMs(), 800);
}

TEST_F(PrototypeWeapon, ABareWeaponTakesTheDefaults)
{
    const auto weapon = Read(R"(<weapon name="bare"/>)");
    // A missing delay means 1000 milliseconds, while a missing range reads as 0.
    EXPECT_EQ(weapon->GetDelayInMs(), 1000);
    EXPECT_EQ(weapon->GetFireEffect(), "");
    EXPECT_EQ(weapon->GetImpactEffect(), "");
    EXPECT_EQ(weapon->GetMaxRange(), 0);
    EXPECT_EQ(weapon->GetWeaponType(), GetWeaponTypeId("0"));
    EXPECT_EQ(weapon->GetAttackType(), GetAttackTypeId("0"));
    // With neither a targets element nor a can_attack attribute, the weapon can't attack the type.
    EXPECT_FALSE(weapon->CanAttack(m_tank));
}

TEST_F(PrototypeWeapon, Targets)
{
    // Each case gives one element and the expected answer for both registered types. A type takes
    // the answer of its own row if there is one, and the default of the enclosing element
    // otherwise.
    const struct {
        const char* element;
        bool tank;
        bool infantry;
    } cases[] = {
        // an override under the default
        {R"(<weapon><targets can_attack="true"><unit type="infantry" can_attack="false"/></targets></weapon>)", true,
         false},
        // no rows
        {R"(<weapon><targets can_attack="true"/></weapon>)", true, true},
        {R"(<weapon><targets can_attack="false"/></weapon>)", false, false},
        // no targets element: the weapon element carries the rule
        {R"(<weapon can_attack="true"><unit type="tank" can_attack="false"/></weapon>)", false, true},
        // an override equal to the default
        {R"(<weapon><targets can_attack="false"><unit type="tank" can_attack="false"/>
            <unit type="infantry" can_attack="true"/></targets></weapon>)",
         false, true},
    };
    for (const auto& c : cases) {
        const auto weapon = Read(c.element);
        EXPECT_EQ(weapon->CanAttack(m_tank), c.tank) << c.element;
        EXPECT_EQ(weapon->CanAttack(m_infantry), c.infantry) << c.element;
        // Neither -1, the id of an unknown name, nor 99 has a row, so both must fall back to the
        // same default. Comparing them with each other holds for either default.
        EXPECT_EQ(weapon->CanAttack(-1), weapon->CanAttack(99)) << c.element;
    }
    EXPECT_TRUE(m_errors.IsEmpty());
}

TEST_F(PrototypeWeapon, TruthValues)
{
    // Only "false", "null" and "0" count as false here, and capitals make no difference in the
    // cases shown. Other text, even "no" or an empty value, is true, but an attribute that is
    // absent altogether is false.
    const struct {
        const char* attribute;
        bool value;
    } cases[] = {
        {R"(can_attack="False")", false},
        {R"(can_attack="NULL")", false},
        {R"(can_attack="0")", false},
        {R"(can_attack="no")", true},
        {R"(can_attack="")", true},
        {R"(can_attack="1")", true},
        {"", false},
    };
    for (const auto& c : cases) {
        const auto weapon = Read(std::string("<weapon><targets ") + c.attribute + "/></weapon>");
        EXPECT_EQ(weapon->CanAttack(m_tank), c.value) << c.attribute;
    }
}

} // namespace
} // namespace Korvath::Prototypes
