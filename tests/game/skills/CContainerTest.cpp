/*
 * Exercises the hold of a container unit: who may board, what happens when it is full, and how an
 * enemy captures it or is driven out. Every test starts with a human depot at (3, 3) in a small
 * skill world and places further stacks around it. Captures are started directly on the saboteur,
 * and their turns are advanced by calling the hold. Where the outcome depends on chance, the
 * random generator is seeded so that the next draw is known.
 */
#include "game/units/CContainer.h"

#include "engine/os/Random.h"
#include "game/skills/CSpecialSkillBase.h"
#include "game/skills/CSpecialSkillCaptureContainer.h"
#include "game/skills/CSpecialSkillStopCaptureContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGridTile.h"
#include "tests/support/game/missions/CSkillTestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Korvath::Game;
using Support::CSkillTestWorld;
using Support::SkillOf;
using Support::TextsOf;

// The hold belongs to a member, not to the stack, so this takes the first member's. The stack must
// have a member that carries a container, which holds for the depot.
CContainer& HoldOf(const CUnitCommander& stack)
{
    return *stack.GetMembers().front()->GetContainer();
}

// Seeds the calling thread so that its next rand() % 100 is the value.
void NextDrawIs(int value)
{
    for (unsigned seed = 1;; ++seed) {
        Os::SRand(seed);
        if (Os::Rand() % 100 == value) {
            // Seeded a second time because the test draw has already used up the number; now the
            // next caller gets it again.
            Os::SRand(seed);
            return;
        }
    }
}

class ContainerTest : public testing::Test {
protected:
    ContainerTest() { depot = world.Place("depot", world.human(), 3, 3); }

    CSkillTestWorld world;
    CUnitCommander* depot = nullptr;
};

TEST_F(ContainerTest, WhoMayBoard)
{
    CUnitCommander* truck = world.Place("supply_truck", world.human(), 2, 3);
    CUnitCommander* enemy = world.Place("supply_truck", world.enemy(), 5, 5);
    CContainer& hold = HoldOf(*depot);
    EXPECT_TRUE(hold.CanLoad(*truck));
    EXPECT_FALSE(hold.CanLoad(*enemy));
    // The block applies to the hold as a whole, so it is cleared again before the loading below.
    depot->SetContainerBlocked(1);
    EXPECT_FALSE(hold.CanLoad(*truck)); // not even the own side
    depot->SetContainerBlocked(0);

    ASSERT_TRUE(hold.Load(truck));
    ASSERT_TRUE(hold.Load(world.Place("tank", world.human(), 4, 3)));
    // One truck and one tank use up the whole capacity, which is what the next two checks rely on.
    EXPECT_EQ(0, hold.GetFreeCapacity());
    CUnitCommander* mergingTruck = world.Place("supply_truck", world.human(), 2, 4);
    CUnitCommander* guard = world.Place("guard", world.human(), 3, 4);
    // A truck may still board a full hold because it can join the truck stack inside. The guard
    // has no stack of its own type to join.
    EXPECT_TRUE(hold.CanLoad(*mergingTruck));
    EXPECT_FALSE(hold.CanLoad(*guard));
}

TEST_F(ContainerTest, FullHoldMergesOrRefusesButNeverThrowsCargoOut)
{
    CContainer& hold = HoldOf(*depot);
    CUnitCommander* tank = world.Place("tank", world.human(), 4, 3);
    ASSERT_TRUE(hold.Load(world.Place("supply_truck", world.human(), 2, 3)));
    ASSERT_TRUE(hold.Load(tank));
    CUnitCommander* truck = world.Place("supply_truck", world.human(), 2, 4);
    ASSERT_TRUE(hold.Load(truck));
    ASSERT_EQ(2u, hold.GetStacks().size());
    // The arriving truck stack is the one that remains: it takes over the member of the stack
    // already aboard, 1 + 1 = 2, and goes to the end of the list. The tank therefore moves up from
    // index 1 to 0.
    EXPECT_EQ(tank, hold.GetStacks()[0]);
    EXPECT_EQ(truck, hold.GetStacks()[1]);
    EXPECT_EQ(2u, truck->GetMembers().size());

    CUnitCommander* guard = world.Place("guard", world.human(), 3, 4);
    EXPECT_FALSE(hold.Load(guard));
    EXPECT_EQ(2u, hold.GetStacks().size());
    EXPECT_FALSE(tank->IsRemoving());
    // A refused stack stays where it stood.
    EXPECT_EQ(world.Tile(3, 4), guard->GetTile());
}

TEST_F(ContainerTest, CaptureSucceedsAtTheFifthTurnBeginWithTwoRounds)
{
    CContainer& hold = HoldOf(*depot);
    CUnitCommander* cargo = world.Place("supply_truck", world.human(), 2, 3);
    ASSERT_TRUE(hold.Load(cargo));
    CUnitCommander* saboteur = world.Place("saboteur", world.enemy(), 4, 3);
    ASSERT_TRUE(depot->CanBeCapturedBy(*saboteur));
    saboteur->StartCapture(depot);
    EXPECT_EQ(saboteur, hold.GetCapturer());
    EXPECT_EQ(world.Tile(3, 3), saboteur->GetTile());
    // Capturer and depot share the tile, but the tile still reports the depot as its unit, so
    // lookups by tile don't find the saboteur.
    EXPECT_EQ(world.Tile(3, 3)->GetUnit(), depot);
    // A second saboteur is turned away while a capture is running.
    EXPECT_FALSE(depot->CanBeCapturedBy(*world.Place("saboteur", world.enemy(), 6, 6)));

    // The first four updates only count down. Even at 0 the owner stays the same; it is the fifth
    // update that hands the depot over.
    for (const int left : {3, 2, 1, 0}) {
        hold.UpdateCapture();
        EXPECT_EQ(left, hold.GetCaptureCountdown());
        EXPECT_EQ(world.human(), depot->GetOwner());
    }
    hold.UpdateCapture();
    EXPECT_EQ(world.enemy(), depot->GetOwner());
    // The former owner's cargo is lost, and the saboteur becomes the only stack in the hold. Being
    // cargo now, it is no longer the capturer and no longer has a tile.
    EXPECT_TRUE(cargo->IsRemoving());
    EXPECT_EQ(std::vector<CUnitCommander*>{saboteur}, hold.GetStacks());
    EXPECT_EQ(nullptr, hold.GetCapturer());
    EXPECT_EQ(nullptr, saboteur->GetTile());
    EXPECT_EQ(depot, world.Tile(3, 3)->GetUnit());
    EXPECT_EQ(std::vector<std::string>{"ID_CAPTURE_SUCCESS"}, TextsOf(*depot));
    EXPECT_EQ("operation_success", world.services.askedVoices.back());
}

TEST_F(ContainerTest, AbortKillsTheSaboteurAboveSeventyOrWithoutAWayOut)
{
    // The saboteur dies when the draw is above 70, so 70 survives and 71 doesn't. In the last case
    // even a draw of 0 kills it, since it has no move points to leave with.
    const struct {
        int draw;
        bool stuck;
        bool dies;
    } cases[] = {{70, false, false}, {71, false, true}, {99, false, true}, {0, true, true}};
    for (const auto& entry : cases) {
        CUnitCommander* saboteur = world.Place("saboteur", world.enemy(), 4, 3);
        saboteur->StartCapture(depot);
        if (entry.stuck) {
            saboteur->SetMovePoints(0.0f);
        }
        // Seeded after the placing and the start of the capture, so that a draw made there can't
        // use up the number.
        NextDrawIs(entry.draw);
        HoldOf(*depot).AbortCapture();
        EXPECT_EQ(nullptr, HoldOf(*depot).GetCapturer()) << entry.draw;
        EXPECT_EQ(entry.dies, saboteur->IsRemoving()) << entry.draw;
        // The depot is shared by all cases and its texts pile up, so only the last one belongs to
        // this case.
        EXPECT_EQ(entry.dies ? "ID_CAPTURE_FAILED_SABOTEUR_DIED" : "ID_CAPTURE_FAILED_SABOTEUR_SURVIVED",
                  TextsOf(*depot).back())
            << entry.draw;
        if (!entry.dies) {
            EXPECT_EQ(nullptr, saboteur->GetContainer());
            // A survivor is out of the container and has been given something to do.
            EXPECT_FALSE(saboteur->GetActions().empty());
            EXPECT_EQ("capture_failed", world.services.askedVoices.back());
            // Takes the survivor off the map before the next case places a saboteur at (4, 3)
            // again.
            saboteur->Remove();
        }
    }
}

TEST_F(ContainerTest, CarrierRemovalTakesCargoAndCapturerAlong)
{
    CContainer& hold = HoldOf(*depot);
    CUnitCommander* truck = world.Place("supply_truck", world.human(), 2, 3);
    CUnitCommander* tank = world.Place("tank", world.human(), 4, 3);
    ASSERT_TRUE(hold.Load(truck));
    ASSERT_TRUE(hold.Load(tank));
    CUnitCommander* saboteur = world.Place("saboteur", world.enemy(), 4, 4);
    saboteur->StartCapture(depot);
    // The cargo and the capturer go with the carrier although they belong to different sides. The
    // pointers are still read afterwards, so removal has to mark the stacks and not free them at
    // once.
    depot->Remove();
    EXPECT_TRUE(truck->IsRemoving());
    EXPECT_TRUE(tank->IsRemoving());
    EXPECT_TRUE(saboteur->IsRemoving());
    EXPECT_TRUE(hold.GetStacks().empty());
    EXPECT_EQ(nullptr, hold.GetCapturer());
}

TEST_F(ContainerTest, CaptureSkillFollowsItsCaptureAndStopCaptureEndsBoth)
{
    world.Reveal(world.human());
    world.Reveal(world.enemy());
    CUnitCommander* saboteur = world.Place("saboteur", world.enemy(), 4, 3);
    CSpecialSkillBase* capture = SkillOf(*saboteur, "capture_container");
    capture->RefreshTargetTiles();
    // The list of target tiles is read only after a refresh, which works it out from the current
    // map.
    ASSERT_EQ(std::vector<CGridTile*>{world.Tile(3, 3)}, capture->GetTargetTiles());
    // Activation only sends the saboteur on its way; the capture itself has not begun yet.
    capture->Activate(world.Tile(3, 3), nullptr);
    EXPECT_FALSE(saboteur->GetActions().empty());
    EXPECT_EQ("capture_building", world.services.askedVoices.back());
    // The move's arrival starts the capture.
    saboteur->ClearActions();
    saboteur->StartCapture(depot);
    // The skill has to outlast a turn begin, because it lasts as long as the capture does.
    world.BeginTurn(world.human());
    EXPECT_TRUE(capture->IsActive());

    CUnitCommander* guard = world.Place("guard", world.human(), 2, 3);
    CSpecialSkillBase* stop = SkillOf(*guard, "stop_capture_container");
    stop->RefreshTargetTiles();
    ASSERT_EQ(std::vector<CGridTile*>{world.Tile(3, 3)}, stop->GetTargetTiles());
    // A draw of 99 is above 70, so the abort that follows kills the saboteur.
    NextDrawIs(99);
    stop->Activate(world.Tile(3, 3), nullptr);
    // Ending the capture also has to end the skill behind it. Otherwise it would stay active and
    // remain listed on the depot.
    EXPECT_FALSE(capture->IsActive());
    EXPECT_EQ(nullptr, HoldOf(*depot).GetCapturer());
    EXPECT_TRUE(saboteur->IsRemoving());
    EXPECT_TRUE(depot->GetAffectingSkills().empty());
}

} // namespace
