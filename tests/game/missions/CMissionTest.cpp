// Missions and their goals: round limit, winning and losing, goal credits
// paid once, every goal class, the goal texts and the save round trip.
#include "engine/archive/CArchive.h"
#include "engine/xml/CXmlDocument.h"
#include "game/missions/CCity.h"
#include "game/missions/CMission.h"
#include "game/missions/goals/CMissionGoalOnTile.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CEventManager.h"
#include "game/world/CPlayer.h"
#include "game/world/SGameEvent.h"
#include "tests/support/game/missions/CMissionTestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace MissionTests {
namespace {

using namespace Korvath::Game;

// The parse check is an EXPECT, so a malformed text marks the test as failed but still reaches
// Load. The mission comes back inactive: tests that need events counted must call SetActive(true)
// themselves.
std::unique_ptr<CMission> LoadMission(const std::string& text)
{
    CXmlDocument xml;
    EXPECT_TRUE(xml.ParseBuffer(text.c_str()));
    auto mission = std::make_unique<CMission>();
    mission->Load(xml);
    return mission;
}

// Announces a round through the event manager instead of calling the mission, so the tests also
// cover the mission's own subscription. An event manager must already exist; here the fixture's
// world is built first.
void PostNewRound()
{
    CEventManager& events = *CEventManager::GetInstance();
    events.Dispatch(events.CreateEvent<SNewRoundEvent>());
}

// Fakes the loss of a unit without touching the map. Only the prototype name and the owner are
// filled in and member stays null, so a destroy goal has to count from these two alone. Units
// placed by a test stay where they are.
void PostDestroyed(const std::string& prototype, CPlayer* owner)
{
    CEventManager& events = *CEventManager::GetInstance();
    auto* event = events.CreateEvent<SMemberDestroyedEvent>();
    event->prototypeName = prototype;
    event->owner = owner;
    event->member = nullptr;
    events.Dispatch(event);
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own world
// and an unchanged city. The missions are locals of the test bodies and are therefore destroyed
// before the world they refer to.
class MissionTest : public ::testing::Test {
protected:
    Support::CMissionTestWorld world{{{"ID_CITY_Brennsdorf", {{2, 2}}}}};
};

TEST_F(MissionTest, RoundLimitLosesOnlyAfterOneMoreNewRound)
{
    const auto mission = LoadMission(R"(<mission name="mission1" max_num_rounds="10"><credits/>
        <goals party="0"><goal type="capture_city" city="ID_CITY_Brennsdorf"/></goals></mission>)");
    PostNewRound(); // inactive missions do not count
    EXPECT_EQ(mission->GetRounds(), 0);
    mission->SetActive(true);
    // Ten counted rounds equal max_num_rounds="10" and are still allowed; the loss needs a count
    // above the limit, so the eleventh event brings it. The event posted before activation must
    // not count, or the loss would come one round early.
    for (int round = 1; round <= 10; ++round) {
        PostNewRound();
    }
    EXPECT_EQ(mission->GetRounds(), 10);
    EXPECT_FALSE(mission->IsLost(world.human()));
    PostNewRound();
    EXPECT_TRUE(mission->IsLost(world.human()));
    // The limit holds for a party without goals too.
    EXPECT_TRUE(mission->IsLost(world.enemy()));
    EXPECT_FALSE(mission->IsWon(world.enemy()));
}

TEST_F(MissionTest, SecondaryGoalPaysOnceAndDoesNotWin)
{
    const auto mission = LoadMission(R"(<mission name="mission1"><credits>
          <player party="0" credits="1000"/><player party="1" credits="800"/><player party="0" credits="5"/></credits>
        <goals party="0">
          <goal type="capture_city" city="ID_CITY_Brennsdorf" credits="200"/>
          <goal type="destroy_unit" unit_type="tank_ger_mediumtank01" num="1" is_secondary="true" credits="100"/>
        </goals></mission>)");
    // Party 0 is listed twice, with 1000 and then 5. The first entry holds: the result is neither
    // 5 nor the sum 1005. A party without an entry, such as 2, starts with 0.
    EXPECT_EQ(mission->GetStartCredits(0), 1000);
    EXPECT_EQ(mission->GetStartCredits(1), 800);
    EXPECT_EQ(mission->GetStartCredits(2), 0);
    mission->SetActive(true);

    // One loss meets num="1" of the secondary goal, so its 100 credits fall due and the achieved
    // count becomes 1. The primary city goal is still open, which is why the mission is not won.
    PostDestroyed("tank_ger_mediumtank01", world.enemy());
    EXPECT_EQ(mission->CollectNewlyAchievedGoalCredits(world.human()), std::vector<int>{100});
    EXPECT_TRUE(mission->CollectNewlyAchievedGoalCredits(world.human()).empty());
    EXPECT_FALSE(mission->IsWon(world.human()));
    EXPECT_EQ(mission->GetAchievedGoalCount(world.human()), 1);

    // No event is posted here: winning follows from the city's present owner. That is also why
    // IsWon turns false again below when the enemy takes the city back, while the payment stays
    // made.
    world.City("ID_CITY_Brennsdorf")->SetOwner(world.human());
    EXPECT_TRUE(mission->IsWon(world.human()));
    EXPECT_EQ(mission->CollectNewlyAchievedGoalCredits(world.human()), std::vector<int>{200});
    // Paid once, even if the city is lost again.
    world.City("ID_CITY_Brennsdorf")->SetOwner(world.enemy());
    EXPECT_TRUE(mission->CollectNewlyAchievedGoalCredits(world.human()).empty());
    EXPECT_FALSE(mission->IsWon(world.human()));
}

TEST_F(MissionTest, OnlySecondaryGoalsWinAtOnce)
{
    // Winning asks only for the primary goals, and here there are none, so the human wins with 0
    // of 5 units destroyed and the mission not even active. The enemy has no goals at all, and
    // that does not count as a win.
    const auto mission = LoadMission(R"(<mission name="mission1"><credits/><goals party="0">
        <goal type="destroy_unit" unit_type="all" num="5" is_secondary="true"/></goals></mission>)");
    EXPECT_TRUE(mission->IsWon(world.human()));
    EXPECT_FALSE(mission->IsWon(world.enemy()));
}

TEST_F(MissionTest, DestroyCountsOnlyEnemyLossesOfTheType)
{
    const auto mission = LoadMission(R"(<mission name="mission1"><credits/>
        <goals party="0"><goal type="destroy_unit" unit_type="tank_ger_mediumtank01" num="3"/></goals>
        <goals party="1"><goal type="destroy_unit" unit_type="all" num="-1"/></goals></mission>)");
    mission->SetActive(true);
    // Four losses are posted but only two count towards the 3 needed: the third has another type
    // and the fourth belongs to the human, whose own goal this is.
    PostDestroyed("tank_ger_mediumtank01", world.enemy());
    PostDestroyed("tank_ger_mediumtank01", world.enemy());
    PostDestroyed("tank_usa_lighttank02", world.enemy());
    PostDestroyed("tank_ger_mediumtank01", world.human());
    EXPECT_FALSE(mission->IsWon(world.human()));
    CUnitCommander* enemyTank = world.Place("tank_ger_mediumtank01", world.enemy(), 1, 1);
    // A unit is marked as a target while it matches an open goal. Once the next loss brings the
    // count to 3, the same tank, still on the map, is no longer marked.
    EXPECT_TRUE(mission->IsTargetUnit(world.human(), enemyTank));
    PostDestroyed("tank_ger_mediumtank01", world.enemy());
    EXPECT_TRUE(mission->IsWon(world.human()));
    EXPECT_FALSE(mission->IsTargetUnit(world.human(), enemyTank));

    // "all" with -1: won once the other side has no unit left.
    CUnitCommander* humanTank = world.Place("tank_usa_lighttank02", world.human(), 3, 3);
    // With num="-1" the posted losses do not decide: the human has lost a tank by event above, yet
    // this one placed tank keeps the goal open until it is removed.
    EXPECT_FALSE(mission->IsWon(world.enemy()));
    humanTank->Remove();
    EXPECT_TRUE(mission->IsWon(world.enemy()));
}

TEST_F(MissionTest, RepairGoalDrainsItsTargetsAndNeedsThemBack)
{
    // The stack must stand on the tile before the mission becomes active, because the goal takes
    // its targets from the units found there. The last argument makes it a stack of two members.
    CUnitCommander* pak = world.Place("artillery_usa_pak01", world.human(), 4, 4, 2);
    const auto mission = LoadMission(R"(<mission name="mission1"><credits/><goals party="0">
        <goal type="repair_unit_on_tile" life_drain_percentage_at_start="50"><tile row="4" col="4"/></goal>
        </goals></mission>)");
    mission->SetActive(true);
    // 75 - 75 * 50 / 100 in integers.
    for (CUnitMember* member : pak->GetMembers()) {
        // 75 * 50 is 3750, and / 100 cuts that to 37, so 38 hit points remain. Working out the
        // remaining half directly would give 37 instead.
        EXPECT_EQ(member->GetHitPoints(), 38);
    }
    EXPECT_FALSE(mission->IsWon(world.human()));
    EXPECT_TRUE(mission->IsTargetUnit(world.human(), pak));
    for (CUnitMember* member : pak->GetMembers()) {
        member->SetHitPoints(75);
    }
    EXPECT_TRUE(mission->IsWon(world.human()));
    EXPECT_FALSE(mission->IsTargetUnit(world.human(), pak));
    // One of the two repaired members is gone. The goal needs all its targets, so the win is
    // withdrawn, and since a removed member cannot be repaired the mission counts as lost.
    pak->GetMembers().front()->Remove();
    EXPECT_FALSE(mission->IsWon(world.human()));
    EXPECT_TRUE(mission->IsLost(world.human()));
}

TEST_F(MissionTest, ConquerGoalNeedsEveryTargetOnOurSide)
{
    // The second tile of the goal, row 40 and column 40, gives no target. It must not hold up the
    // win, which depends on the depot alone.
    CUnitCommander* depot = world.Place("Building_Barraks_ger", world.enemy(), 5, 5);
    const auto mission = LoadMission(R"(<mission name="mission1"><credits/><goals party="0">
        <goal type="conquer_unit_on_tile"><tile row="5" col="5"/><tile row="40" col="40"/></goal>
        </goals></mission>)");
    mission->SetActive(true);
    EXPECT_FALSE(mission->IsWon(world.human()));
    EXPECT_TRUE(mission->IsTargetUnit(world.human(), depot));
    depot->SetOwner(world.human()); // what a capture does
    EXPECT_TRUE(mission->IsWon(world.human()));
    EXPECT_FALSE(mission->IsTargetUnit(world.human(), depot));
    // Having conquered the depot once is not enough: its member must also survive. Removing it
    // after the win turns the mission into a loss.
    depot->GetMembers().front()->Remove();
    EXPECT_TRUE(mission->IsLost(world.human()));
}

TEST_F(MissionTest, DestroyOnTileGoalAndTilesOffTheMap)
{
    // Place takes the column before the row, while the goal's XML names row first: column 6, row 1
    // here is the tile row="1" col="6" below.
    CUnitCommander* tank = world.Place("tank_ger_mediumtank01", world.enemy(), 6, 1, 2);
    const auto mission = LoadMission(R"(<mission name="mission1"><credits/><goals party="0">
        <goal type="destroy_unit_on_tile"><tile row="1" col="6"/></goal>
        <goal type="destroy_unit_on_tile"><tile row="-1" col="99"/></goal>
        </goals></mission>)");
    mission->SetActive(true);
    const auto goals = mission->GetGoals(world.human());
    // ASSERT stops the test before the goals are indexed. The static_cast that follows has no
    // run-time check and relies on both goals being of an on-tile type, as the XML above declares
    // them.
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_EQ(static_cast<CMissionGoalOnTile*>(goals[0])->GetTargetMembers().size(), 2u);
    EXPECT_TRUE(goals[1]->IsAchieved()); // no tile, no target
    EXPECT_FALSE(goals[0]->IsAchieved());
    // One of two targets is gone and the other is still the enemy's, so the goal stays open.
    tank->GetMembers().front()->Remove();
    EXPECT_FALSE(goals[0]->IsAchieved());
    // A member that changed sides counts as done.
    tank->SetOwner(world.human());
    EXPECT_TRUE(goals[0]->IsAchieved());
}

TEST_F(MissionTest, GoalTextsAreNumberedPerPartyAndUnknownEntriesAreSkipped)
{
    const auto mission = LoadMission(R"(<mission name="mission3"><credits/>
        <goals party="0"><goal type="capture_city" city="ID_CITY_Brennsdorf"/><goal type="no_such_goal"/>
          <goal type="destroy_unit" unit_type="all" num="1"/></goals>
        <goals party="7"><goal type="destroy_unit" unit_type="all" num="1"/></goals>
        <goals party="1"><goal type="destroy_unit" unit_type="all" num="-1"/></goals></mission>)");
    const auto human = mission->GetGoals(world.human());
    // The unknown type yields no goal and uses up no number: the goal after it is numbered 2, not
    // 3. The goals of party 7 reach neither player, and party 1 starts again at 1.
    ASSERT_EQ(human.size(), 2u);
    EXPECT_EQ(human[0]->GetDescription(), "ID_MISSIONGOAL_1_mission3");
    EXPECT_EQ(human[1]->GetDescription(), "ID_MISSIONGOAL_2_mission3");
    const auto enemy = mission->GetGoals(world.enemy());
    ASSERT_EQ(enemy.size(), 1u);
    EXPECT_EQ(enemy[0]->GetDescription(), "ID_MISSIONGOAL_1_mission3");
    EXPECT_EQ(mission->GetTip(), "ID_MISSION_TIP_mission3");
    // -1 is what a mission without max_num_rounds reports.
    EXPECT_EQ(mission->GetMaxRounds(), -1);
    EXPECT_EQ(mission->GetMusicFile(), "");
}

TEST_F(MissionTest, CaptureGoalMarksTheCityUntilOurs)
{
    const auto mission = LoadMission(R"(<mission name="mission1"><credits/><goals party="0">
        <goal type="capture_city" city="ID_CITY_Brennsdorf"/><goal type="capture_city" city="ID_CITY_Nowhere"/>
        </goals></mission>)");
    CCity* city = world.City("ID_CITY_Brennsdorf");
    // The mark belongs to the party whose goal names the city, so the enemy, who has no such goal,
    // does not see it as a target.
    EXPECT_TRUE(mission->IsTargetCity(world.human(), city));
    EXPECT_FALSE(mission->IsTargetCity(world.enemy(), city));
    city->SetOwner(world.human());
    EXPECT_FALSE(mission->IsTargetCity(world.human(), city));
    // The city that does not exist keeps the mission from being won.
    EXPECT_FALSE(mission->IsWon(world.human()));
    EXPECT_EQ(mission->GetAchievedGoalCount(world.human()), 1);
}

TEST_F(MissionTest, SaveRoundTripKeepsRoundsCountsCreditsAndTargets)
{
    CUnitCommander* tank = world.Place("tank_ger_mediumtank01", world.enemy(), 6, 1, 2);
    const std::string text = R"(<mission name="mission2"><credits/><goals party="0">
        <goal type="destroy_unit" unit_type="all" num="1" credits="50"/>
        <goal type="destroy_unit_on_tile"><tile row="1" col="6"/></goal></goals></mission>)";
    const auto saved = LoadMission(text);
    saved->SetActive(true);
    PostNewRound();
    PostNewRound();
    PostDestroyed("tank_ger_mediumtank01", world.enemy());
    // Collecting before the save marks the first goal as credited, and the save must carry that
    // mark. The tile goal is still open, so there is exactly one entry.
    ASSERT_EQ(saved->CollectNewlyAchievedGoalCredits(world.human()).size(), 1u);
    const std::string path = world.Folder() / "mission.sav";
    {
        // The inner scope ends the writing archive before the same path is opened for reading.
        // Close is checked because a failed write would otherwise show up only as a puzzling load.
        CArchive out(path.c_str(), CArchive::Version, world.Names());
        saved->Serialize(out);
        ASSERT_TRUE(out.Close());
    }
    saved->SetActive(false);
    tank->Remove(); // the targets come from the save, not from the map

    // The XML creates the goals first and Serialize then fills in their state, so both missions
    // must be loaded from the same text.
    const auto loaded = LoadMission(text);
    CArchive in(path.c_str(), world.Names());
    loaded->Serialize(in);
    ASSERT_TRUE(in.Close());
    EXPECT_EQ(loaded->GetRounds(), 2);
    EXPECT_FALSE(loaded->IsActive()); // the campaign decides, not the file
    const auto goals = loaded->GetGoals(world.human());
    EXPECT_TRUE(goals[0]->IsCredited());
    EXPECT_EQ(static_cast<CMissionGoalOnTile*>(goals[1])->GetTargetMembers(),
              static_cast<CMissionGoalOnTile*>(saved->GetGoals(world.human())[1])->GetTargetMembers());
    // The first goal is already credited, so the single entry comes from the tile goal, whose tank
    // was removed after the save.
    EXPECT_TRUE(loaded->CollectNewlyAchievedGoalCredits(world.human()).size() == 1u);
}

} // namespace
} // namespace MissionTests
