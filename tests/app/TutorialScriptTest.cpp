// The tutorial's phase script on the installation's tutorial levels: each
// set-up's effect on the map and each goal's true and false case.
#include "app/CGuiMediator.h"
#include "app/GuiWidgetNames.h"
#include "app/tutorial/CTutorial.h"
#include "game/missions/CCampaignFactory.h"
#include "game/missions/CCity.h"
#include "game/missions/CMapObjectFactory.h"
#include "game/missions/IQuestMarker.h"
#include "engine/rendering/math/CVector3.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/units/CContainer.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/CUnitObjectFactory.h"
#include "game/units/IUnitView.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/SGameEvent.h"
#include "game/world/level/CLevel.h"
#include "tests/app/CRecordingWindows.h"
#include "tests/support/game/CHeadlessGame.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Korvath::Game;
using Korvath::Game::Tutorial::CTutorial;

// Runs the tutorial's phase script against real level files in a headless game, with recording
// windows in place of a screen. StartMission loads the level and registers the tutorial as event
// listener, so it has to come first: the lookups by owner, name and type read the running world. A
// test then either calls Phase, which applies a phase's set-up to the map, or sets the phase alone
// and asks IsStepDone, which judges the goal and also marks targets. The results are read back
// from tiles, containers, fuel, quest marks and the tutorial's own counters. Stacks taken off the
// map stay alive, so tests compare the same pointers before and after.
class TutorialScriptTest : public testing::Test {
protected:
    // The game is left first, while the skill factory and table still exist. The body also runs
    // before the members are destroyed, so the mediator and the factories handed to the level are
    // still there when it ends.
    ~TutorialScriptTest() override
    {
        m_game.LeaveGame();
        CSpecialSkill::SetFactory(nullptr);
        CSkillTable::DestroyInstance();
    }

    // Missions count from 1 here and from 0 in CTutorial. StartMission(2) gives mission id 1002,
    // the file level_Tutorial02.lvl and mission index 1. The fixed 0 in the path means the number
    // must have one digit.
    void StartMission(int number)
    {
        ASSERT_TRUE(m_game.PrototypesLoaded());
        // The skill factory and the loaded skill table are both in place before the level file is
        // started; the destructor removes them again once the level has been left.
        CSkillFactory::Install();
        ASSERT_TRUE(CSkillTable::CreateInstance().Load());
        Support::SHeadlessGameSetup setup;
        setup.missionId = 1000 + number;
        setup.services.ui = &m_mediator;
        setup.services.campaigns = &m_campaigns;
        setup.services.levelObjects = &m_objects;
        const std::string path = "data/levels/level_Tutorial0" + std::to_string(number) + ".lvl";
        ASSERT_TRUE(m_game.StartLevelFile(path, setup)) << m_game.GetError();
        m_tutorial.SetMissionIndex(number - 1);
        // Registered only after the level has started, so turn begins raised during the start are
        // not counted. A test that needs an own turn count of 1 has to play a full round first.
        CEventManager::GetInstance()->AddListener(&m_tutorial);
    }

    // Asks the world anew on each call, so stacks made or removed since the last call are taken
    // into account. The result can hold stacks without a tile, which is why callers check GetTile
    // before they use it.
    std::vector<CUnitCommander*> Stacks(CPlayer& player) const
    {
        std::vector<CUnitCommander*> stacks;
        m_game.World().GetUnits(&player, stacks);
        return stacks;
    }
    // Matches the prototype name exactly and gives an empty vector when nothing fits. Callers that
    // take .at(0) then fail with an exception instead of reading past the end.
    std::vector<CUnitCommander*> Named(CPlayer& player, const std::string& name) const
    {
        std::vector<CUnitCommander*> found;
        for (CUnitCommander* stack : Stacks(player)) {
            if (stack->GetPrototype()->GetName() == name) {
                found.push_back(stack);
            }
        }
        return found;
    }
    // Compares the unit type, not the prototype, so one call gathers different models of a kind,
    // such as all stacks of type "tank".
    std::vector<CUnitCommander*> OfType(CPlayer& player, const std::string& type) const
    {
        std::vector<CUnitCommander*> found;
        for (CUnitCommander* stack : Stacks(player)) {
            if (stack->GetPrototype()->GetUnitTypeName() == type) {
                found.push_back(stack);
            }
        }
        return found;
    }
    // Jumps straight to a phase and applies its set-up without playing the ones before. Goal tests
    // call SetPhase alone instead, which leaves the map as it was loaded.
    void Phase(int phase)
    {
        m_tutorial.SetPhase(phase);
        m_tutorial.SetupStep();
    }
    static bool Marked(const CUnitCommander* stack) { return stack->GetView()->IsQuestTargetShown(); }
    // Dereferences the current level, so it may be called only between a successful StartMission
    // and the end of the test.
    CGrid& Grid() const { return *m_game.World().GetLevel()->GetGrid(); }

    // The order of these members matters: m_objects takes the address of m_units, the mediator
    // takes the windows, and the tutorial takes both. Destruction runs backwards, so the users go
    // before what they refer to. The mediator goes before the game, but by then the destructor has
    // already left the level.
    CCampaignFactory m_campaigns;
    CUnitObjectFactory m_units;
    CMapObjectFactory m_objects{&m_units};
    Support::CHeadlessGame m_game;
    Support::CRecordingWindows m_windows;
    Gui::CGuiMediator m_mediator{nullptr, m_windows, nullptr};
    CTutorial m_tutorial{m_mediator, m_windows};
};

// Goes from phase 0 straight to 3 and 4, so the returns must work from what phase 0 put aside,
// without the set-ups of phases 1 and 2.
TEST_F(TutorialScriptTest, Mission0FuelPhasesTakeAwayAndBringBackTanksAndTheDepotCargo)
{
    StartMission(1);
    const std::vector<CUnitCommander*> tanks = OfType(m_game.Human(), "tank");
    const std::vector<CUnitCommander*> depots = Named(m_game.Human(), "Building_usa_Fueldepot");
    ASSERT_FALSE(tanks.empty());
    ASSERT_EQ(depots.size(), 1u);
    // A stack has no cargo of its own; the container belongs to a member, here the first one of
    // the depot's stack.
    CContainer* depot = depots[0]->GetMembers().front()->GetContainer();
    ASSERT_NE(depot, nullptr);
    ASSERT_EQ(depot->GetStacks().size(), 1u);
    CUnitCommander* cargo = depot->GetStacks().front();
    // The tiles are noted before Phase(0) clears them. The depot is added to the same map because
    // phase 3 has to return it together with the tanks.
    std::map<CUnitCommander*, CGridTile*> tiles;
    for (CUnitCommander* stack : tanks) {
        tiles[stack] = stack->GetTile();
    }
    tiles[depots[0]] = depots[0]->GetTile();

    Phase(0);
    for (CUnitCommander* tank : tanks) {
        EXPECT_EQ(tank->GetFuel(), tank->GetPrototype()->GetFuel() / 3);
        EXPECT_EQ(tank->GetTile(), nullptr);
    }
    EXPECT_EQ(depots[0]->GetTile(), nullptr);
    EXPECT_TRUE(depot->GetStacks().empty());
    // The cargo is neither on the map nor carried, yet it still exists: phase 4 must load this
    // very stack again, not a new one of the same kind.
    EXPECT_EQ(cargo->GetTile(), nullptr);
    EXPECT_EQ(cargo->GetCarrier(), nullptr);

    Phase(3);
    // Each stack must stand on its old tile, not just somewhere on the map. The cargo is left out
    // here, since it is checked only after phase 4.
    for (const auto& [stack, tile] : tiles) {
        EXPECT_EQ(stack->GetTile(), tile) << stack->GetPrototype()->GetName();
    }
    Phase(4);
    ASSERT_EQ(depot->GetStacks().size(), 1u);
    EXPECT_EQ(depot->GetStacks().front(), cargo);
}

// Follows the states of one phase change: a page is shown by Run and left by NextPage, the two
// pages of phase 0 lead to StatePlaying, and the met goal leads to page 0 of phase 1.
TEST_F(TutorialScriptTest, RunPlaysThePhaseUntilItsGoalThenShowsTheNextPage)
{
    StartMission(1);
    const int offset[2] = {0, 0};
    bool finished = false;
    m_tutorial.Run(16, offset); // set-up of phase 0, page 0 shown
    EXPECT_EQ(OfType(m_game.Human(), "tank").at(0)->GetTile(), nullptr);
    m_tutorial.NextPage(finished);
    m_tutorial.Run(16, offset);
    m_tutorial.NextPage(finished);
    ASSERT_EQ(m_tutorial.GetState(), CTutorial::StatePlaying);
    // No infantry has used its move points yet, so this Run finds the goal unmet and must stay in
    // phase 0.
    m_tutorial.Run(16, offset);
    EXPECT_EQ(m_tutorial.GetPhase(), 0);
    OfType(m_game.Human(), "infantry").at(0)->SetMovePoints(0.0f);
    // The Run that finds the goal met only moves on to phase 1 and leaves its page waiting in
    // StateToShow. It takes one more Run to open the dialog.
    m_tutorial.Run(16, offset);
    EXPECT_EQ(m_tutorial.GetPhase(), 1);
    EXPECT_EQ(m_tutorial.GetPage(), 0);
    EXPECT_EQ(m_tutorial.GetState(), CTutorial::StateToShow);
    m_tutorial.Run(16, offset);
    EXPECT_TRUE(m_windows.IsOpen(Gui::GWID_DIALOG_TUTORIALSTEP));
    EXPECT_EQ(m_tutorial.GetState(), CTutorial::StateShown);
}

// Uses SetPhase without the set-up, so the tanks keep their loaded fuel and each change of a goal
// comes from a value the test itself sets.
TEST_F(TutorialScriptTest, Mission0GoalsWaitForTheMovesAndTheFuel)
{
    StartMission(1);
    const std::vector<CUnitCommander*> infantry = OfType(m_game.Human(), "infantry");
    const std::vector<CUnitCommander*> tanks = OfType(m_game.Human(), "tank");
    ASSERT_FALSE(infantry.empty());

    m_tutorial.SetPhase(0);
    EXPECT_FALSE(m_tutorial.IsStepDone());
    // The mark is a side effect of asking for the goal, so it can be checked only after IsStepDone
    // has run.
    EXPECT_TRUE(Marked(infantry.front()));
    // The goal reads move points, not orders given: setting them to 0 by hand counts as having
    // moved.
    infantry.back()->SetMovePoints(0.0f);
    EXPECT_TRUE(m_tutorial.IsStepDone());

    m_tutorial.SetPhase(3);
    EXPECT_FALSE(m_tutorial.IsStepDone());
    // Phase 3 waits for the tanks to run dry. Their fuel of 0 is also the starting point of the
    // phase 4 check below, which would have no false case without it.
    for (CUnitCommander* tank : tanks) {
        tank->SetFuel(0);
    }
    EXPECT_TRUE(m_tutorial.IsStepDone());
    EXPECT_TRUE(Marked(tanks.front()));

    m_tutorial.SetPhase(4);
    EXPECT_FALSE(m_tutorial.IsStepDone());
    for (CUnitCommander* tank : tanks) {
        tank->SetFuel(tank->GetPrototype()->GetFuel());
    }
    EXPECT_TRUE(m_tutorial.IsStepDone());

    // The last phase of this mission has no task, so its goal holds at once.
    m_tutorial.SetPhase(5);
    EXPECT_TRUE(m_tutorial.IsStepDone());
}

// Phase 0 clears the northern part of the map and later phases return it in steps. Each step is
// checked both ways: what must be back and what must still be away.
TEST_F(TutorialScriptTest, Mission1OpensTheMapBandByBand)
{
    StartMission(2);
    std::map<CUnitCommander*, CGridTile*> north;
    for (CPlayer* player : {&m_game.Human(), &m_game.Opponent()}) {
        for (CUnitCommander* stack : Stacks(*player)) {
            // Takes both players' stacks on rows 0 to 49, before any set-up. A stack without a
            // tile is left out, as there would be no place to compare later.
            if (stack->GetTile() != nullptr && stack->GetTile()->GetRow() < 50) {
                north[stack] = stack->GetTile();
            }
        }
    }
    CUnitCommander* barracks = Named(m_game.Human(), "Building_Barraks_usa").at(0);
    CContainer* hold = barracks->GetMembers().front()->GetContainer();
    ASSERT_EQ(hold->GetStacks().size(), 1u);
    CUnitCommander* saboteur = hold->GetStacks().front();

    Phase(0);
    for (const auto& [stack, tile] : north) {
        // Watchtowers are the one exception and keep a tile; the comparison fails both for a tower
        // that vanished and for another stack that stayed.
        const bool tower = stack->GetPrototype()->GetName() == "Building_usa_Watchtower";
        EXPECT_EQ(stack->GetTile() != nullptr, tower) << stack->GetPrototype()->GetName();
    }
    EXPECT_TRUE(hold->GetStacks().empty());
    EXPECT_EQ(saboteur->GetTile(), nullptr);

    // The predicate says whether a stack should be back, and equality demands exactly that. It is
    // given the recorded row, because a stack that is away has no tile to ask.
    const auto expectBack = [&](const char* when, auto back) {
        for (const auto& [stack, tile] : north) {
            const bool expected = back(*stack, tile->GetRow());
            EXPECT_EQ(stack->GetTile() == tile, expected) << when << " " << stack->GetPrototype()->GetName();
        }
    };
    const auto isEnemyUnit = [this](const CUnitCommander& s) {
        return s.GetOwner() == &m_game.Opponent() && s.GetPrototype()->GetUnitTypeName() != "building";
    };
    const auto isTower = [](const CUnitCommander& s) {
        return s.GetPrototype()->GetName() == "Building_usa_Watchtower";
    };
    Phase(2);
    // The first band: an enemy unit from row 35 is back, one from row 20 is not, since 31 is the
    // lowest row returned. Enemy buildings stay away whatever their row.
    expectBack("phase 2", [&](const CUnitCommander& s, int row) {
        return isTower(s) || &s == barracks || (isEnemyUnit(s) && row >= 31);
    });
    Phase(3);
    // The row no longer counts, so the enemy unit from row 20 returns as well, along with the
    // airfield and aircraft. Enemy buildings other than towers still have to be missing.
    expectBack("phase 3", [&](const CUnitCommander& s, int) {
        const std::string& name = s.GetPrototype()->GetName();
        return isTower(s) || &s == barracks || isEnemyUnit(s) || name == "Building_Airfield_usa" ||
               s.GetPrototype()->GetUnitTypeName() == "aerial";
    });
    Phase(4);
    // Now whatever the opponent owns is back, buildings included. Human stacks that fit none of
    // the conditions must still be off their old tiles.
    expectBack("phase 4", [&](const CUnitCommander& s, int) {
        const std::string& name = s.GetPrototype()->GetName();
        return isTower(s) || &s == barracks || s.GetOwner() == &m_game.Opponent() || name == "Building_Airfield_usa" ||
               s.GetPrototype()->GetUnitTypeName() == "aerial";
    });
    ASSERT_EQ(hold->GetStacks().size(), 1u);
    EXPECT_EQ(hold->GetStacks().front(), saboteur);
}

// Puts a second stack into the hold next to the level's own saboteur, to show that a set-up
// remembers more than one stack per container.
TEST_F(TutorialScriptTest, F_HeldCargo_TwoSaboteursOfOneBarracksBothComeBack)
{
    StartMission(2);
    CUnitCommander* barracks = Named(m_game.Human(), "Building_Barraks_usa").at(0);
    CContainer* hold = barracks->GetMembers().front()->GetContainer();
    const auto* saboteur =
        Korvath::Prototypes::CPrototypeDatabase::GetInstance()->GetPrototypeAs<Korvath::Prototypes::CPrototypeUnit>(
            "infantry_usa_saboteur01");
    ASSERT_NE(saboteur, nullptr);
    CUnitCommander* second = (new CUnitMember(saboteur, &m_game.Human()))->GetStack();
    ASSERT_TRUE(hold->Load(second));
    ASSERT_EQ(hold->GetStacks().size(), 2u) << "the saboteurs merged; the fixture needs two stacks";
    // Noted before Phase(0) empties the hold. The comparison after Phase(4) covers both the
    // pointers and their order, so new stacks or a swapped order would fail.
    const std::vector<CUnitCommander*> loaded = hold->GetStacks();

    Phase(0);
    EXPECT_TRUE(hold->GetStacks().empty());
    Phase(4);
    EXPECT_EQ(hold->GetStacks(), loaded);
}

TEST_F(TutorialScriptTest, Mission1FightPhasesWaitForALossAndTheNextTurn)
{
    StartMission(2);
    Phase(0);
    EXPECT_FALSE(m_tutorial.IsStepDone());
    // Asking for the goal marks the opponent's stacks on the map. Those that phase 0 put aside
    // have no tile and must stay unmarked.
    for (CUnitCommander* stack : Stacks(m_game.Opponent())) {
        EXPECT_EQ(Marked(stack), stack->GetTile() != nullptr);
    }
    SMemberDestroyedEvent lost;
    lost.type = SMemberDestroyedEvent::TypeId;
    // The loss is handed to the tutorial directly, without a real fight; the type is set by hand.
    m_tutorial.OnGameEvent(&lost);
    EXPECT_FALSE(m_tutorial.IsStepDone()); // the turn of the loss is not over
    // Two calls make one round: the first passes the turn to the opponent, the second back to the
    // player. That own turn begin reaches the tutorial through the event manager.
    m_game.EndTurn();
    m_game.EndTurn();
    EXPECT_TRUE(m_tutorial.IsStepDone());
}

TEST_F(TutorialScriptTest, Mission2BuysAndCountsMembersNotStacks)
{
    StartMission(3);
    // The first own turn began before the tutorial listened.
    m_game.EndTurn();
    m_game.EndTurn();
    ASSERT_EQ(m_tutorial.GetOwnTurnCount(), 1);
    Phase(0);
    // The set-up of phase 0 fixes the player's credits at 20000 and fills the buy list with nine
    // rows.
    EXPECT_EQ(m_game.Human().GetCredits(), 20000);
    EXPECT_EQ(m_mediator.GetBuyList().GetRows().size(), 9u);
    EXPECT_FALSE(m_tutorial.IsStepDone());
    EXPECT_TRUE(Marked(Named(m_game.Human(), "Building_Barraks_usa").at(0)));

    // One stack of five members per kind, made beside the barracks.
    CUnitCommander* place = Named(m_game.Human(), "Building_Barraks_usa").at(0);
    const char* kinds[] = {"tank_usa_lighttank02", "infantry_usa_infanterie01", "Aircraft_usa_Stuka01"};
    int column = 0;
    for (const char* name : kinds) {
        const auto* prototype =
            Korvath::Prototypes::CPrototypeDatabase::GetInstance()->GetPrototypeAs<Korvath::Prototypes::CPrototypeUnit>(
                name);
        ASSERT_NE(prototype, nullptr) << name;
        CUnitMember* first = new CUnitMember(prototype, &m_game.Human());
        // Starts at 1 because the first member already counts: four more are merged into its
        // stack, which gives five members in one stack. A goal that counted stacks would see just
        // one.
        for (int i = 1; i < 5; ++i) {
            (new CUnitMember(prototype, &m_game.Human()))->GetStack()->MergeInto(first->GetStack());
        }
        float x = 0;
        float y = 0;
        // The three kinds get a tile each, side by side. With the barracks on column 10, row 20,
        // they stand on columns 12, 13 and 14 of row 23.
        Grid().GetTileCenter(place->GetTile()->GetColumn() + 2 + column++, place->GetTile()->GetRow() + 3, &x, &y);
        first->GetStack()->SetPosition(CVector3(x, y, 0.0f));
        // PlaceOnMap is not told a tile, so the position has to be set before it is called.
        ASSERT_TRUE(first->GetStack()->PlaceOnMap(m_game.World().GetLevel(), false));
    }
    EXPECT_FALSE(m_tutorial.IsStepDone()); // remembered now, done after the next own turn
    EXPECT_EQ(m_tutorial.GetRememberedTurnCount(), 1);
    m_game.EndTurn();
    m_game.EndTurn();
    EXPECT_TRUE(m_tutorial.IsStepDone());
}

TEST_F(TutorialScriptTest, Mission2TakingTheCitiesWaitsTwoTurnsThenForEveryCity)
{
    StartMission(3);
    // Two EndTurn calls make one own turn. The goal is still open after the first round and met
    // after the second.
    Phase(1);
    m_game.EndTurn();
    m_game.EndTurn();
    EXPECT_FALSE(m_tutorial.IsStepDone());
    m_game.EndTurn();
    m_game.EndTurn();
    EXPECT_TRUE(m_tutorial.IsStepDone());

    m_tutorial.SetPhase(3);
    std::vector<CCity*> cities;
    m_game.World().GetCities(cities);
    ASSERT_FALSE(cities.empty());
    EXPECT_FALSE(m_tutorial.IsStepDone());
    // Asking for the goal of phase 3 also shows the quest marker of a city, so this has to follow
    // IsStepDone.
    EXPECT_TRUE(cities.front()->GetQuestMarker()->IsVisible());
}

// Where the artillery of mission 1 phase 2 is made.
struct SArtilleryCase {
    const char* name;
    int truckColumn; // -1: keep the level's tile; -2: no truck
    int truckRow;    // -1: the last row
    // Puts a tank on the tile one column and one row further than the truck, which is the first
    // choice for the howitzer.
    bool blockPreferred;
    bool opponentOnTurn;
    int expectColumnOffset; // from the truck; 99: nothing made; 98: its first free neighbour
    // Compared only when the column holds a real offset; with 98 or 99 the test returns before it
    // gets here.
    int expectRowOffset;
};

// GoogleTest finds this by the argument's type and prints the case name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const SArtilleryCase& c, std::ostream* out)
{
    *out << c.name;
}

class TutorialScriptArtilleryTest : public TutorialScriptTest, public testing::WithParamInterface<SArtilleryCase> {};

TEST_P(TutorialScriptArtilleryTest, F_Artillery_MadeForThePlayerOnAFreeTileNextToItsTruck)
{
    const SArtilleryCase& c = GetParam();
    StartMission(2);
    // The level's own artillery is removed first, so the player has none when the goal is asked.
    for (CUnitCommander* artillery : OfType(m_game.Human(), "artillery")) {
        artillery->Remove();
    }
    std::vector<CUnitCommander*> trucks = OfType(m_game.Human(), "special_truck");
    ASSERT_FALSE(trucks.empty());
    // Offsets are measured from the last truck in the list, so this is the one that is moved.
    CUnitCommander* truck = trucks.back();
    if (c.truckColumn == -2) {
        for (CUnitCommander* stack : trucks) {
            stack->Remove();
        }
    } else if (c.truckColumn >= 0) {
        // A row of -1 becomes the last row. From there the preferred tile one row further would
        // lie off the grid, so another neighbour has to serve.
        truck->SetTile(Grid().GetTile(c.truckColumn, c.truckRow < 0 ? Grid().GetRows() - 1 : c.truckRow));
    }
    // Null only in the case without a truck, which neither blocks a tile nor gets past the return
    // for 99.
    const CGridTile* truckTile = c.truckColumn == -2 ? nullptr : truck->GetTile();
    if (c.blockPreferred) {
        CUnitCommander* blocker = OfType(m_game.Human(), "tank").at(0);
        blocker->SetTile(Grid().GetTile(truckTile->GetColumn() + 1, truckTile->GetRow() + 1));
    }
    // The howitzer must go to the human player even when the opponent is on turn, so the owner
    // cannot be taken from the current player.
    if (c.opponentOnTurn) {
        m_game.EndTurn();
        ASSERT_EQ(m_game.World().GetCurrentPlayer(), &m_game.Opponent());
    }
    m_tutorial.SetPhase(2);
    // The howitzer is made while the goal is being asked, so the call matters and its answer does
    // not.
    static_cast<void>(m_tutorial.IsStepDone());

    const std::vector<CUnitCommander*> made = Named(m_game.Human(), "artillery_usa_howitzer02");
    for (CUnitCommander* stack : Named(m_game.Opponent(), "artillery_usa_howitzer02")) {
        ADD_FAILURE() << "the opponent got the howitzer " << stack->GetId();
    }
    if (c.expectColumnOffset == 99) {
        EXPECT_TRUE(made.empty());
        return;
    }
    ASSERT_EQ(made.size(), 1u);
    ASSERT_NE(made[0]->GetTile(), nullptr);
    if (c.expectColumnOffset == 98) {
        EXPECT_TRUE(Grid().AreNeighbors(made[0]->GetTile(), truckTile));
        // A free neighbour will do, whichever it is, except the preferred tile, which is taken or
        // missing in these cases.
        EXPECT_NE(made[0]->GetTile(), Grid().GetTile(truckTile->GetColumn() + 1, truckTile->GetRow() + 1));
        return;
    }
    EXPECT_EQ(made[0]->GetTile()->GetColumn(), truckTile->GetColumn() + c.expectColumnOffset);
    EXPECT_EQ(made[0]->GetTile()->GetRow(), truckTile->GetRow() + c.expectRowOffset);
    // Once there, none more.
    static_cast<void>(m_tutorial.IsStepDone());
    EXPECT_EQ(Named(m_game.Human(), "artillery_usa_howitzer02").size(), 1u);
}

// A negative truckColumn means truckRow is not read, so the 0 beside -1 or -2 has no effect.
INSTANTIATE_TEST_SUITE_P(Placement, TutorialScriptArtilleryTest,
                         testing::Values(SArtilleryCase{"TruckInTheMiddle", -1, 0, false, false, 1, 1},
                                         SArtilleryCase{"TruckOnTheLastRow", 20, -1, false, false, 98, 0},
                                         SArtilleryCase{"PreferredTileTaken", -1, 0, true, false, 98, 0},
                                         SArtilleryCase{"NoTruck", -2, 0, false, false, 99, 0},
                                         SArtilleryCase{"OpponentOnTurn", -1, 0, false, true, 1, 1}),
                         [](const testing::TestParamInfo<SArtilleryCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
