/*
 * Saves a two-member stack halfway through a move, loads it into a second, freshly built world and
 * checks that it carries on where the first one stopped. Save and Load rely on the same order: the
 * members by rising id, then the stack that holds them. Load therefore has to be told how many
 * members to create before it reads the stack. The test closes by saving the loaded stack again,
 * comparing the two files, and running the move to its end.
 */
#include "engine/archive/CArchive.h"
#include "engine/rendering/math/CVector3.h"
#include "game/missions/save/CSaveArchiveWorld.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/CWeapon.h"
#include "game/units/movement/CMoveAction.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"
#include "tests/support/game/CUnitTestWorld.h"
#include "tests/support/game/TestPrototypes.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Korvath::Game;
using Support::CUnitTestWorld;

// Row 1 is the only row of plain tiles, with sea above and below it.
const std::vector<std::string> Corridor = {"~~~~~~~~", "........", "~~~~~~~~"};

// Members in id order, then the stack, as a save game lists them.
void Save(const std::string& path, CUnitCommander* stack)
{
    CSaveArchiveWorld names(*CGameWorld::GetInstance());
    CArchive archive(path.c_str(), CArchive::Version, names);
    std::vector<CUnitMember*> members = stack->GetMembers();
    // Sorting a copy leaves the stack's own list as it is and makes the file independent of the
    // order in that list.
    std::sort(members.begin(), members.end(), [](auto* a, auto* b) { return a->GetId() < b->GetId(); });
    for (CUnitMember* member : members) {
        member->Serialize(archive);
    }
    stack->Serialize(archive);
    ASSERT_TRUE(archive.Close());
}

// Builds the objects from the prototype first, then lets them read.
CUnitCommander* Load(const std::string& path, CUnitTestWorld& world, int members)
{
    CSaveArchiveWorld names(*CGameWorld::GetInstance());
    CArchive archive(path.c_str(), names);
    for (int i = 0; i < members; ++i) {
        // The owner is null here, so the owner checked after loading can only come from the file.
        auto* member = new CUnitMember(Support::TestUnit("tank"), nullptr);
        static_cast<void>(member->GetStack()->PlaceOnMap(&world.Level(), false));
        member->Serialize(archive);
    }
    auto* stack = new CUnitCommander(Support::TestUnit("tank"), nullptr);
    EXPECT_TRUE(stack->PlaceOnMap(&world.Level(), true));
    stack->Serialize(archive);
    EXPECT_TRUE(archive.Close());
    return stack;
}

TEST(UnitSave, MidMoveRoundTripKeepsTheMoveAndItsReservation)
{
    Support::CTempFolder folder;
    float movePoints = 0.0f;
    int fuel = 0;
    CVector3 position;
    {
        // The inner scope ends this world before the second is built, as Save and Load both reach
        // the game through the single CGameWorld instance. Only plain values leave the scope, no
        // pointers.
        CUnitTestWorld world(Corridor);
        world.Reveal(world.human());
        CUnitCommander* tank = world.Place("tank", world.human(), 0, 1, 2);
        // Set on the second member only and read back from index 1 after loading, which ties the
        // value to that member's place.
        tank->GetMembers()[1]->GetWeapon(0)->SetAmmunition(1);
        std::vector<SReachableTile> records;
        tank->ComputeReachableTiles(records);
        const auto far = std::find_if(records.begin(), records.end(),
                                      [&](const SReachableTile& r) { return r.destination == world.Tile(3, 1); });
        ASSERT_NE(far, records.end());
        tank->StartMove(*far, false);
        // The step must be too short to finish the move: one action is still expected after
        // loading.
        tank->Update(150);
        movePoints = tank->GetMovePoints();
        fuel = tank->GetFuel();
        position = tank->GetPosition();
        Save(folder / "first.sav", tank);
    }
    CUnitTestWorld world(Corridor);
    world.Reveal(world.human());
    CUnitCommander* tank = Load(folder / "first.sav", world, 2);
    ASSERT_EQ(tank->GetMembers().size(), 2u);
    EXPECT_EQ(tank->GetMembers()[1]->GetStack(), tank);
    EXPECT_EQ(tank->GetMembers()[1]->GetWeapons().size(), 1u) << "the prototype's weapons";
    EXPECT_EQ(tank->GetMembers()[1]->GetWeapon(0)->GetAmmunition(), 1);
    EXPECT_EQ(tank->GetOwner(), world.human());
    EXPECT_EQ(tank->GetMovePoints(), movePoints);
    EXPECT_EQ(tank->GetFuel(), fuel);
    EXPECT_EQ(tank->GetPosition().x, position.x);
    EXPECT_TRUE(world.Tile(3, 1)->IsReserved()) << "a loaded move claims its stop tile again";
    ASSERT_EQ(tank->GetActions().size(), 1u);

    Save(folder / "second.sav", tank);
    // The byte comparison also covers saved fields that have no check of their own above.
    EXPECT_EQ(folder.ReadFile("first.sav"), folder.ReadFile("second.sav"));

    // The cap of 100 updates turns a move that never ends into a failed check instead of a hanging
    // test.
    for (int i = 0; i < 100 && !tank->GetActions().empty(); ++i) {
        tank->Update(100);
    }
    EXPECT_EQ(world.Tile(3, 1)->GetUnit(), tank);
    EXPECT_EQ(tank->GetMovePoints(), 0.0f);
    EXPECT_EQ(tank->GetFuel(), 7);
}

} // namespace
