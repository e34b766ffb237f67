/*
 * Writes small rules.xml texts into a prototype folder, loads them and reads the results back from
 * the database. The first two tests cover the parameters and show that they count only inside
 * their wrapper element. The last two cover roads: how ids and names relate, and how a road's
 * factor changes the cost of a tile. Road ids start at 1, and 0 stands for having no road.
 */
#include "game/prototypes/CRulesReader.h"

#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CTypeEnumeration.h"
#include "tests/game/prototypes/CPrototypeFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Korvath::Prototypes {
namespace {

TEST(RulesReader, ReadsParametersAndTheContainerLimit)
{
    Support::CPrototypeFolder folder;
    folder.Set("rules.xml", R"(<rules><parameters>
  <damage>
    <critical_hit probability="0.1" multiplier="1.5"/><min_damage multiplier="0.5"/>
    <explosion_damage multiplier="0.25"/>
    <hit type="light" damage_min="0"/>
  </damage>
  <container max_stacks="6"/>
</parameters></rules>)");
    const CPrototypeDatabase& database = folder.LoadOrFail();
    EXPECT_FLOAT_EQ(database.GetCriticalHitProbability(), 0.1f);
    EXPECT_FLOAT_EQ(database.GetCriticalHitMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(database.GetMinDamageMultiplier(), 0.5f);
    EXPECT_FLOAT_EQ(database.GetExplosionDamageMultiplier(), 0.25f);
    EXPECT_EQ(database.GetMaxListedStacks(), 6);
    EXPECT_EQ(database.GetHitStyles().size(), 1u);
    EXPECT_EQ(database.GetRoadCount(), 0);
    // An unknown road name gives 0, which can't be mistaken for a real road because the first one
    // gets id 1.
    EXPECT_EQ(database.GetRoadId("no road"), 0);
}

TEST(RulesReader, WithoutParametersNothingFurtherIsRead)
{
    Support::CPrototypeFolder folder;
    // The same kinds of elements as before, but directly under the root. Without the parameters
    // element around them they are skipped, so the getters keep their zero and empty values.
    folder.Set("rules.xml", R"(<rules>
  <damage><min_damage multiplier="0.5"/><hit type="light" damage_min="0"/></damage>
  <container max_stacks="6"/>
</rules>)");
    const CPrototypeDatabase& database = folder.LoadOrFail();
    EXPECT_FLOAT_EQ(database.GetMinDamageMultiplier(), 0.0f);
    EXPECT_TRUE(database.GetHitStyles().empty());
    EXPECT_EQ(database.GetMaxListedStacks(), 0);
}

TEST(RulesReader, ARoadNamedTwiceResolvesToTheFirst)
{
    Support::CPrototypeFolder folder;
    folder.Set("rules.xml", R"(<rules><roads>
  <road type="road" movement_multiplicator="0.5"/>
  <road type="road" movement_multiplicator="0.75"><unit type="tank" movement_multiplicator="0.25"/></road>
  <road type="mud"/>
</roads></rules>)");
    const CPrototypeDatabase& database = folder.LoadOrFail();
    const int tank = GetUnitTypeId("tank");
    // The second "road" still counts and keeps id 2, so "mud" gets 3. Only the lookup by name
    // can't reach it.
    EXPECT_EQ(database.GetRoadCount(), 3);
    EXPECT_EQ(database.GetRoadId("road"), 1);
    EXPECT_EQ(database.GetRoadId("mud"), 3);
    EXPECT_FLOAT_EQ(database.GetRoadMovementFactor(tank, 1), 0.5f);
    // The tank row of road 2 replaces the road's own factor: 0.25 for tanks, 0.75 for a type
    // without a row.
    EXPECT_FLOAT_EQ(database.GetRoadMovementFactor(tank, 2), 0.25f);
    EXPECT_FLOAT_EQ(database.GetRoadMovementFactor(GetUnitTypeId("infantry"), 2), 0.75f);
    EXPECT_FLOAT_EQ(database.GetRoadMovementFactor(tank, 3), 0.0f); // a road without a factor
}

TEST(RulesReader, AnImpassableTileStaysImpassableOnAnyRoad)
{
    Support::CPrototypeFolder folder;
    folder.Set("rules.xml",
               R"(<rules><roads><road type="road" movement_multiplicator="0.5"/><road type="mud"/></roads></rules>)");
    const CPrototypeDatabase& database = folder.LoadOrFail();
    const int tank = GetUnitTypeId("tank");
    // A negative base cost marks an impassable tile and comes back unchanged. Otherwise the cost
    // is base times factor: 2.0 on road 1 gives 2.0 * 0.5 = 1.0, road 0 leaves 2.0, and road 2,
    // which has no factor, gives 0.
    const struct {
        float base;
        int road;
        float cost;
    } cases[] = {{2.0f, 1, 1.0f}, {2.0f, 0, 2.0f}, {-1.0f, 1, -1.0f}, {-1.0f, 2, -1.0f}, {2.0f, 2, 0.0f}};
    for (const auto& c : cases) {
        const float cost = database.ApplyRoadFactor(c.base, tank, c.road);
        EXPECT_FLOAT_EQ(cost, c.cost) << c.base << " on road " << c.road;
        // The sign is checked on its own because a plain product would turn -1.0 into zero on road
        // 2, and the tile would no longer count as impassable.
        EXPECT_EQ(cost < 0.0f, c.base < 0.0f) << c.base << " on road " << c.road;
    }
}

} // namespace
} // namespace Korvath::Prototypes
