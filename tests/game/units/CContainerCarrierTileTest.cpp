// A stack leaves its carrier on the tile the carrier stands on now: the
// carrier may have moved since the stack boarded or its capture began.
#include "engine/os/Random.h"
#include "engine/rendering/math/CVector3.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGridTile.h"
#include "tests/support/game/CUnitTestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Korvath::Game;
using Support::CUnitTestWorld;

class ContainerCarrierTile : public testing::Test {
protected:
    ContainerCarrierTile()
        : lorry(world.Place("lorry", world.human(), 1, 1))
        , hold(*lorry->GetMembers().front()->GetContainer())
    {}

    // The carrier drives on: to another tile and its centre.
    void MoveCarrier(int column, int row)
    {
        lorry->SetTile(world.Tile(column, row));
        float x = 0.0f;
        float y = 0.0f;
        world.Center(column, row, &x, &y);
        lorry->SetPosition(CVector3{x, y, 0.0f});
    }

    // On the carrier's tile and at its place, at no moving cost.
    void ExpectOnTheCarrierAtNoCost(const CUnitCommander& stack, float movePoints, int fuel) const
    {
        EXPECT_EQ(world.Tile(5, 5), stack.GetTile());
        EXPECT_EQ(lorry, world.Tile(5, 5)->GetUnit());
        EXPECT_EQ(lorry->GetPosition().x, stack.GetPosition().x);
        EXPECT_EQ(lorry->GetPosition().y, stack.GetPosition().y);
        EXPECT_EQ(movePoints, stack.GetMovePoints());
        EXPECT_EQ(fuel, stack.GetFuel());
        EXPECT_EQ(nullptr, stack.GetContainer());
    }

    CUnitTestWorld world;
    CUnitCommander* lorry;
    CContainer& hold;
};

TEST_F(ContainerCarrierTile, F6_CargoAndCapturerLeaveOnTheCarriersCurrentTile)
{
    for (const bool capturer : {false, true}) {
        SCOPED_TRACE(capturer ? "capturer" : "cargo");
        MoveCarrier(1, 1);
        CUnitCommander* tank = world.Place("tank", capturer ? world.enemy() : world.human(), 2, 1);
        if (capturer) {
            hold.StartCapture(tank);
            ASSERT_EQ(world.Tile(1, 1), tank->GetTile());
        } else {
            ASSERT_TRUE(hold.Load(tank));
        }
        MoveCarrier(5, 5);
        const float movePoints = tank->GetMovePoints();
        const int fuel = tank->GetFuel();
        hold.Unload(tank);
        ExpectOnTheCarrierAtNoCost(*tank, movePoints, fuel);
        tank->Remove();
    }
}

TEST_F(ContainerCarrierTile, F6_AnAbortedCaptureThrowsTheSaboteurOutFromTheCarriersCurrentTile)
{
    CUnitCommander* tank = world.Place("tank", world.enemy(), 2, 1);
    hold.StartCapture(tank);
    MoveCarrier(5, 5);
    const float movePoints = tank->GetMovePoints();
    const int fuel = tank->GetFuel();
    Os::SRand(1); // the first draw, 41, lets the capturer live
    ASSERT_LE(Os::Rand() % 100, 70);
    Os::SRand(1);
    hold.AbortCapture();
    ExpectOnTheCarrierAtNoCost(*tank, movePoints, fuel);
    ASSERT_FALSE(tank->GetActions().empty());
}

} // namespace
