/*
 * Moves stacks over small maps and checks what a move costs, where it ends and what it uncovers. A
 * test fetches a reachable-tile record with RecordTo and hands it to StartMove; true as the last
 * argument finishes the move within the call, false leaves it to later Update calls. The outcome
 * is read from the stack, from the tiles' occupant and reservation, and from a CEventLog. The last
 * two tests check facing and sight radius without a move.
 */
#include "game/units/movement/CMoveAction.h"

#include "engine/rendering/math/CVector3.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/SGameEvent.h"
#include "tests/game/units/CEventLog.h"
#include "tests/support/game/CUnitTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace Korvath::Game;
using Support::CUnitTestWorld;
using UnitTests::CEventLog;

// Only the middle row can be driven on, so there is one way to a tile, and the costs and stops are
// certain.
const std::vector<std::string> Corridor = {"~~~~~~~~", "........", "~~~~~~~~"};

SReachableTile RecordTo(const CUnitCommander& stack, const CGridTile* tile)
{
    std::vector<SReachableTile> records;
    stack.ComputeReachableTiles(records);
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const SReachableTile& record) { return record.destination == tile; });
    EXPECT_NE(found, records.end());
    // EXPECT does not leave the function, so a missing tile gives an empty record here instead of
    // a read past the end.
    return found != records.end() ? *found : SReachableTile{};
}

// Every player's viewer count on a tile equals the stacks that list it.
void ExpectViewersMatchSeenLists(CUnitTestWorld& world, const std::vector<CUnitCommander*>& stacks)
{
    for (int row = 0; row < world.Grid().GetRows(); ++row) {
        for (int column = 0; column < world.Grid().GetColumns(); ++column) {
            const CGridTile* tile = world.Tile(column, row);
            int seeing = 0;
            for (const CUnitCommander* stack : stacks) {
                const auto& seen = stack->GetSeenTiles();
                seeing += static_cast<int>(std::count(seen.begin(), seen.end(), tile));
            }
            EXPECT_EQ(tile->GetViewerCount(world.human()), seeing) << column << "," << row;
        }
    }
}

TEST(MoveAction, PaysFuelAndMovePointsTileByTile)
{
    CUnitTestWorld world(Corridor);
    CEventLog log;
    world.Reveal(world.human());
    CUnitCommander* tank = world.Place("tank", world.human(), 0, 1);
    CUnitCommander* truck = world.Place("truck", world.human(), 7, 1);
    tank->StartMove(RecordTo(*tank, world.Tile(3, 1)), true);
    truck->StartMove(RecordTo(*truck, world.Tile(5, 1)), true);
    // Three tiles cost the tank one move point and one fuel each: 3 down to 0 and 10 down to 7.
    EXPECT_EQ(tank->GetMovePoints(), 0.0f);
    EXPECT_EQ(tank->GetFuel(), 7);
    EXPECT_EQ(truck->GetFuel(), -1);
    EXPECT_EQ(world.Tile(3, 1)->GetUnit(), tank);
    EXPECT_EQ(world.Tile(0, 1)->GetUnit(), nullptr);
    EXPECT_FALSE(world.Tile(3, 1)->IsReserved());
    EXPECT_EQ(log.Count(SMoveEndEvent::TypeId), 2);
    const auto types = log.Types();
    // If no start was logged, find gives the end position and this fails too.
    EXPECT_LT(std::find(types.begin(), types.end(), SMoveStartEvent::TypeId) - types.begin(),
              std::find(types.begin(), types.end(), SMoveEndEvent::TypeId) - types.begin());
    ASSERT_EQ(world.services.sounds.size(), 1u) << "the tank's drive sound";
    EXPECT_EQ(world.services.sounds[0].path, "data/sounds/drive_tank.wav");
    // The finished action leaves the queue at the next update.
    tank->Update(0);
    EXPECT_TRUE(tank->GetActions().empty());

    // Viewer counts minus the revealing pass match the stacks' seen lists.
    for (int row = 0; row < world.Grid().GetRows(); ++row) {
        for (int column = 0; column < world.Grid().GetColumns(); ++column) {
            world.Tile(column, row)->RemoveViewer(world.human());
        }
    }
    ExpectViewersMatchSeenLists(world, {tank, truck});
}

TEST(MoveAction, HiddenEnemyOnTheWayIsUncoveredAndStopsTheMove)
{
    CUnitTestWorld world(Corridor);
    world.Reveal(world.human());
    CUnitCommander* tank = world.Place("tank", world.human(), 0, 1);
    CUnitCommander* hidden = world.Place("tank", world.enemy(), 2, 1);
    hidden->SetHidden(true);
    CEventLog log;
    // Tile (3, 1) is still offered as reachable although the hidden enemy stands in the way. The
    // tank meets it during the move and halts on (1, 1), the last tile before it.
    tank->StartMove(RecordTo(*tank, world.Tile(3, 1)), true);
    EXPECT_EQ(tank->GetTile(), world.Tile(1, 1));
    EXPECT_EQ(world.Tile(1, 1)->GetUnit(), tank);
    EXPECT_FALSE(world.Tile(1, 1)->IsReserved());
    EXPECT_FALSE(hidden->IsHidden());
    EXPECT_EQ(log.Count(SHiddenChangedEvent::TypeId), 1);
}

TEST(MoveAction, HiddenMoverNextToAnEnemyIsUncovered)
{
    CUnitTestWorld world(Corridor);
    world.Reveal(world.human());
    CUnitCommander* tank = world.Place("tank", world.human(), 0, 1);
    world.Place("tank", world.enemy(), 3, 1);
    tank->SetHidden(true);
    CEventLog log;
    tank->StartMove(RecordTo(*tank, world.Tile(2, 1)), true);
    EXPECT_FALSE(tank->IsHidden());
    EXPECT_EQ(log.Count(SHiddenChangedEvent::TypeId), 1);
}

TEST(MoveAction, RecordWithoutStopTileStartsNothing)
{
    CUnitTestWorld world(Corridor);
    world.Reveal(world.human());
    CUnitCommander* tank = world.Place("tank", world.human(), 0, 1);
    world.Place("tank", world.enemy(), 1, 1)->SetHidden(true);
    // The hidden enemy stands on the very first tile, so the record has a destination but no tile
    // to halt on. StartMove must then leave the stack, its points and the log untouched.
    const SReachableTile record = RecordTo(*tank, world.Tile(1, 1));
    ASSERT_EQ(record.stopTile, nullptr);
    CEventLog log;
    tank->StartMove(record, true);
    EXPECT_TRUE(tank->GetActions().empty());
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(tank->GetTile(), world.Tile(0, 1));
    EXPECT_EQ(tank->GetMovePoints(), 3.0f);
}

TEST(MoveAction, ArrivalMergesBoardsOrFindsAFreeTile)
{
    {
        CUnitTestWorld world(Corridor);
        world.Reveal(world.human());
        CUnitCommander* mover = world.Place("tank", world.human(), 0, 1);
        CUnitCommander* waiting = world.Place("tank", world.human(), 2, 1);
        waiting->SetFuel(4);
        mover->StartMove(RecordTo(*mover, world.Tile(2, 1)), true);
        EXPECT_TRUE(waiting->IsRemoved());
        EXPECT_EQ(mover->GetMembers().size(), 2u);
        EXPECT_EQ(world.Tile(2, 1)->GetUnit(), mover);
        // Two tiles leave the mover 8 of its 10 fuel; the merged stack takes the average with the
        // other's 4, here 6.
        EXPECT_EQ(mover->GetFuel(), (8 + 4) / 2);
    }
    {
        CUnitTestWorld world(Corridor);
        world.Reveal(world.human());
        CUnitCommander* mover = world.Place("tank", world.human(), 0, 1);
        CUnitCommander* lorry = world.Place("lorry", world.human(), 2, 1);
        CEventLog log;
        mover->StartMove(RecordTo(*mover, world.Tile(2, 1)), true);
        // A stack aboard has no tile of its own; the lorry stays the occupant.
        EXPECT_EQ(mover->GetCarrier(), lorry);
        EXPECT_EQ(mover->GetTile(), nullptr);
        EXPECT_EQ(world.Tile(2, 1)->GetUnit(), lorry);
        EXPECT_EQ(log.Count(SContainerEnterEvent::TypeId), 1);
    }
    {
        CUnitTestWorld world(Corridor);
        world.Reveal(world.human());
        CUnitCommander* mover = world.Place("tank", world.human(), 0, 1);
        mover->StartMove(RecordTo(*mover, world.Tile(3, 1)), false);
        // Someone else took the stop tile meanwhile.
        CUnitCommander* blocker = world.Place("tank", world.human(), 3, 1, 3);
        // The limit keeps a move that never ends from hanging the test.
        for (int i = 0; i < 100 && !mover->GetActions().empty(); ++i) {
            mover->Update(100);
        }
        EXPECT_EQ(world.Tile(3, 1)->GetUnit(), blocker);
        EXPECT_EQ(world.Tile(2, 1)->GetUnit(), mover);
        EXPECT_EQ(mover->GetTile(), world.Tile(2, 1));
    }
}

TEST(MoveAction, UpdateWalksAtAThirdOfAUnitPerMillisecond)
{
    CUnitTestWorld world(Corridor);
    world.Reveal(world.human());
    CUnitCommander* tank = world.Place("tank", world.human(), 0, 1);
    const CVector3 start = tank->GetPosition();
    tank->StartMove(RecordTo(*tank, world.Tile(3, 1)), false);
    tank->Update(0);
    EXPECT_FLOAT_EQ(tank->GetPosition().x, start.x);
    // 150 ms at a third of a unit give 50 units. The border lies at 32, so one tile has been paid
    // for: move points 3 to 2, fuel 10 to 9.
    tank->Update(150);
    EXPECT_FLOAT_EQ(tank->GetPosition().x, start.x + 50.0f);
    EXPECT_FLOAT_EQ(tank->GetPosition().z, -1.7f) << "raised while moving";
    EXPECT_TRUE(world.Tile(3, 1)->IsReserved());
    EXPECT_EQ(tank->GetTile(), world.Tile(1, 1)) << "past the border, 32 units from the centre";
    EXPECT_EQ(tank->GetMovePoints(), 2.0f);
    EXPECT_EQ(tank->GetFuel(), 9);
    EXPECT_EQ(world.Tile(0, 1)->GetUnit(), nullptr) << "the occupant link is left at once";
}

TEST(MoveAction, TurnEndFinishesARunningMove)
{
    CUnitTestWorld world(Corridor);
    world.Reveal(world.human());
    CUnitCommander* tank = world.Place("tank", world.human(), 0, 1);
    tank->StartMove(RecordTo(*tank, world.Tile(3, 1)), false);
    tank->Update(10);
    // After 10 ms the tank has hardly left its place. The turn end runs the rest of the move at
    // once, pays its full cost and removes the action without another Update.
    tank->OnTurnEnd();
    EXPECT_TRUE(tank->GetActions().empty());
    EXPECT_EQ(world.Tile(3, 1)->GetUnit(), tank);
    EXPECT_FALSE(world.Tile(3, 1)->IsReserved());
    EXPECT_EQ(tank->GetMovePoints(), 0.0f);
}

TEST(MoveAction, LandingCostsAllMovePointsAndStartsBeforeTheShore)
{
    std::vector<std::string> rows(8, std::string(8, '~'));
    rows[1] = "........";
    CUnitTestWorld world(rows);
    world.Reveal(world.human());
    CUnitCommander* ship = world.Place("carrier", world.human(), 3, 4);
    CUnitCommander* tank = world.Place("tank", world.human(), 3, 4);
    // Placed on the ship's tile, the tank is aboard. Its points are set here so that the drop to 0
    // is the landing's doing.
    tank->SetMovePoints(3.0f);
    const SReachableTile record = RecordTo(*tank, world.Tile(3, 1));
    ASSERT_TRUE(record.landing);

    float cx = 0.0f;
    float cy = 0.0f;
    world.Center(3, 1, &cx, &cy);
    const CVector3 carrier = ship->GetPosition();
    // The start lies 20 units before the tile's centre on the line from the ship. That line also
    // has a z part of 1, which makes it slightly longer and so shortens the offsets in x and y a
    // little.
    const float dz = -1.0f;
    const float length = std::sqrt((cx - carrier.x) * (cx - carrier.x) + (cy - carrier.y) * (cy - carrier.y) + dz * dz);
    tank->StartMove(record, false);
    EXPECT_NEAR(tank->GetPosition().x, cx - 20.0f * (cx - carrier.x) / length, 0.001f);
    EXPECT_NEAR(tank->GetPosition().y, cy - 20.0f * (cy - carrier.y) / length, 0.001f);
    EXPECT_EQ(tank->GetMovePoints(), 0.0f);
    EXPECT_EQ(tank->GetFuel(), 9) << "the plain under the start point";
    EXPECT_EQ(tank->GetCarrier(), nullptr);
    for (int i = 0; i < 100 && !tank->GetActions().empty(); ++i) {
        tank->Update(100);
    }
    EXPECT_EQ(world.Tile(3, 1)->GetUnit(), tank);
    // Still 9: the drive from the start point to the centre costs no further fuel.
    EXPECT_EQ(tank->GetFuel(), 9);
}

// In these cases a y difference of up to 2 counts as level. When x grows, level is 0, falling y 1
// and rising y 5; otherwise they are 3, 2 and 4. So (0, 3) to (10, 0) gives 1, and (5, 0) to (5,
// 2) gives 3.
TEST(MoveAction, FacingTable)
{
    struct SCase {
        int x0, y0, x1, y1, direction;
    };
    const SCase cases[] = {
        {0, 0, 10, 2, 0}, {0, 0, 10, -2, 0}, {0, 3, 10, 0, 1}, {0, 0, 10, 3, 5},
        {5, 0, 5, 2, 3},  {5, 3, 5, 0, 2},   {5, 0, 5, 3, 4},  {10, 0, 0, -3, 2},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(CUnitCommander::GetFacingDirection(c.x0, c.y0, c.x1, c.y1), c.direction)
            << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    }
}

// 2 x 1.25 = 2.5 gives 2 and 2 x 1.3 = 2.6 gives 3, so the exact half goes down here. A call
// replaces the list of seen tiles; tiles left from the case before would break the comparison.
TEST(MoveAction, SightRadiusRoundsTheScaledRange)
{
    CUnitTestWorld world;
    CUnitCommander* tank = world.Place("tank", world.human(), 4, 4); // visual range 2
    const std::pair<float, int> cases[] = {{1.0f, 2}, {1.25f, 2}, {1.3f, 3}};
    for (const auto& [factor, radius] : cases) {
        tank->UpdateVisibility(tank->GetTile(), factor);
        EXPECT_EQ(tank->GetSeenTiles(), world.Grid().GetTilesInRing(4, 4, 0, radius)) << factor;
    }
}

} // namespace
