/*
 * Checks the search that lists the tiles a stack can reach this turn, and the single-target
 * FindPath(), on small maps where the right answer can be counted by hand. A test builds a
 * CUnitTestWorld, reveals the map unless sight is the subject, places stacks and compares the
 * resulting records with expected tiles, costs and flags. Sight, fuel, move points and the other
 * stacks have to be set up before the search is called, since they decide its result. Where
 * counting by hand is no longer practical, LiteralReachableTiles() is the reference that the
 * records of ComputeReachableTiles() must match.
 */
#include "game/units/movement/CReachableTileSearch.h"

#include "engine/os/Random.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "tests/support/game/CUnitTestWorld.h"
#include "tests/game/units/LiteralReachableTiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

using namespace Korvath::Game;
using Support::CUnitTestWorld;

// Land units can only walk along row 1.
const std::vector<std::string> Corridor = {"~~~~~~~~", "........", "~~~~~~~~"};

// Candidates leave the list by swapping in the last one, so on a corridor
// the order says little: compared as sets, ordered by column and row.
std::vector<CGridTile*> Destinations(const CUnitCommander& stack)
{
    std::vector<SReachableTile> records;
    stack.ComputeReachableTiles(records);
    std::vector<CGridTile*> tiles;
    for (const SReachableTile& record : records) {
        tiles.push_back(record.destination);
    }
    std::sort(tiles.begin(), tiles.end(), [](const CGridTile* a, const CGridTile* b) {
        return a->GetRow() != b->GetRow() ? a->GetRow() < b->GetRow() : a->GetColumn() < b->GetColumn();
    });
    return tiles;
}

// Looks a record up by its destination, not by its place in the list. The pointer leads into the
// caller's vector and may dangle once that vector is filled again; nullptr means that the search
// gave no record for the tile.
const SReachableTile* RecordTo(const std::vector<SReachableTile>& records, const CGridTile* tile)
{
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const SReachableTile& record) { return record.destination == tile; });
    return found == records.end() ? nullptr : &*found;
}

TEST(ReachableTiles, MovePointsBoundTheCosts)
{
    CUnitTestWorld world;
    world.Reveal(world.human());
    CUnitCommander* tank = world.Place("tank", world.human(), 3, 3);
    tank->SetMovePoints(0.0f);
    EXPECT_TRUE(Destinations(*tank).empty());

    tank->SetMovePoints(1.0f);
    const std::vector<CGridTile*> ring = world.Grid().GetTilesInRing(3, 3, 1, 1);
    EXPECT_EQ(Destinations(*tank), ring) << "the six neighbours, in ring order";

    // Plain tiles cost 1 each, so 2.5 points reach the first two rings, which hold 6 + 12 = 18
    // tiles. The half point left over buys no third step, so no cost exceeds 2.
    tank->SetMovePoints(2.5f);
    std::vector<SReachableTile> records;
    tank->ComputeReachableTiles(records);
    EXPECT_EQ(records.size(), 18u);
    for (const SReachableTile& record : records) {
        EXPECT_LE(record.moveCost, 2.0f);
    }
}

// (3, 1) lies two steps away, and more than one tile of row 2 leads there for a total of 2. The
// route through (2, 2) has to win, because a later candidate with an equal cost must not replace
// the predecessor already stored.
TEST(ReachableTiles, EqualCostsKeepTheFirstCandidateAsPredecessor)
{
    CUnitTestWorld world;
    world.Reveal(world.human());
    CUnitCommander* tank = world.Place("tank", world.human(), 3, 3);
    tank->SetMovePoints(2.0f);
    std::vector<SReachableTile> records;
    tank->ComputeReachableTiles(records);
    const SReachableTile* record = RecordTo(records, world.Tile(3, 1));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->path, (std::vector<CGridTile*>{world.Tile(2, 2), world.Tile(3, 1)}));
    EXPECT_EQ(record->stepFlags, (std::vector<bool>{true, true}));
    EXPECT_EQ(record->stopTile, world.Tile(3, 1));
    EXPECT_EQ(record->fuelCost, 2);
    EXPECT_FLOAT_EQ(record->moveCost, 2.0f);
}

TEST(ReachableTiles, RoadsHalveTheCost)
{
    CUnitTestWorld world(Corridor);
    world.Tile(1, 1)->SetRoadId(1);
    world.Tile(2, 1)->SetRoadId(1);
    world.Reveal(world.human());
    CUnitCommander* tank = world.Place("tank", world.human(), 0, 1);
    tank->SetMovePoints(2.0f);
    std::vector<SReachableTile> records;
    tank->ComputeReachableTiles(records);
    const SReachableTile* far = RecordTo(records, world.Tile(3, 1));
    ASSERT_NE(far, nullptr);
    // Two steps at half price and one at full price make 0.5 + 0.5 + 1 = 2, exactly the points
    // available; without roads column 3 would cost 3 and be out of reach. Fuel is counted per step
    // and gets no road discount, hence 3.
    EXPECT_FLOAT_EQ(far->moveCost, 2.0f);
    EXPECT_EQ(far->fuelCost, 3);
}

TEST(ReachableTiles, StacksOnTheWay)
{
    // Each case puts one obstacle on column 2 of the corridor, which leaves no way round, and the
    // tank starts in column 0 with points for three tiles. The destinations show whether column 2
    // blocks, can be stopped on or is merely crossed.
    struct SCase {
        const char* what;
        const char* prototype; // on tile (2, 1); null for a reserved tile
        bool enemy;
        bool hidden;
        int members;
        std::vector<int> destinations; // columns on row 1
        int stopOfFar;                 // column of the stop tile of the record to column 3
    };
    const SCase cases[] = {
        {"visible enemy blocks", "tank", true, false, 1, {1}, 1},
        {"hidden enemy: reached up to the tile before", "tank", true, true, 1, {1, 2, 3}, 1},
        {"mergeable own stack is a destination", "tank", false, false, 1, {1, 2, 3}, 3},
        {"full own stack is passed through", "tank", false, false, 3, {1, 3}, 3},
        {"own carrier is a destination", "lorry", false, false, 1, {1, 2, 3}, 3},
        {"reserved tile", nullptr, false, false, 0, {1}, 1},
    };
    for (const SCase& c : cases) {
        CUnitTestWorld world(Corridor);
        world.Reveal(world.human());
        CUnitCommander* tank = world.Place("tank", world.human(), 0, 1);
        if (c.prototype != nullptr) {
            CUnitCommander* other = world.Place(c.prototype, c.enemy ? world.enemy() : world.human(), 2, 1, c.members);
            other->SetHidden(c.hidden);
        } else {
            world.Tile(2, 1)->SetReserved(true);
        }
        std::vector<SReachableTile> records;
        tank->ComputeReachableTiles(records);
        std::vector<int> columns;
        for (const CGridTile* tile : Destinations(*tank)) {
            columns.push_back(tile->GetColumn());
        }
        EXPECT_EQ(columns, c.destinations) << c.what;
        // Takes the last listed column: 3 where the tank gets past the obstacle, 1 where it is
        // blocked. The records are needed here because Destinations() drops the stop tiles.
        const SReachableTile* far = RecordTo(records, world.Tile(c.destinations.back(), 1));
        ASSERT_NE(far, nullptr) << c.what;
        ASSERT_NE(far->stopTile, nullptr) << c.what;
        EXPECT_EQ(far->stopTile->GetColumn(), c.stopOfFar) << c.what;
    }
}

// The search plans through a hidden enemy, so the tile still gets a record, but the path has no
// earlier tile to stop on. Code that uses stopTile therefore has to expect nullptr, and the flag
// of that step is false instead of true.
TEST(ReachableTiles, HiddenEnemyOnTheFirstStepLeavesNoStopTile)
{
    CUnitTestWorld world(Corridor);
    world.Reveal(world.human());
    CUnitCommander* tank = world.Place("tank", world.human(), 0, 1);
    world.Place("tank", world.enemy(), 1, 1)->SetHidden(true);
    std::vector<SReachableTile> records;
    tank->ComputeReachableTiles(records);
    const SReachableTile* first = RecordTo(records, world.Tile(1, 1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->stopTile, nullptr);
    EXPECT_EQ(first->stepFlags, std::vector<bool>{false});
}

TEST(ReachableTiles, CitiesAndSightLimitTheStops)
{
    {
        CUnitTestWorld world({"~~~~~~~~", ".f......", "~~~~~~~~"});
        world.Reveal(world.human());
        CUnitCommander* tank = world.Place("tank", world.human(), 0, 1);
        EXPECT_EQ(Destinations(*tank), (std::vector<CGridTile*>{world.Tile(2, 1), world.Tile(3, 1)}))
            << "the fort refuses tanks but may be crossed";
    }
    {
        CUnitTestWorld world(Corridor);
        CUnitCommander* tank = world.Place("tank", world.human(), 0, 1); // sees two tiles far
        EXPECT_EQ(Destinations(*tank), (std::vector<CGridTile*>{world.Tile(1, 1), world.Tile(2, 1)}));
    }
}

TEST(ReachableTiles, FuelLimitsOnlyFuelUsers)
{
    CUnitTestWorld world(Corridor);
    world.Reveal(world.human());
    CUnitCommander* tank = world.Place("tank", world.human(), 0, 1);
    tank->SetFuel(0);
    EXPECT_TRUE(Destinations(*tank).empty());
    tank->SetFuel(2);
    EXPECT_EQ(Destinations(*tank).size(), 2u);
    CUnitCommander* truck = world.Place("truck", world.human(), 7, 1);
    world.Reveal(world.human());
    // The truck starts at the right end, so columns 6, 5 and 4 are its three tiles. The value -1
    // has to be told apart from having run out, which gave the tank an empty list above.
    EXPECT_EQ(Destinations(*truck).size(), 3u) << "fuel -1 is unlimited";
}

TEST(ReachableTiles, CarriersOnLandAndAtSea)
{
    {
        CUnitTestWorld world(Corridor);
        world.Reveal(world.human());
        CUnitCommander* lorry = world.Place("lorry", world.human(), 0, 1);
        CUnitCommander* tank = world.Place("tank", world.human(), 0, 1);
        ASSERT_EQ(tank->GetCarrier(), lorry);
        // Boarding the lorry took the tank's move points away, so they have to be set again before
        // the search.
        tank->SetMovePoints(3.0f);
        std::vector<SReachableTile> records;
        tank->ComputeReachableTiles(records);
        ASSERT_EQ(records.size(), 3u);
        // The step out of the carrier is free, so three tiles use 0 + 1 + 1 = 2 fuel. It still
        // costs move points, or 3 points would reach a fourth tile.
        EXPECT_EQ(RecordTo(records, world.Tile(1, 1))->fuelCost, 0) << "leaving the carrier costs no fuel";
        EXPECT_EQ(RecordTo(records, world.Tile(3, 1))->fuelCost, 2);
        lorry->SetContainerBlocked(1);
        tank->ComputeReachableTiles(records);
        EXPECT_TRUE(records.empty());
    }
    {
        std::vector<std::string> rows(8, std::string(8, '~'));
        rows[0] = "........";
        rows[7] = "........";
        CUnitTestWorld world(rows);
        world.Reveal(world.human());
        CUnitCommander* ship = world.Place("carrier", world.human(), 3, 4);
        CUnitCommander* tank = world.Place("tank", world.human(), 3, 4);
        ASSERT_EQ(tank->GetCarrier(), ship);
        tank->SetMovePoints(3.0f);
        std::vector<SReachableTile> records;
        tank->ComputeReachableTiles(records);
        EXPECT_GE(records.size(), 10u);
        for (const SReachableTile& record : records) {
            EXPECT_TRUE(record.landing);
            // A landing uses up the 3 points set above, whatever the distance to the shore, and no
            // fuel.
            EXPECT_FLOAT_EQ(record.moveCost, 3.0f);
            EXPECT_EQ(record.fuelCost, 0);
        }
        std::vector<SReachableTile> literal;
        UnitTests::LiteralReachableTiles(*tank, literal);
        EXPECT_TRUE(UnitTests::SameRecords(records, literal));
    }
    {
        CUnitTestWorld world(std::vector<std::string>(6, std::string(6, '~')));
        world.Reveal(world.human());
        world.Place("carrier", world.human(), 2, 2);
        CUnitCommander* tank = world.Place("tank", world.human(), 2, 2);
        tank->SetMovePoints(3.0f);
        EXPECT_TRUE(Destinations(*tank).empty()) << "an all-sea map ends the landing search";
    }
}

// CanEnterTile() judges the tile and not the distance: the tank stays at (0, 0) while tiles up to
// three columns away are asked about. ignoreOwn opens a full own stack and the fort but not a
// visible enemy; plainOnly refuses the carrier, and the fort even together with ignoreOwn. The
// hidden enemy at (1, 2) counts as free, as it does in the search.
TEST(ReachableTiles, CanEnterTileFlags)
{
    CUnitTestWorld world({"....", ".f..", "...."});
    world.Reveal(world.human());
    CUnitCommander* tank = world.Place("tank", world.human(), 0, 0);
    world.Place("tank", world.human(), 2, 0, 3); // full own stack
    world.Place("lorry", world.human(), 3, 0);   // own carrier
    world.Place("tank", world.enemy(), 0, 2);    // visible enemy
    world.Place("tank", world.enemy(), 1, 2)->SetHidden(true);
    struct SCase {
        int column;
        int row;
        bool ignoreOwn;
        bool plainOnly;
        bool expected;
    };
    const SCase cases[] = {
        {2, 0, false, false, false}, {2, 0, true, false, true},  {3, 0, false, false, true},
        {3, 0, false, true, false},  {0, 2, true, false, false}, {1, 2, false, false, true},
        {1, 1, false, false, false}, {1, 1, true, false, true},  {1, 1, true, true, false},
        {2, 2, false, true, true},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(tank->CanEnterTile(world.Tile(c.column, c.row), c.ignoreOwn, c.plainOnly, false), c.expected)
            << c.column << "," << c.row << " own " << c.ignoreOwn << " plain " << c.plainOnly;
    }
    world.Tile(2, 2)->SetReserved(true);
    EXPECT_FALSE(tank->CanEnterTile(world.Tile(2, 2), true, false, true));
}

TEST(FindPath, WritesOnlyWhatCanBeTravelledThisTurn)
{
    CUnitTestWorld world(Corridor);
    world.Reveal(world.human());
    CUnitCommander* tank = world.Place("tank", world.human(), 0, 1);
    SReachableTile out;
    // A marker: a failed call must leave the caller's record alone, be it for the stack's own tile
    // or for one it cannot enter.
    out.fuelCost = 99;
    EXPECT_FALSE(tank->FindPath(world.Tile(0, 1), out));
    EXPECT_FALSE(tank->FindPath(world.Tile(4, 0), out)) << "sea";
    EXPECT_EQ(out.fuelCost, 99);

    // The target is seven steps away. The call still succeeds, but the record is cut to the part
    // this turn's points pay for, so destination is column 3 and not the tile asked for. With 2
    // fuel the cut moves to column 2.
    ASSERT_TRUE(tank->FindPath(world.Tile(7, 1), out));
    EXPECT_EQ(out.destination, world.Tile(3, 1)) << "three move points";
    EXPECT_EQ(out.path.size(), 3u);
    EXPECT_FLOAT_EQ(out.moveCost, 3.0f);
    tank->SetFuel(2);
    ASSERT_TRUE(tank->FindPath(world.Tile(7, 1), out));
    EXPECT_EQ(out.destination, world.Tile(2, 1)) << "two fuel";
    EXPECT_EQ(out.fuelCost, 2);
}

TEST(FindPath, StopsAtTheFirstUnseenTile)
{
    CUnitTestWorld world(Corridor);
    CUnitCommander* truck = world.Place("truck", world.human(), 0, 1); // sees one tile far
    truck->SetMovePoints(5.0f);
    SReachableTile out;
    ASSERT_TRUE(truck->FindPath(world.Tile(5, 1), out));
    EXPECT_EQ(out.destination, world.Tile(1, 1));
}

// Random maps of plain, road, hill and sea with stacks of both sides,
// hidden or not, reserved and unseen tiles.
void RandomMap(CUnitTestWorld& world, CUnitCommander* mover)
{
    for (int row = 0; row < world.Grid().GetRows() - 1; ++row) {
        for (int column = 0; column < world.Grid().GetColumns() - 1; ++column) {
            CGridTile* tile = world.Tile(column, row);
            if (tile == mover->GetTile()) {
                continue;
            }
            const int roll = Os::Rand() % 100;
            if (roll < 8) {
                tile->SetReserved(true);
            } else if (roll < 14 && tile->GetUnit() == nullptr) {
                // Rolls 8 to 10 place an enemy and 11 to 13 an own stack, even rolls a tank and
                // odd ones a truck; 9 and 12 are hidden, an enemy truck and an own tank. A mover
                // inside a lorry has no tile of its own, so its start is not skipped above, and
                // the GetUnit() check keeps new stacks off the lorry.
                world.Place(roll % 2 == 0 ? "tank" : "truck", roll < 11 ? world.enemy() : world.human(), column, row)
                    ->SetHidden(roll % 3 == 0);
            }
            if (Os::Rand() % 10 == 0) {
                tile->RemoveViewer(world.human());
            }
        }
    }
}

// The candidate list's order, which breaks ties and orders the output,
// depends on every tile of the ring, so the maps vary in size, terrain mix,
// start (edges and corners clip the ring) and move points, and the stack
// sometimes starts in a carrier.
TEST(ReachableTiles, FastSearchEqualsTheLiteralOneOnRandomMaps)
{
    // Duplicates act as weights. Odd seeds draw from the first five entries, which hold no '~' and
    // no 'f'; even seeds use the whole list.
    const char kinds[] = {'.', '.', '=', '=', 'h', '~', '~', 'f'};
    const float movePoints[] = {1.0f, 2.0f, 2.5f, 3.0f, 4.0f, 6.0f, 8.0f};
    for (unsigned seed = 1; seed <= 240; ++seed) {
        Os::SRand(seed);
        const int size = seed % 3 == 0 ? 24 : 14;
        const int kindCount = seed % 2 == 0 ? 8 : 5; // with or without more sea and cities
        std::vector<std::string> rows(size, std::string(size, '.'));
        for (std::string& row : rows) {
            for (char& kind : row) {
                kind = kinds[Os::Rand() % kindCount];
            }
        }
        const int column = Os::Rand() % size;
        const int row = Os::Rand() % size;
        rows[row][column] = '.';
        CUnitTestWorld world(rows);
        // Restarts the sequence, so the draws that follow do not depend on how many numbers the
        // terrain took.
        Os::SRand(seed);
        world.Reveal(world.human());
        if (seed % 5 == 0) {
            world.Place("lorry", world.human(), column, row);
        }
        CUnitCommander* tank = world.Place("tank", world.human(), column, row);
        RandomMap(world, tank);
        // Set after placing, since boarding the lorry would have zeroed the points. Seeds
        // divisible by four get 3 fuel, so that fuel can end the search before the points do.
        tank->SetMovePoints(movePoints[seed % 7]);
        tank->SetFuel(seed % 4 == 0 ? 3 : 20);
        std::vector<SReachableTile> fast;
        std::vector<SReachableTile> literal;
        tank->ComputeReachableTiles(fast);
        UnitTests::LiteralReachableTiles(*tank, literal);
        ASSERT_TRUE(UnitTests::SameRecords(fast, literal)) << "seed " << seed;
    }
}

// The output list is overwritten in place: records of an earlier, longer
// search must leave nothing behind.
TEST(ReachableTiles, ReusedOutputHoldsOnlyTheNewRecords)
{
    CUnitTestWorld world;
    world.Reveal(world.human());
    CUnitCommander* tank = world.Place("tank", world.human(), 3, 3);
    world.Place("tank", world.enemy(), 3, 2)->SetHidden(true);
    std::vector<SReachableTile> reused;
    tank->SetMovePoints(3.0f);
    tank->ComputeReachableTiles(reused);
    for (SReachableTile& record : reused) {
        // Marks the old records with values the second search must overwrite; a field it did not
        // reset would stay true and differ from the reference, which starts from an empty list.
        // Going from 3 points to 2 also makes the new list shorter.
        record.secondFlag = true;
        record.landing = true;
    }
    tank->SetMovePoints(2.0f);
    tank->ComputeReachableTiles(reused);
    std::vector<SReachableTile> fresh;
    UnitTests::LiteralReachableTiles(*tank, fresh);
    EXPECT_TRUE(UnitTests::SameRecords(reused, fresh));
}

TEST(ReachableTiles, WorkersSearchTheSameMapAtOnce)
{
    CUnitTestWorld world;
    world.Reveal(world.human());
    CUnitCommander* tank = world.Place("tank", world.human(), 3, 3);
    std::vector<SReachableTile> expected;
    tank->ComputeReachableTiles(expected);
    std::vector<SReachableTile> results[2];
    // Both threads search for the same stack and differ only in the list they write, so the search
    // must not keep working data that two calls would share. The expected list is made first,
    // before either thread starts.
    std::thread first([&] { tank->ComputeReachableTiles(results[0]); });
    std::thread second([&] { tank->ComputeReachableTiles(results[1]); });
    first.join();
    second.join();
    EXPECT_TRUE(UnitTests::SameRecords(results[0], expected));
    EXPECT_TRUE(UnitTests::SameRecords(results[1], expected));
}

} // namespace
