/*
 * Loads a mappings.xml full of gaps and checks what the database answers where an attribute was
 * left out. The test replaces that one file in a folder of working defaults, loads the whole
 * folder, and then queries the database by name and by type id. The type ids have to be fetched
 * after the load, because loading is what registers the type names.
 */
#include "game/prototypes/CMappingsReader.h"

#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CTypeEnumeration.h"
#include "tests/game/prototypes/CPrototypeFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Korvath::Prototypes {
namespace {

// mappings.xml reads a missing attribute as "": a missing flag is true.
TEST(MappingsReader, MissingAttributesReadAsEmpty)
{
    Support::CPrototypeFolder folder;
    folder.Set("mappings.xml", R"(<mappings>
  <attack_armor><attack type="pierce"><armor type="heavy"/></attack></attack_armor>
  <cities>
    <city name="ID_CITY_A" citytype="village"/>
    <city name="ID_CITY_B" citytype="village" initial_owner="0"/>
    <city name="ID_CITY_C" citytype="village" initial_owner="1"/>
  </cities>
  <buying>
    <entry name="tank_a"><unit type="infantry" can_buy_type="false"/><unit type="tank"/></entry>
    <entry name="inf_a" can_buy_type="false"><unit type="tank" can_buy_type="true"/></entry>
    <entry name="tank_a" can_buy_type="false"/>
  </buying>
  <sounds>
    <unit type="tank"><drive_sound file="a.wav"/><drive_sound file="b.wav"/></unit>
  </sounds>
</mappings>)");
    const CPrototypeDatabase& database = folder.LoadOrFail();
    const int tank = GetUnitTypeId("tank");
    const int infantry = GetUnitTypeId("infantry");

    // The armor row carries neither number, and the two gaps read differently: damage becomes 0,
    // inaccuracy stays at the neutral 1.
    EXPECT_FLOAT_EQ(database.GetDamageModifier(GetAttackTypeId("pierce"), GetArmorTypeId("heavy")), 0.0f);
    EXPECT_FLOAT_EQ(database.GetInaccuracyModifier(GetAttackTypeId("pierce"), GetArmorTypeId("heavy")), 1.0f);

    // City indices start at 1 in file order. A missing owner gives -1, which keeps it apart from
    // the written owner 0.
    const struct {
        const char* name;
        int index;
        int owner;
    } cities[] = {{"ID_CITY_A", 1, -1}, {"ID_CITY_B", 2, 0}, {"ID_CITY_C", 3, 1}};
    for (const auto& c : cities) {
        EXPECT_EQ(database.GetCityIndex(c.name), c.index) << c.name;
        EXPECT_EQ(database.GetInitialOwner(c.index), c.owner) << c.name;
        EXPECT_EQ(database.GetCityMapping(c.index)->name, c.name);
    }

    // The first entry of a name wins.
    const SUnitTypeFlag* tankPlace = database.GetBuyingPlace("tank_a");
    ASSERT_NE(tankPlace, nullptr);
    // The tank row has no flag and so reads true, the infantry row says false, and -1 matches no
    // row and shows the entry's own missing flag as true. Had the later tank_a entry won, that
    // last answer would be false.
    EXPECT_TRUE(tankPlace->Get(tank));
    EXPECT_FALSE(tankPlace->Get(infantry));
    EXPECT_TRUE(tankPlace->Get(-1));
    const SUnitTypeFlag* infantryPlace = database.GetBuyingPlace("inf_a");
    ASSERT_NE(infantryPlace, nullptr);
    // The reverse case: the entry says false and its one row lifts that for tanks only.
    EXPECT_TRUE(infantryPlace->Get(tank));
    EXPECT_FALSE(infantryPlace->Get(infantry));

    // Repeated sounds are kept in file order.
    EXPECT_EQ(database.GetDriveSounds(tank), (std::vector<std::string>{"a.wav", "b.wav"}));
}

} // namespace
} // namespace Korvath::Prototypes
