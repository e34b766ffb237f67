/*
 * Takes the bridge skill of a "specialist" stack through a small game world and checks when the
 * bridge falls or stands again. A test activates the skill on the bridge's tile, then ends turns
 * by hand, because the work advances at turn ends and not at activation. The world's service
 * counters record how often an effect was attached and detached. Each test expects one detach in
 * total, whether the work finished, the skill was ended by hand or the stack was removed.
 */
#include "game/skills/CSpecialSkillChangeBridgeState.h"

#include "game/missions/CBridge.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "tests/support/game/missions/CSkillTestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Korvath::Game;
using Support::CSkillTestWorld;
using Support::SkillAs;

// Activation sets two rounds, and the turn end of either player uses up one. After the human's
// turn end one is left and the bridge stands; after the enemy's none is left and it falls.
TEST(BridgeSkills, DestroyCountsTurnEndsOfBothPlayers)
{
    CSkillTestWorld world;
    world.Reveal(world.human());
    CUnitCommander* engineer = world.Place("specialist", world.human(), 1, 1);
    CBridge* bridge = world.AddBridge(2, 1);
    auto* destroy = SkillAs<CSpecialSkillChangeBridgeState>(*engineer, "destroy_bridge");
    // Whatever the definition says.
    EXPECT_EQ(SSkillDefinition::Targeted, destroy->GetActivationType());
    destroy->RefreshTargetTiles();
    ASSERT_EQ(std::vector<CGridTile*>{world.Tile(2, 1)}, destroy->GetTargetTiles());
    // The same intact bridge gives the repair skill nothing to do, so its target list stays empty.
    SkillAs<CSpecialSkillChangeBridgeState>(*engineer, "repair_bridge")->RefreshTargetTiles();
    EXPECT_TRUE(SkillAs<CSpecialSkillChangeBridgeState>(*engineer, "repair_bridge")->GetTargetTiles().empty());

    destroy->Activate(world.Tile(2, 1), nullptr);
    EXPECT_EQ(2, destroy->GetRoundsLeft());
    // Starting the work uses up the engineer's whole movement.
    EXPECT_FLOAT_EQ(0.0f, engineer->GetMovePoints());
    EXPECT_EQ(1, world.skillServices.bridgeEffectsAttached);
    EXPECT_EQ(std::vector<std::string>{"destroy_bridge"}, world.services.askedVoices);

    world.EndTurn(world.human());
    EXPECT_TRUE(bridge->IsIntact());
    world.EndTurn(world.enemy());
    EXPECT_FALSE(bridge->IsIntact());
    EXPECT_EQ(1, world.skillServices.bridgeEffectsDetached);
    // The skill ends by its rounds and does not detach the effect again.
    world.BeginTurn(world.human());
    world.BeginTurn(world.human());
    EXPECT_FALSE(destroy->IsActive());
    EXPECT_EQ(1, world.skillServices.bridgeEffectsDetached);
}

TEST(BridgeSkills, RepairDetachesItsEffectOnce)
{
    CSkillTestWorld world;
    world.Reveal(world.human());
    CUnitCommander* engineer = world.Place("specialist", world.human(), 1, 1);
    CBridge* bridge = world.AddBridge(2, 1);
    // Repair accepts only a destroyed bridge, so the state must be set before the target tiles are
    // refreshed.
    bridge->SetState(CBridge::Destroyed);
    auto* repair = SkillAs<CSpecialSkillChangeBridgeState>(*engineer, "repair_bridge");
    repair->RefreshTargetTiles();
    ASSERT_EQ(1u, repair->GetTargetTiles().size());
    repair->Activate(world.Tile(2, 1), nullptr);
    // Ends the turns of human, enemy and human, in that order.
    for (int turnEnd = 0; turnEnd < 3; ++turnEnd) {
        world.EndTurn(turnEnd % 2 == 0 ? world.human() : world.enemy());
    }
    EXPECT_TRUE(bridge->IsIntact());
    // The finished work has already detached its effect. Ending the skill once more must leave the
    // count at 1.
    repair->Deactivate(true);
    EXPECT_EQ(1, world.skillServices.bridgeEffectsDetached);
}

TEST(BridgeSkills, UnfinishedWorkTakesItsEffectAlong)
{
    CSkillTestWorld world;
    CUnitCommander* engineer = world.Place("specialist", world.human(), 1, 1);
    CBridge* bridge = world.AddBridge(2, 1);
    auto* destroy = SkillAs<CSpecialSkillChangeBridgeState>(*engineer, "destroy_bridge");
    destroy->Activate(world.Tile(2, 1), nullptr);
    // Removing the stack in the middle of the work detaches the effect at once. The two turn ends
    // that follow would have brought the bridge down with the engineer present, but now change
    // nothing.
    engineer->Remove();
    EXPECT_EQ(1, world.skillServices.bridgeEffectsDetached);
    world.EndTurn(world.human());
    world.EndTurn(world.enemy());
    EXPECT_TRUE(bridge->IsIntact());
}

// The bridge goes down under its own engineer: the stack and its skills are
// removed inside the skill's handler, and the skill must survive that.
TEST(BridgeSkills, OwnerStandingOnTheBridgeGoesDownWithIt)
{
    CSkillTestWorld world;
    // The engineer stands on tile (2, 1), the tile the bridge is on.
    CUnitCommander* engineer = world.Place("specialist", world.human(), 2, 1);
    CBridge* bridge = world.AddBridge(2, 1);
    auto* destroy = SkillAs<CSpecialSkillChangeBridgeState>(*engineer, "destroy_bridge");
    destroy->Activate(world.Tile(2, 1), nullptr);
    world.EndTurn(world.human());
    world.EndTurn(world.enemy());
    EXPECT_FALSE(bridge->IsIntact());
    EXPECT_TRUE(engineer->IsRemoving());
    // The stack is marked as removing, and the skill object is still read here after the handler
    // that took its owner down.
    EXPECT_FALSE(destroy->IsActive());
    EXPECT_EQ(1, world.skillServices.bridgeEffectsDetached);
    // No expectation follows: the events after the removal only have to run through.
    world.EndTurn(world.human());
    world.BeginTurn(world.human());
}

} // namespace
