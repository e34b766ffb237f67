/*
 * Checks how a terrain's rows for unit and weapon types combine with the values on the elements
 * around them. The test loads a folder whose only terrain has rows that give some values and omit
 * others, then compares the answers for types with a full row, a partial row or none.
 */
#include "game/prototypes/CPrototypeTerrain.h"

#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CTypeEnumeration.h"
#include "tests/game/prototypes/CPrototypeFolder.h"

#include <gtest/gtest.h>

namespace Korvath::Prototypes {
namespace {

TEST(PrototypeTerrain, RowsFallBackOnTheTerrainsValues)
{
    Support::CPrototypeFolder folder;
    folder.Set("terrain.xml", R"(<terrains><terrain name="forest">
  <costs movement="2" fuel_enter="3" fuel_idle="1">
    <unit type="tank" movement="3"/>
    <unit prototype="inf_a" movement="9" fuel_enter="9"/>
  </costs>
  <unitmodifiers size_modifier="0.8"><unit type="infantry" size_modifier="0.5"/><unit type="tank"/></unitmodifiers>
  <weaponmodifiers inaccuracy_modifier="1.2" range_modifier="0.9"><weapon type="mg" range_modifier="1.5"/></weaponmodifiers>
</terrain></terrains>)");
    const CPrototypeDatabase& database = folder.LoadOrFail();
    const CPrototypeTerrain* forest = database.GetPrototypeAs<CPrototypeTerrain>("forest");
    ASSERT_NE(forest, nullptr);
    const int tank = GetUnitTypeId("tank");
    const int infantry = GetUnitTypeId("infantry");

    // The tank row gives only movement, so 3 replaces the terrain's 2, while both fuel values come
    // from the costs element.
    const STerrainCosts& tankCosts = forest->GetCosts(tank);
    EXPECT_FLOAT_EQ(tankCosts.movement, 3.0f);
    EXPECT_EQ(tankCosts.fuelEnter, 3); // inherited
    EXPECT_EQ(tankCosts.fuelIdle, 1);
    // A row keyed by prototype is kept but never answers a unit type.
    EXPECT_FLOAT_EQ(forest->GetCosts(infantry).movement, 2.0f);
    EXPECT_FLOAT_EQ(forest->GetCosts(-1).movement, 2.0f);
    const int infantryPrototype = database.GetPrototype("inf_a")->GetId();
    // Stops the test if the row is missing, since at() would throw on an absent key. The key is
    // the prototype's id, not its unit type.
    ASSERT_EQ(forest->GetCostsByPrototype().count(infantryPrototype), 1u);
    EXPECT_EQ(forest->GetCostsByPrototype().at(infantryPrototype).fuelEnter, 9);
    // Rows keyed by prototype inherit as well: this one leaves out the idle fuel and gets the
    // terrain's 1.
    EXPECT_EQ(forest->GetCostsByPrototype().at(infantryPrototype).fuelIdle, 1);

    EXPECT_FLOAT_EQ(forest->GetSizeModifier(infantry), 0.5f);
    EXPECT_FLOAT_EQ(forest->GetSizeModifier(tank), 0.8f); // a row without the value
    EXPECT_FLOAT_EQ(forest->GetSizeModifier(-1), 0.8f);

    const SWeaponModifiers& mg = forest->GetWeaponModifiers(GetWeaponTypeId("mg"));
    // The mg row replaces the range modifier and inherits the inaccuracy of 1.2. The cannon has no
    // row and gets the terrain's 0.9.
    EXPECT_FLOAT_EQ(mg.rangeModifier, 1.5f);
    EXPECT_FLOAT_EQ(mg.inaccuracyModifier, 1.2f);
    EXPECT_FLOAT_EQ(forest->GetWeaponModifiers(GetWeaponTypeId("cannon")).rangeModifier, 0.9f);
}

} // namespace
} // namespace Korvath::Prototypes
