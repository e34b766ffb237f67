// The buy menu's reckoning: credits against spent, stacks topped up to their
// size, new slots while the container has room, removal from bought units
// only, stale rows ignored.
#include "app/CBuyList.h"

#include <gtest/gtest.h>

namespace {

using namespace Korvath::Game::Gui;

// Two types: a tank of price 50 stacking to 2, a jeep of price 10 to 3.
CBuyList MakeList(std::vector<SContainerSlot> loaded = {})
{
    CBuyList list;
    list.AddRow({"us_tank", 0, 50, 2});
    list.AddRow({"us_jeep", 0, 10, 3});
    list.SetLoadedSlots(std::move(loaded));
    return list;
}

TEST(BuyMenu, CreditsMustCoverPriceAndSpent)
{
    struct SCase {
        const char* name;
        int spent;
        bool accepted;
    } cases[] = {{"spent 60 refused", 60, false}, {"spent 50 accepted", 50, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CBuyList list = MakeList();
        list.SetSpent(c.spent);
        EXPECT_EQ(list.Add(0, 100, 4), c.accepted);
        EXPECT_EQ(list.GetSpent(), c.accepted ? 100 : c.spent);
        EXPECT_EQ(list.GetRows()[0].count, c.accepted ? 1 : 0);
    }
}

TEST(BuyMenu, StacksToMaxSizeThenNewSlotThenFull)
{
    CBuyList list = MakeList({{"us_jeep", 3, 3}});
    ASSERT_TRUE(list.Add(0, 1000, 3));
    ASSERT_TRUE(list.Add(0, 1000, 3));
    ASSERT_EQ(list.GetSlots().size(), 2u);
    EXPECT_EQ(list.GetSlots()[1].count, 2);
    ASSERT_TRUE(list.Add(0, 1000, 3));
    ASSERT_EQ(list.GetSlots().size(), 3u);
    EXPECT_EQ(list.GetSlots()[2].count, 1);
    ASSERT_TRUE(list.Add(0, 1000, 3));  // tops up the third slot
    EXPECT_FALSE(list.Add(0, 1000, 3)); // all three slots full
    EXPECT_EQ(list.GetRows()[0].count, 4);
    EXPECT_EQ(list.GetSpent(), 200);
}

TEST(BuyMenu, RightClickAtCountZeroChangesNothing)
{
    CBuyList list = MakeList({{"us_tank", 1, 1}});
    EXPECT_FALSE(list.Remove(0));
    EXPECT_EQ(list.GetSlots()[0].count, 1);
    EXPECT_EQ(list.GetSpent(), 0);
}

TEST(BuyMenu, RemovingTheLastBoughtUnitDropsANewSlotButKeepsATopUp)
{
    CBuyList list = MakeList({{"us_tank", 1, 1}, {"us_jeep", 1, 1}});
    ASSERT_TRUE(list.Add(0, 1000, 3)); // tops up the loaded tank
    ASSERT_TRUE(list.Add(1, 1000, 3)); // tops up the loaded jeep
    ASSERT_TRUE(list.Add(1, 1000, 3));
    ASSERT_TRUE(list.Add(1, 1000, 3)); // a new jeep slot
    ASSERT_EQ(list.GetSlots().size(), 3u);
    ASSERT_TRUE(list.Remove(1)); // the new slot has the smallest count
    ASSERT_EQ(list.GetSlots().size(), 2u);
    ASSERT_TRUE(list.Remove(0));
    ASSERT_EQ(list.GetSlots().size(), 2u);
    EXPECT_EQ(list.GetSlots()[0].prototype, "us_tank");
    EXPECT_EQ(list.GetSlots()[0].count, 1);
    EXPECT_EQ(list.GetSpent(), 20);
}

TEST(BuyMenu, SpentBelowOneBecomesZero)
{
    CBuyList list = MakeList();
    ASSERT_TRUE(list.Add(1, 100, 3));
    list.SetSpent(5);
    ASSERT_TRUE(list.Remove(1));
    EXPECT_EQ(list.GetSpent(), 0);
}

TEST(BuyMenu, F8_RowsOutsideTheListAreIgnored)
{
    CBuyList list = MakeList();
    EXPECT_FALSE(list.Add(2, 1000, 3));
    EXPECT_FALSE(list.Remove(0xFFFF));
    EXPECT_TRUE(list.GetSlots().empty());
}

TEST(BuyMenu, ProjectionPlacesBoughtUnitsAfterTheLoadedStacks)
{
    CBuyList list = MakeList({{"us_tank", 1, 1}});
    ASSERT_TRUE(list.Add(0, 1000, 2));
    ASSERT_TRUE(list.Add(0, 1000, 2));
    list.ProjectBought({{"us_tank", 1, 1}});
    ASSERT_EQ(list.GetSlots().size(), 2u);
    EXPECT_EQ(list.GetSlots()[0].count, 2);
    EXPECT_EQ(list.GetSlots()[1].count, 1);
    EXPECT_EQ(list.GetSlots()[1].loaded, 0);
}

TEST(BuyMenu, AmericanTexturesInAnyCase)
{
    EXPECT_TRUE(CBuyList::IsAmericanTexture("graphics/units/usa/sherman.png"));
    EXPECT_TRUE(CBuyList::IsAmericanTexture("graphics\\units/USA/jeep.png"));
    EXPECT_FALSE(CBuyList::IsAmericanTexture("graphics/units/ger/tiger.png"));
    EXPECT_FALSE(CBuyList::IsAmericanTexture("graphics/units/usa_old.png"));
}

} // namespace
