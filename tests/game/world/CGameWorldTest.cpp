#include "game/world/CGameWorld.h"

#include "engine/archive/CArchive.h"
#include "game/world/level/CLevel.h"
#include "tests/game/world/CWorldFixture.h"
#include "tests/support/CSandboxFolder.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

using Korvath::Game::CGameObject;
using Korvath::Game::CGameWorld;
using Korvath::Game::CUnitCommander;
using WorldTest::CTracingObject;
using WorldTest::CWorldFixture;

using CGameWorldTest = CWorldFixture;

TEST_F(CGameWorldTest, IdsStartAtOneAndContinueAcrossWorlds)
{
    const CTracingObject* first = new CTracingObject(trace);
    EXPECT_EQ(first->GetId(), 1);
    EXPECT_EQ(World().FindObject(1), first);
    CGameWorld::DestroyInstance();
    CGameWorld::CreateInstance();
    // The id counter outlives the world: the first object of the new world gets 2, and id 1 is no
    // longer found.
    const CTracingObject* next = new CTracingObject(trace);
    EXPECT_EQ(next->GetId(), 2);
    EXPECT_EQ(World().FindObject(1), nullptr);
}

TEST_F(CGameWorldTest, ARemovedWeaponOnlyLeavesTheRegistry)
{
    // The test keeps ownership of the weapon, because a removed weapon is not put on the world's
    // list of removed objects. The stack is put there, so it is left to the world to delete.
    auto weapon = std::make_unique<CTracingObject>(trace, CGameObject::TypeWeapon);
    auto* stack = new CTracingObject(trace, CGameObject::TypeUnitCommander);
    weapon->Remove();
    stack->Remove();
    stack->Remove(); // a second removal finds nothing to append
    EXPECT_TRUE(World().GetObjects().empty());
    EXPECT_EQ(World().GetRemovedObjects(), (std::vector<CGameObject*>{stack}));
}

// Removing it removes the object it owns first, as a stack removes its
// members.
class COwningObject final : public CGameObject {
public:
    explicit COwningObject(CGameObject* owned)
        : CGameObject(TypeUnitCommander)
        , m_owned(owned)
    {}
    void Remove() override
    {
        // Changes the registry a second time within one removal, so code that removes objects
        // while walking the registry has to cope with more than one entry going.
        m_owned->Remove();
        CGameObject::Remove();
    }

private:
    CGameObject* m_owned;
};

// Covers the ways an object can be held at unload: already removed, registered, removed by its
// owner's Remove, and a bridge. The owned object is registered before its owner.
TEST_F(CGameWorldTest, UnloadLevelDeletesRegisteredAndRemovedObjectsOnce)
{
    (new CTracingObject(trace))->Remove();
    auto* owned = new CTracingObject(trace);
    new COwningObject(owned);
    new CTracingObject(trace, CGameObject::TypeBridge);
    World().UnloadLevel();
    EXPECT_TRUE(World().GetObjects().empty());
    EXPECT_TRUE(World().GetRemovedObjects().empty());
}

TEST_F(CGameWorldTest, AnObjectReadFromASaveIsFiledUnderItsSavedId)
{
    Support::CTempFolder folder;
    WorldTest::CNoArchiveWorld archiveWorld;
    auto* saved = new CTracingObject(trace); // id 1
    {
        CArchive archive((folder / "object.sav").c_str(), CArchive::Version, archiveWorld);
        saved->Serialize(archive);
        ASSERT_TRUE(archive.Close());
    }
    auto* loaded = new CTracingObject(trace); // id 2
    // Takes the first object out of the registry, so that id 1 is free when the loaded object
    // claims it.
    saved->Remove();
    CArchive archive((folder / "object.sav").c_str(), archiveWorld);
    loaded->Serialize(archive);
    ASSERT_TRUE(archive.Close());
    // Reading replaces the id 2 given at construction, and the registry entry moves along with it:
    // 1 finds the loaded object and 2 finds nothing.
    EXPECT_EQ(loaded->GetId(), 1);
    EXPECT_EQ(World().FindObject(1), loaded);
    EXPECT_EQ(World().FindObject(2), nullptr);
}

// The destructor takes the object out of the registry even without a call to Remove, so no
// dangling pointer stays behind.
TEST_F(CGameWorldTest, AnObjectDeletedWhileRegisteredLeavesTheRegistry)
{
    delete new CTracingObject(trace);
    EXPECT_TRUE(World().GetObjects().empty());
}

struct SHasUnitCase {
    const char* name;
    // Leaves out the human's tank, so that the barracks is the only thing the human has.
    bool buildingsOnly;
    bool expected;
};

// GoogleTest needs a unique name for each case of a suite; "all_moving" occurs twice and is told
// apart by the suffix.
std::string NameOf(const SHasUnitCase& test)
{
    return std::string(test.name) + (test.buildingsOnly ? "_BuildingsOnly" : "");
}

// The case's name in test listings, not its bytes.
void PrintTo(const SHasUnitCase& test, std::ostream* out)
{
    *out << NameOf(test);
}

class CHasUnit : public CWorldFixture, public ::testing::WithParamInterface<SHasUnitCase> {};

TEST_P(CHasUnit, MatchesAllMovingOrAName)
{
    AddPlayers();
    Stack("Building_Barraks_usa", human);
    if (!GetParam().buildingsOnly) {
        Stack("tank_usa_mediumtank01", human);
    }
    Stack("infantry_ger_infanterie01", opponent);
    EXPECT_EQ(World().HasUnit(GetParam().name, human), GetParam().expected);
}

// A building counts for "all" but not for "all_moving", which turns true once the tank is there.
// The last case names a unit that exists but belongs to the opponent, so the human doesn't have
// it.
INSTANTIATE_TEST_SUITE_P(Cases, CHasUnit,
                         ::testing::Values(SHasUnitCase{"all", true, true}, SHasUnitCase{"all_moving", true, false},
                                           SHasUnitCase{"all_moving", false, true},
                                           SHasUnitCase{"tank_usa_mediumtank01", false, true},
                                           SHasUnitCase{"infantry_ger_infanterie01", false, false}),
                         [](const auto& info) { return NameOf(info.param); });

// Each query is asked for something absent and must answer null, or leave the list empty, instead
// of failing. Party 1 is there as the counterpart to party 2, which no player has.
TEST_F(CGameWorldTest, QueriesAnswerNullForWhatIsNotThere)
{
    AddPlayers();
    EXPECT_EQ(World().FindPlayer(7), nullptr);
    EXPECT_EQ(World().FindPlayerByParty(2), nullptr);
    EXPECT_EQ(World().FindPlayerByParty(1), opponent);
    EXPECT_EQ(World().GetCurrentPlayer(), nullptr); // before the first turn
    City("ID_CITY_Altenbruck", "town", human, 1);
    EXPECT_EQ(World().FindCity("ID_CITY_Oberwald"), nullptr);
    std::vector<CUnitCommander*> units;
    World().GetUnits(nullptr, units);
    EXPECT_TRUE(units.empty());
}

struct SBuyCase {
    const char* place;
    const char* unit;
    bool campaignRefuses;
    bool expected;
};

// The first two cases share place and unit, so the suffix is what keeps their names unique.
std::string NameOf(const SBuyCase& test)
{
    return std::string(test.unit) + "_At_" + test.place + (test.campaignRefuses ? "_Refused" : "");
}

// The case's name in test listings, not its bytes.
void PrintTo(const SBuyCase& test, std::ostream* out)
{
    *out << NameOf(test);
}

class CCanBuyUnitAt : public CWorldFixture, public ::testing::WithParamInterface<SBuyCase> {};

TEST_P(CCanBuyUnitAt, NeedsTheCampaignAndThePlacesFlag)
{
    const SBuyCase& test = GetParam();
    if (test.campaignRefuses) {
        campaigns.unavailable.insert(test.unit);
    }
    // The campaign only matters when one exists: load one through a level.
    Support::CSandboxFolder folder;
    std::filesystem::create_directories("data/levels");
    WriteLevel("data/levels/level_7.lvl");
    ASSERT_TRUE(World().LoadLevel(7));
    EXPECT_EQ(World().CanBuyUnitAt(test.place, Unit(test.unit)), test.expected);
}

// The second case differs from the first only in the campaign's refusal. In the last two the
// campaign refuses nothing, so the answer false comes from the place: a tank sells no infantry,
// and a barracks sells no ship.
INSTANTIATE_TEST_SUITE_P(Cases, CCanBuyUnitAt,
                         ::testing::Values(SBuyCase{"Building_Barraks_usa", "tank_usa_mediumtank01", false, true},
                                           SBuyCase{"Building_Barraks_usa", "tank_usa_mediumtank01", true, false},
                                           SBuyCase{"tank_usa_mediumtank01", "infantry_usa_infanterie01", false, false},
                                           SBuyCase{"Building_Barraks_usa", "ship_usa_transport01", false, false}),
                         [](const auto& info) { return NameOf(info.param); });

TEST_F(CGameWorldTest, LoadLevelGivesStartCreditsAndMusicOfTheMission)
{
    AddPlayers();
    campaigns.mission.startCredits = {{0, 1000}, {1, 1000}};
    Support::CSandboxFolder folder;
    std::filesystem::create_directories("data/levels");
    WriteLevel("data/levels/level_7.lvl");
    ASSERT_TRUE(World().LoadLevel(7));
    EXPECT_EQ(human->GetCredits(), 1000);
    // Both entries of the mission carry 1000, yet the opponent ends up with 100, so the listed
    // amount isn't simply given to each player.
    EXPECT_EQ(opponent->GetCredits(), 100);
    EXPECT_TRUE(World().HasMusic());
    World().StartFirstTurn();
    EXPECT_EQ(sounds.log, (WorldTest::Trace{"play data/music/mission.ogg loop"}));
}

// The level file exists but the campaign has no mission for number 8. The calls at the end go
// through the first turn, an update and the end of a turn, each of which has to manage without a
// mission.
TEST_F(CGameWorldTest, AMissionTheCampaignLacksGivesNoCreditsNoMusicAndNoGoals)
{
    AddPlayers();
    // Starts from a value other than 0, so that the 0 expected below shows that loading has reset
    // the credits.
    human->SetCredits(500);
    Support::CSandboxFolder folder;
    std::filesystem::create_directories("data/levels");
    WriteLevel("data/levels/level_8.lvl");
    ASSERT_TRUE(World().LoadLevel(8));
    EXPECT_EQ(World().GetCurrentMission(), nullptr);
    EXPECT_EQ(human->GetCredits(), 0);
    EXPECT_FALSE(World().HasMusic());
    World().StartFirstTurn();
    World().Update(16, true);
    World().EndTurn();
    EXPECT_TRUE(sounds.log.empty());
}

TEST_F(CGameWorldTest, AMissingLevelLeavesNoLevel)
{
    Support::CSandboxFolder folder;
    EXPECT_FALSE(World().LoadLevel(9));
    EXPECT_EQ(World().GetLevel(), nullptr);
    // The error has to name the path that was tried.
    EXPECT_NE(World().GetLoadError().find("data/levels/level_9.lvl"), std::string::npos);
}

TEST_F(CGameWorldTest, TheSuccessSoundPlaysOnlyWhenTheGoalCountGrows)
{
    AddPlayers();
    Support::CSandboxFolder folder;
    std::filesystem::create_directories("data/levels");
    WriteLevel("data/levels/level_7.lvl");
    ASSERT_TRUE(World().LoadLevel(7));
    // Drops whatever loading has logged, so that only the updates below count.
    sounds.log.clear();
    // Over the five updates the first two goals give an achieved count of 1, 1, 0, 1 and 2. It
    // grows at the first, fourth and fifth, which makes three plays.
    campaigns.mission.goals = {{0, 0, true}, {0, 0, false}, {1, 0, true}};
    World().Update(16, false);
    World().Update(16, false);
    campaigns.mission.goals[0].achieved = false;
    World().Update(16, false);
    campaigns.mission.goals[1].achieved = true;
    World().Update(16, false);
    campaigns.mission.goals[0].achieved = true;
    World().Update(16, false);
    // Unchanged and falling counts play nothing; a playing sound starts over.
    EXPECT_EQ(sounds.log, (WorldTest::Trace{"play data/sounds/success.wav", "stop data/sounds/success.wav",
                                            "play data/sounds/success.wav", "stop data/sounds/success.wav",
                                            "play data/sounds/success.wav"}));
}

// everyTarget stays true throughout; only the second argument of Update changes. The markers must
// therefore be set anew in each update, and be switched off as well as on.
TEST_F(CGameWorldTest, TargetMarkersFollowTheChoiceEveryFrame)
{
    AddPlayers();
    Support::CSandboxFolder folder;
    std::filesystem::create_directories("data/levels");
    WriteLevel("data/levels/level_7.lvl");
    ASSERT_TRUE(World().LoadLevel(7));
    campaigns.mission.everyTarget = true;
    World().Update(16, true);
    EXPECT_TRUE(objects.stacks.front()->missionTargetShown);
    EXPECT_TRUE(objects.cities.front()->missionTargetShown);
    World().Update(16, false);
    EXPECT_FALSE(objects.stacks.front()->missionTargetShown);
    EXPECT_FALSE(objects.cities.front()->missionTargetShown);
}

// In the first frame O1 makes O2 and removes itself. O2 must wait for the second frame, in which
// O1 no longer takes part, so each is traced exactly once.
TEST_F(CGameWorldTest, AnObjectMadeDuringTheUpdateIsUpdatedFromTheNextFrame)
{
    AddPlayers();
    auto* maker = new CTracingObject(trace);
    CTracingObject* made = nullptr;
    maker->onUpdate = [&] {
        if (made == nullptr) {
            made = new CTracingObject(trace);
            maker->Remove(); // removed during the update: still updated this frame
        }
    };
    World().Update(16, false);
    World().Update(16, false);
    EXPECT_EQ(trace, (WorldTest::Trace{"O1.update", "O2.update"}));
}

TEST_F(CGameWorldTest, DestructionShutsThePlayersDownAndReleasesTheSounds)
{
    AddPlayers();
    CGameWorld::DestroyInstance();
    EXPECT_EQ(trace, (WorldTest::Trace{"P0.shutdown", "P1.shutdown"}));
    EXPECT_EQ(sounds.released, (WorldTest::Trace{"data/sounds/success.wav", "data/sounds/failed.wav"}));
    // Puts a world back, so that the test ends with one in place as it began.
    CGameWorld::CreateInstance();
}

} // namespace
