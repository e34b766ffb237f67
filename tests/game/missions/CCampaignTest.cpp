// The campaign: availability of units per mission, the current mission,
// and the save round trip by mission name.
#include "engine/archive/CArchive.h"
#include "engine/xml/CXmlDocument.h"
#include "game/missions/CCampaign.h"
#include "game/missions/SUnitAvailability.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/world/CEventManager.h"
#include "game/world/SGameEvent.h"
#include "tests/support/game/missions/CMissionTestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace MissionTests {
namespace {

using namespace Korvath::Game;

// Checks which units a mission offers, first on the availability text alone and then through a
// campaign loaded from a small XML text. The fixture parses that text before each test; the tests
// select missions by name, which activates one mission and deactivates the previous one, and
// dispatch round events to see which mission counts them. The save test loads the same definitions
// into a second campaign before reading the archive, since the save only picks out and fills in
// missions that already exist.
TEST(UnitAvailability, MissionsAvailableAndNew)
{
    struct SCase {
        const char* text;
        const char* available; // missions 1..10, 'x' where available
        int newIn;             // 0: never new
    };
    // A single number opens that mission and all later ones, so "3" gives 3 to 10, while a list
    // names exact missions, so "2,5" gives only 2 and 5. When a number appears with both signs,
    // the earlier entry decides: "5,-5" offers mission 5 and "-5,5" does not.
    const SCase cases[] = {
        {"1", "xxxxxxxxxx", 1},   {"3", "..xxxxxxxx", 3},    {"10", ".........x", 10},
        {"2,5", ".x..x.....", 2}, {"5,-5", "....x.....", 5}, {"-5,5", "..........", 0},
        {"0", "..........", 0},   {"", "..........", 0},     {"-1,3,-3", "..x.......", 3},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.text);
        const SUnitAvailability availability = SUnitAvailability::Parse(test.text);
        // The bounds match the ten characters of each pattern; mission 1 reads index 0. As
        // missions start at 1, a newIn of 0 never matches.
        for (int mission = 1; mission <= 10; ++mission) {
            EXPECT_EQ(availability.IsAvailableIn(mission), test.available[mission - 1] == 'x') << mission;
            EXPECT_EQ(availability.IsNewIn(mission), mission == test.newIn) << mission;
        }
    }
}

// Contains deliberate conflicts: the medium tank is listed twice with different missions, one unit
// is unknown to the database, and party 0 has two blocks. Loading must get past all of them.
// Mission numbers follow the order of the mission elements.
const char* const CampaignText = R"(<campaign><missions>
  <availability_units party="0">
    <unit name="infantry_usa_infanterie01" available="1"/>
    <unit name="tank_usa_mediumtank01" available="2"/>
    <unit name="tank_usa_mediumtank01" available="1"/>
    <unit name="no_such_unit" available="1"/>
  </availability_units>
  <availability_units party="0"><unit name="tank_usa_lighttank02" available="1"/></availability_units>
  <availability_units party="1"><unit name="tank_ger_mediumtank01" available="1,3"/></availability_units>
  <mission name="mission1" max_num_rounds="12"><music file="data/music/mission1.ogg"/><credits/></mission>
  <mission name="mission2"><credits/></mission>
  <mission name="mission3"><credits/></mission>
</missions></campaign>)";

class CampaignTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CXmlDocument xml;
        // A fatal failure in SetUp keeps the test body from running on a campaign without
        // missions.
        ASSERT_TRUE(xml.ParseBuffer(CampaignText));
        campaign.Load(xml);
    }

    // Dereferences the lookup result directly, so it takes only names that the prototype database
    // knows.
    static int Id(const char* unit)
    {
        return Korvath::Prototypes::CPrototypeDatabase::GetInstance()
            ->GetPrototypeAs<Korvath::Prototypes::CPrototypeUnit>(unit)
            ->GetId();
    }

    // Numbers start at 1, so Mission(1) is element 0. There is no range check, and the campaign
    // keeps ownership of the mission.
    CMission* Mission(int number) const { return campaign.GetMissions()[number - 1].get(); }

    Support::CMissionTestWorld world;
    CCampaign campaign;
};

TEST_F(CampaignTest, AvailabilityByPartyUnitAndMission)
{
    ASSERT_EQ(campaign.GetMissions().size(), 3u);
    const int medium = Id("tank_usa_mediumtank01");
    // The first entry for the tank, "2", decides. The later entry "1" would have opened mission 1
    // as well.
    EXPECT_FALSE(campaign.IsUnitAvailable(medium, Mission(1), world.human()));
    EXPECT_TRUE(campaign.IsUnitAvailable(medium, Mission(2), world.human()));
    EXPECT_FALSE(campaign.IsUnitAvailable(medium, Mission(2), world.enemy()));
    // Only the first block of a party counts.
    EXPECT_FALSE(campaign.IsUnitAvailable(Id("tank_usa_lighttank02"), Mission(1), world.human()));
    const int german = Id("tank_ger_mediumtank01");
    EXPECT_TRUE(campaign.IsUnitAvailable(german, Mission(3), world.enemy()));
    // "1,3" is a list, so mission 2 between the two stays closed.
    EXPECT_FALSE(campaign.IsUnitAvailable(german, Mission(2), world.enemy()));
    EXPECT_FALSE(campaign.IsUnitAvailable(german, nullptr, world.enemy()));

    // New units and the world's buy test follow the current mission.
    EXPECT_FALSE(campaign.IsUnitNew(medium, world.human()));
    ASSERT_TRUE(campaign.SetCurrentMission("mission2"));
    EXPECT_TRUE(campaign.IsUnitNew(medium, world.human()));
    // The infantry has been available since mission 1, so it is usable in mission 2 but no longer
    // new there.
    EXPECT_FALSE(campaign.IsUnitNew(Id("infantry_usa_infanterie01"), world.human()));
    const auto* unit =
        Korvath::Prototypes::CPrototypeDatabase::GetInstance()->GetPrototypeAs<Korvath::Prototypes::CPrototypeUnit>(
            "tank_usa_mediumtank01");
    // This overload takes no mission and uses the current one, mission 2, where the tank is open.
    EXPECT_TRUE(campaign.IsUnitAvailable(unit, world.human()));
}

TEST_F(CampaignTest, CurrentMissionNumberLastAndListening)
{
    EXPECT_EQ(campaign.GetCurrentMissionNumber(), -1);
    EXPECT_FALSE(campaign.IsLastMission());
    ASSERT_TRUE(campaign.SetCurrentMission("mission1"));
    EXPECT_EQ(campaign.GetCurrentMissionNumber(), 1);
    EXPECT_EQ(campaign.GetCurrentMission()->GetMusicFile(), "data/music/mission1.ogg");
    EXPECT_TRUE(Mission(1)->IsActive());

    ASSERT_TRUE(campaign.SetCurrentMission("mission3"));
    EXPECT_TRUE(campaign.IsLastMission());
    EXPECT_FALSE(Mission(1)->IsActive());
    CEventManager& events = *CEventManager::GetInstance();
    // Only the active mission counts the round: mission 3 goes to 1, while mission 1, deactivated
    // by the switch, stays at 0.
    events.Dispatch(events.CreateEvent<SNewRoundEvent>());
    EXPECT_EQ(Mission(1)->GetRounds(), 0);
    EXPECT_EQ(Mission(3)->GetRounds(), 1);

    // An unknown name does not keep the old choice: the call fails, mission 3 is deactivated and
    // no mission is current.
    EXPECT_FALSE(campaign.SetCurrentMission("mission9"));
    EXPECT_EQ(campaign.GetCurrentMission(), nullptr);
    EXPECT_FALSE(Mission(3)->IsActive());
}

TEST_F(CampaignTest, SaveRestoresTheCurrentMissionByName)
{
    ASSERT_TRUE(campaign.SetCurrentMission("mission2"));
    CEventManager& events = *CEventManager::GetInstance();
    // Gives the mission a round count of 1, so that the restored count differs from that of a
    // freshly loaded mission.
    events.Dispatch(events.CreateEvent<SNewRoundEvent>());
    const std::string path = world.Folder() / "campaign.sav";
    {
        CArchive out(path.c_str(), CArchive::Version, world.Names());
        campaign.Serialize(out);
        ASSERT_TRUE(out.Close());
    }
    campaign.SetCurrentMission("");

    CCampaign loaded;
    CXmlDocument xml;
    ASSERT_TRUE(xml.ParseBuffer(CampaignText));
    loaded.Load(xml);
    CArchive in(path.c_str(), world.Names());
    loaded.Serialize(in);
    ASSERT_TRUE(in.Close());
    EXPECT_EQ(loaded.GetCurrentMissionNumber(), 2);
    EXPECT_EQ(loaded.GetCurrent()->GetRounds(), 1);
    EXPECT_TRUE(loaded.GetCurrent()->IsActive());
    EXPECT_FALSE(loaded.GetMissions()[0]->IsActive());
}

TEST_F(CampaignTest, MissingFileLeavesNoMissions)
{
    CCampaign missing;
    EXPECT_FALSE(missing.Load((world.Folder() / "none.xml").c_str()));
    EXPECT_TRUE(missing.GetMissions().empty());
    // With no missions loaded, selecting one fails like any unknown name.
    EXPECT_FALSE(missing.SetCurrentMission("mission1"));
}

} // namespace
} // namespace MissionTests
