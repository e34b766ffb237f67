// The opponent's assignment phases on small maps: capturers by the ratio of
// buying places and the draw, merging of weak stacks by the integer half,
// city defenders limited only against capturers, protectors, the targets of
// free stacks within five turns and four attackers, the pruning of the
// attacker lists, and assignments whose target has no tile.
#include "tests/game/ai/CAISmallMap.h"

#include "engine/os/Random.h"
#include "game/ai/CTileEvaluator.h"
#include "game/missions/CCity.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace {

using namespace Korvath::Game;
using AITests::CAISmallMap;
using CQSAIPlayerAssignmentTest = CAISmallMap;

constexpr const char* Tank = "tank_ger_mediumtank01";

// A seed whose first rand() % 100 is the draw.
unsigned SeedDrawing(int draw)
{
    // The draw must lie in 0 to 99, or the search never ends. The generator has already given its
    // first number when this returns, so callers have to seed it again.
    for (unsigned seed = 1;; ++seed) {
        Os::SRand(seed);
        if (Os::Rand() % 100 == draw) {
            return seed;
        }
    }
}

// Ends the evaluation's knowledge of who can reach which tile.
void ForgetReach(Korvath::AI::CTileEvaluator& evaluator)
{
    // Tests call this after BeginOpponentTurn and then enter their own reachers, so that the
    // outcome depends only on what they list.
    const CGrid& grid = *evaluator.GetGrid();
    for (int row = 0; row < grid.GetRows(); ++row) {
        for (int column = 0; column < grid.GetColumns(); ++column) {
            // Positions without a cell give null and are skipped.
            if (Korvath::AI::STileCell* cell = evaluator.GetCell(column, row)) {
                cell->enemyReach.clear();
            }
        }
    }
}

// Google Test builds the test name from this, so case names must be unique and made of letters,
// digits and underscores.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// Failure messages name a case as the test name does.
template <typename Case>
void PrintName(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// --- Capturers ---------------------------------------------------------------

struct SCapturerCase {
    const char* name;
    int ownPlaces;
    int enemyPlaces; // the first far, the second near
    bool enemyBunker;
    int draw; // -1: none is drawn
    enum ETarget {
        None,
        NearPlace,
        Bunker
    } target;
};

// Google Test finds this overload by the argument's type; each case struct needs its own.
void PrintTo(const SCapturerCase& c, std::ostream* os)
{
    PrintName(c, os);
}

// CAISmallMap already brings the test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class CQSAIPlayerCapturerTest : public CAISmallMap, public testing::WithParamInterface<SCapturerCase> {};

// Own means the computer opponent's side throughout: Place takes true for its stacks and false for
// the human's.
TEST_P(CQSAIPlayerCapturerTest, GoesByTheRatioOfBuyingPlacesAndTheDraw)
{
    const SCapturerCase& c = GetParam();
    Start(Support::CFlatLevel("grass", 14, 8));
    CUnitCommander* saboteur = Place("Infantry_ger_saboteur01", true, 1, 1);
    // The saboteur stands in column 1, so the first place is 11 columns away and the second, on
    // its own row, 5.
    const int farColumns[] = {12, 6};
    CUnitCommander* places[2] = {};
    for (int i = 0; i < c.enemyPlaces; ++i) {
        places[i] = Place("Building_Barraks_usa", false, farColumns[i], i == 0 ? 6 : 1);
    }
    for (int i = 0; i < c.ownPlaces; ++i) {
        Place("Building_Barraks_ger", true, 2 * i, 7);
    }
    CUnitCommander* bunker = c.enemyBunker ? Place("Building_infatrybunker", false, 4, 4) : nullptr;
    BeginOpponentTurn();
    // These checks pin the lists that the turn's start collected; the ratio under test is formed
    // from them.
    ASSERT_EQ(AI().Capturers().size(), 1u);
    ASSERT_EQ(AI().BuyingPlaces(false).size(), static_cast<std::size_t>(c.enemyPlaces));
    ASSERT_EQ(AI().BuyingPlaces(true).size(), static_cast<std::size_t>(c.ownPlaces));

    // Cases without a draw use a seed that would draw 0, which keeps the check at the end
    // meaningful.
    const unsigned seed = SeedDrawing(c.draw < 0 ? 0 : c.draw);
    Os::SRand(seed);
    // Reads the seed's first number for later comparison; seeding again afterwards gives
    // AssignCapturers the same number as its first draw.
    const int firstDraw = Os::Rand();
    Os::SRand(seed);
    AI().ResetCapturerCursor();
    Opponent().AssignCapturers();

    const auto assignment = AI().Assignments().find(saboteur->GetId());
    if (c.target == SCapturerCase::None) {
        EXPECT_EQ(assignment, AI().Assignments().end());
        return;
    }
    ASSERT_NE(assignment, AI().Assignments().end());
    // With two enemy places the last index is the near one, with one it is the only one. The
    // bunker cases have no places, and the condition keeps them from indexing at -1.
    const CUnitCommander* expected = c.target == SCapturerCase::Bunker ? bunker : places[c.enemyPlaces - 1];
    EXPECT_EQ(assignment->second.target, expected->GetId());
    EXPECT_EQ(assignment->second.radius, 1);
    // The target is either a buying place or a container, so the sum covers both lists; it must
    // have left whichever held it.
    EXPECT_EQ(AI().BuyingPlaces(false).count(expected->GetId()) + AI().Containers(false).count(expected->GetId()), 0u)
        << "a target is taken once";
    if (c.draw < 0) {
        // If AssignCapturers had drawn, this would be the seed's second number.
        EXPECT_EQ(Os::Rand(), firstDraw) << "nothing is drawn with too few own places";
    }
}

// One own place to two enemy places goes without a draw. At 2 to 1 a draw of 29 still sends the
// saboteur and 30 does not. At 3 to 2, exactly 1.5, a draw of 30 leaves it unassigned, which shows
// that the draw is already in force there; without it the near place would be taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, CQSAIPlayerCapturerTest,
    testing::Values(SCapturerCase{"FewerOwnPlacesGoToTheNearestWithoutADraw", 1, 2, false, -1,
                                  SCapturerCase::NearPlace},
                    SCapturerCase{"TwiceTheEnemyPlacesAndADrawOf29", 2, 1, false, 29, SCapturerCase::NearPlace},
                    SCapturerCase{"TwiceTheEnemyPlacesAndADrawOf30", 2, 1, false, 30, SCapturerCase::None},
                    SCapturerCase{"ARatioOfExactly1Point5IsEnough", 3, 2, false, 30, SCapturerCase::None},
                    SCapturerCase{"NoEnemyPlaceTheContainerOnADrawOf29", 1, 0, true, 29, SCapturerCase::Bunker},
                    SCapturerCase{"NoEnemyPlaceTheContainerNotOnADrawOf30", 1, 0, true, 30, SCapturerCase::None},
                    SCapturerCase{"NothingToCapture", 0, 0, false, 0, SCapturerCase::None}),
    CaseName<SCapturerCase>);

// --- Merging -----------------------------------------------------------------

struct SMergeCase {
    const char* name;
    const char* prototype;
    int members;
    bool merged;
};

void PrintTo(const SMergeCase& c, std::ostream* os)
{
    PrintName(c, os);
}

class CQSAIPlayerMergeTest : public CAISmallMap, public testing::WithParamInterface<SMergeCase> {};

// Calls the merging step directly on two neighbouring stacks of the same prototype, with both
// listed as free.
TEST_P(CQSAIPlayerMergeTest, OnlyStacksBelowHalfTheirMaximumJoinAnother)
{
    const SMergeCase& c = GetParam();
    Start(Support::CFlatLevel("grass", 16, 6));
    CUnitCommander* weak = Place(c.prototype, true, 2, 2, c.members);
    // Two members are half or more of every maximum here: never weak itself.
    CUnitCommander* partner = Place(c.prototype, true, 3, 2, 2);
    BeginOpponentTurn();
    weak->RefreshReachableTiles();
    partner->RefreshReachableTiles();
    AI().FreeStacks() = {weak, partner};
    Opponent().MergeWeakStacks();

    // The moving stack takes the one it arrives at into itself.
    EXPECT_EQ(partner->IsRemoved(), c.merged);
    // A merge of one member with the partner's two leaves three in the stack that moved; otherwise
    // the count is unchanged.
    EXPECT_EQ(weak->GetMembers().size(), static_cast<std::size_t>(c.members + (c.merged ? 2 : 0)));
    const std::vector<CUnitCommander*> free =
        c.merged ? std::vector<CUnitCommander*>{} : std::vector<CUnitCommander*>{weak, partner};
    EXPECT_EQ(AI().FreeStacks(), free) << "the stack and its merge target are no longer free";
}

// The half is an integer division. A maximum of 4 or 5 gives 2, so one member merges and two do
// not; with 2.5 as the half of 5, two members would merge as well. A maximum of 3 gives 1, and a
// single member is not below that.
INSTANTIATE_TEST_SUITE_P(Cases, CQSAIPlayerMergeTest,
                         testing::Values(SMergeCase{"OneOfFour", "artillery_ger_pak01", 1, true},
                                         SMergeCase{"TwoOfFour", "artillery_ger_pak01", 2, false},
                                         SMergeCase{"OneOfFive", Tank, 1, true},
                                         SMergeCase{"TwoOfFive", Tank, 2, false},
                                         SMergeCase{"OneOfThree", "truck_ger_Fuel", 1, false}),
                         CaseName<SMergeCase>);

// --- City defence ------------------------------------------------------------

struct SDefenceCase {
    const char* name;
    float cityValue;
    int capturers; // human stacks on the city's tiles after its first
    int reachers;  // human stacks that can reach its first tile
    int defenders;
};

void PrintTo(const SDefenceCase& c, std::ostream* os)
{
    PrintName(c, os);
}

class CQSAIPlayerDefenceTest : public CAISmallMap, public testing::WithParamInterface<SDefenceCase> {};

// Sets up a city of the opponent with enemies on its tiles or within reach of it, then runs
// DefendCity alone and counts the defenders it assigns.
TEST_P(CQSAIPlayerDefenceTest, TheCityValueLimitsDefendersAgainstCapturersOnly)
{
    const SDefenceCase& c = GetParam();
    Support::CFlatLevel level("grass", 12, 8);
    level.AddCity("ID_CITY_Brennsdorf", {{2, 2}, {3, 2}, {4, 2}, {5, 2}});
    Start(level);
    CCity* city = City("ID_CITY_Brennsdorf");
    ASSERT_NE(city, nullptr);
    ASSERT_EQ(city->GetOwner(), &Opponent());
    std::vector<CUnitCommander*> enemies;
    for (int i = 0; i < c.capturers; ++i) {
        // Capturers fill the city's tiles from the second on, columns 3 to 5; the first tile at 2,
        // 2 stays empty because the value and the reach are read there.
        enemies.push_back(Place("infantry_usa_infanterie01", false, 3 + i, 2));
    }
    std::vector<CUnitCommander*> reachers;
    for (int i = 0; i < c.reachers; ++i) {
        reachers.push_back(Place("infantry_usa_infanterie01", false, 2 + i, 5));
    }
    std::vector<CUnitCommander*> tanks;
    // Six tanks are more than any case expects, so a lack of free stacks never decides the count.
    for (int column = 0; column < 6; ++column) {
        tanks.push_back(Place(Tank, true, column, 0));
    }
    BeginOpponentTurn(); // the human's turn end started the captures
    // Index 0 is the empty first tile, so the check starts at 1. Without started captures the
    // enemies would not count as capturers.
    for (std::size_t i = 1; i <= enemies.size(); ++i) {
        ASSERT_EQ(city->GetTiles()[i].capturer, &m_game.Human());
    }
    // Clears the reach found by the evaluation, which could include the capturers, before the
    // listed reachers are entered.
    ForgetReach(Opponent().GetEvaluator());
    Cell(2, 2).cityValue = c.cityValue;
    Cell(2, 2).enemyReach = reachers;
    AI().FreeStacks() = tanks;
    AI().DefendCity(city);

    enemies.insert(enemies.end(), reachers.begin(), reachers.end());
    int defenders = 0;
    for (const auto& [id, assignment] : AI().Assignments()) {
        const bool atAnEnemy = std::any_of(enemies.begin(), enemies.end(),
                                           [&](const CUnitCommander* e) { return e->GetId() == assignment.target; });
        // Every defender must be sent to one of the enemies, whether capturer or reacher, with a
        // radius of 2.
        EXPECT_TRUE(atAnEnemy && assignment.radius == 2) << "defender " << id;
        ++defenders;
    }
    EXPECT_EQ(defenders, c.defenders);
    // Assigned defenders must leave the free list, or a later phase could give them a second task.
    EXPECT_EQ(AI().FreeStacks().size(), tanks.size() - static_cast<std::size_t>(c.defenders));
}

// Against three capturers, a value of 0.04 allows one defender, 0.25 two and 1.0 three. The last
// case has the lowest value again but one capturer and two reachers, and still gets three
// defenders, because the limit does not apply to reachers.
INSTANTIATE_TEST_SUITE_P(Cases, CQSAIPlayerDefenceTest,
                         testing::Values(SDefenceCase{"Value0Point04SendsOne", 0.04f, 3, 0, 1},
                                         SDefenceCase{"Value0Point25SendsTwo", 0.25f, 3, 0, 2},
                                         SDefenceCase{"Value1SendsOneToEachOfThree", 1.0f, 3, 0, 3},
                                         SDefenceCase{"ReachersAreNotCounted", 0.04f, 1, 2, 3}),
                         CaseName<SDefenceCase>);

// Both passes build the same map and differ only in whether an own stack is listed as able to fire
// at the enemy's tile.
TEST_F(CQSAIPlayerAssignmentTest, AnOwnStackIsProtectedOnlyFromEnemiesNoOwnStackCanFireAt)
{
    for (const bool covered : {false, true}) {
        SCOPED_TRACE(covered ? "covered" : "uncovered");
        Start(Support::CFlatLevel("grass", 12, 8));
        CUnitCommander* own = Place("infantry_ger_infanterie01", true, 3, 3);
        CUnitCommander* enemy = Place("tank_usa_mediumtank01", false, 8, 3);
        CUnitCommander* protector = Place(Tank, true, 4, 6);
        BeginOpponentTurn();
        ForgetReach(Opponent().GetEvaluator());
        Cell(3, 3).enemyReach = {enemy};
        // Removes the shooters found by the evaluation, so that the uncovered pass really has
        // none.
        Cell(8, 3).ownShooters.clear();
        if (covered) {
            // Shooters are stored on the enemy's tile under the enemy's prototype id, so the entry
            // has to use both to be found.
            Cell(8, 3).ownShooters[enemy->GetPrototype()->GetId()] = {protector};
        }
        AI().FreeStacks() = {protector};
        Opponent().ProtectOwnStacks();
        const auto assignment = AI().Assignments().find(protector->GetId());
        if (covered) {
            EXPECT_EQ(assignment, AI().Assignments().end());
            continue;
        }
        ASSERT_NE(assignment, AI().Assignments().end());
        EXPECT_EQ(assignment->second.target, own->GetId());
        // The protector is sent to the threatened stack itself, not to the enemy, and stays within
        // 3 of it.
        EXPECT_EQ(assignment->second.radius, 3);
        EXPECT_TRUE(AI().FreeStacks().empty());
    }
}

// --- Targets of free stacks --------------------------------------------------

struct STargetCase {
    const char* name;
    int enemyColumn; // -1: none; all on the stack's row, the stack in column 1
    // How many attackers the enemy already has before the stack plans.
    int listedAttackers;
    int neutralColumn; // -1: no such city
    int humanColumn;
    int ownColumn;
    enum EChoice {
        None,
        Enemy,
        Neutral,
        Human
    } choice;
};

void PrintTo(const STargetCase& c, std::ostream* os)
{
    PrintName(c, os);
}

class CQSAIPlayerTargetTest : public CAISmallMap, public testing::WithParamInterface<STargetCase> {};

TEST_P(CQSAIPlayerTargetTest, AStackTakesTheBestTargetWithinFiveTurns)
{
    const STargetCase& c = GetParam();
    Support::CFlatLevel level("grass", 24, 3);
    // Each city id stands for one owner on these maps: the neutral side, the human and the
    // opponent, in the order of the case's columns.
    const struct {
        const char* city;
        int column;
    } cities[] = {{"ID_CITY_Kesselheim", c.neutralColumn},
                  {"ID_CITY_Altenbruck", c.humanColumn},
                  {"ID_CITY_Brennsdorf", c.ownColumn}};
    for (const auto& city : cities) {
        if (city.column >= 0) {
            level.AddCity(city.city, {{city.column, 1}});
        }
    }
    Start(level);
    CUnitCommander* stack = Place(Tank, true, 1, 1);
    CUnitCommander* enemy = c.enemyColumn >= 0 ? Place("infantry_usa_infanterie01", false, c.enemyColumn, 1) : nullptr;
    BeginOpponentTurn();
    // The distances in the cases rest on this: five turns of 4 move points reach 20 tiles, from
    // column 1 to column 21.
    ASSERT_EQ(stack->GetMovePoints(), 4.0f);
    for (const auto& city : cities) {
        if (city.column >= 0) {
            // All cities get the same value, so only distance and owner can decide between them.
            Cell(city.column, 1).cityValue = 0.6f;
        }
    }
    if (enemy != nullptr) {
        for (int i = 0; i < c.listedAttackers; ++i) {
            // Made-up ids fill the list; PlanStackTarget is called directly, without the pruning
            // that PrepareTurn does.
            AI().AttackersPerEnemy()[enemy->GetId()].push_back(1000 + i);
        }
    }
    AI().PlanStackTarget(stack);

    const auto assignment = AI().Assignments().find(stack->GetId());
    const auto cityTarget = AI().CityTargets().find(stack->GetId());
    switch (c.choice) {
    case STargetCase::None:
        EXPECT_EQ(assignment, AI().Assignments().end());
        EXPECT_EQ(cityTarget, AI().CityTargets().end());
        break;
    case STargetCase::Enemy:
        ASSERT_NE(assignment, AI().Assignments().end());
        EXPECT_EQ(assignment->second.target, enemy->GetId());
        EXPECT_EQ(assignment->second.radius, 4) << "the move points, rounded";
        // The stack must also be added to the enemy's attacker list, since later stacks are
        // limited by its length.
        EXPECT_EQ(AI().AttackersPerEnemy()[enemy->GetId()].back(), stack->GetId());
        EXPECT_EQ(cityTarget, AI().CityTargets().end());
        break;
    case STargetCase::Neutral:
    case STargetCase::Human:
        // A city is recorded as a tile in CityTargets and not as an assignment, so exactly one of
        // the two maps may hold the stack.
        ASSERT_NE(cityTarget, AI().CityTargets().end());
        EXPECT_EQ(cityTarget->second.tile, Tile(c.choice == STargetCase::Neutral ? c.neutralColumn : c.humanColumn, 1));
        EXPECT_EQ(cityTarget->second.radius, 3);
        EXPECT_EQ(assignment, AI().Assignments().end());
        break;
    }
}

// An enemy at column 21 is 20 tiles away and taken, at 22 it is out of range. Three listed
// attackers leave room for a fourth, four do not. A city within range goes before a nearer enemy.
// A human city 5 tiles away beats a neutral one at 4, but at 8 tiles it loses.
INSTANTIATE_TEST_SUITE_P(
    Cases, CQSAIPlayerTargetTest,
    testing::Values(STargetCase{"AnEnemyFiveTurnsAway", 21, 0, -1, -1, -1, STargetCase::Enemy},
                    STargetCase{"AnEnemyBeyondFiveTurns", 22, 0, -1, -1, -1, STargetCase::None},
                    STargetCase{"AnEnemyWithThreeAttackers", 10, 3, -1, -1, -1, STargetCase::Enemy},
                    STargetCase{"AnEnemyWithFourAttackers", 10, 4, -1, -1, -1, STargetCase::None},
                    STargetCase{"ACityFiveTurnsAwayBeforeAnEnemy", 10, 0, 21, -1, -1, STargetCase::Neutral},
                    STargetCase{"ACityBeyondFiveTurnsLeavesTheEnemy", 10, 0, 22, -1, -1, STargetCase::Enemy},
                    STargetCase{"AnOwnedCityFurtherAwayScoresHalfAgain", -1, 0, 5, 6, -1, STargetCase::Human},
                    STargetCase{"TwiceTheDistanceOutweighsTheOwner", -1, 0, 5, 9, -1, STargetCase::Neutral},
                    STargetCase{"AnOwnCityIsNoTarget", 10, 0, -1, -1, 5, STargetCase::Enemy}),
    CaseName<STargetCase>);

// --- Turn preparation and carrying assignments out ---------------------------

TEST_F(CQSAIPlayerAssignmentTest, TheAttackerListsKeepOnlyLiveStacksStillPursuingTheirEnemyOnce)
{
    Start(Support::CFlatLevel("grass", 12, 6));
    CUnitCommander* pursuer = Place(Tank, true, 0, 0);
    CUnitCommander* dead = Place(Tank, true, 1, 0);
    CUnitCommander* elsewhere = Place(Tank, true, 2, 0);
    CUnitCommander* unassigned = Place(Tank, true, 3, 0);
    CUnitCommander* enemy = Place("infantry_usa_infanterie01", false, 8, 2);
    CUnitCommander* other = Place("infantry_usa_infanterie01", false, 9, 2);
    CUnitCommander* deadEnemy = Place("infantry_usa_infanterie01", false, 10, 2);
    BeginOpponentTurn();
    // Each entry maps a stack to its target and radius; the unassigned tank is left out on
    // purpose.
    AI().Assignments() = {{pursuer->GetId(), {enemy->GetId(), 2}},
                          {dead->GetId(), {enemy->GetId(), 2}},
                          {elsewhere->GetId(), {other->GetId(), 2}}};
    // Every entry but one breaks a rule: the pursuer is listed twice, one attacker is removed, one
    // pursues another enemy and one has no assignment.
    AI().AttackersPerEnemy() = {
        {enemy->GetId(), {pursuer->GetId(), pursuer->GetId(), dead->GetId(), elsewhere->GetId(), unassigned->GetId()}},
        {deadEnemy->GetId(), {pursuer->GetId()}}};
    // The stacks are removed only after the lists are filled, so PrepareTurn meets ids that no
    // longer belong to live stacks.
    dead->Remove();
    deadEnemy->Remove();
    Opponent().PrepareTurn();
    // The duplicate shrinks to one entry, and the removed enemy loses its key altogether instead
    // of keeping an empty list.
    const std::map<int, std::vector<int>> expected = {{enemy->GetId(), {pursuer->GetId()}}};
    EXPECT_EQ(AI().AttackersPerEnemy(), expected);
}

TEST_F(CQSAIPlayerAssignmentTest, AnAssignmentWhoseTargetSitsInACarrierIsDroppedNotChasedToTheCarrier)
{
    for (const bool carried : {true, false}) {
        SCOPED_TRACE(carried ? "target in the barracks" : "target the barracks");
        Start(Support::CFlatLevel("grass", 16, 5));
        CUnitCommander* barracks = Place("Building_Barraks_usa", false, 13, 2);
        // Placed on the barracks' tile, the infantry goes inside it; the checks below confirm that
        // it has a carrier and no tile.
        CUnitCommander* inside = Place("infantry_usa_infanterie01", false, 13, 2);
        CUnitCommander* tank = Place(Tank, true, 1, 2);
        ASSERT_EQ(inside->GetTile(), nullptr);
        ASSERT_EQ(inside->GetCarrier(), barracks);
        BeginOpponentTurn();
        // Both passes use the same map and radius; only the target changes between the infantry
        // inside and the barracks around it.
        AI().Assignments() = {{tank->GetId(), {(carried ? inside : barracks)->GetId(), 1}}};
        AI().ResetAssignmentCursor();
        // The barracks is 12 columns away and the tank has 4 move points, so arrival cannot be
        // what removes the assignment.
        Opponent().ExecuteAssignments();
        // The barracks is too far for this turn: the stack goes part of the
        // way and keeps the assignment.
        EXPECT_EQ(AI().Assignments().count(tank->GetId()), carried ? 0u : 1u);
    }
}

} // namespace
