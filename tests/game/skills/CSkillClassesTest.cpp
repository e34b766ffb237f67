/*
 * Runs the special skills one after another in a small test world and checks what each changes,
 * whom it offers as a target and what ends it. Most tests place a stack, fetch a skill by name,
 * activate it and then send the event that should end it, such as a move, a combat or a turn
 * begin. Effects are read either from the stack or by passing a base value through the unit event
 * queries. The block tests share a fixture with one human specialist on a revealed map.
 */
#include "game/skills/CSpecialSkillAlert.h"
#include "game/skills/CSpecialSkillBlock.h"
#include "game/skills/CSpecialSkillCamouflage.h"
#include "game/skills/CSpecialSkillHitAndRun.h"
#include "game/skills/CSpecialSkillRecon.h"
#include "game/skills/CSpecialSkillReduceSize.h"
#include "game/skills/CSpecialSkillSniper.h"
#include "game/skills/CSpecialSkillUncover.h"
#include "game/skills/CSpecialSkillWeapon.h"

#include "engine/archive/CArchive.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/CWeapon.h"
#include "game/units/UnitEvents.h"
#include "game/world/CGridTile.h"
#include "tests/support/game/missions/CSkillTestWorld.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace Korvath::Game;
using Support::CSkillTestWorld;
using Support::SkillAs;
using Support::SkillOf;

TEST(SkillClasses, HitAndRunShotsAreExactUntilTheCombatEnds)
{
    CSkillTestWorld world;
    CUnitCommander* owners = world.Place("specialist", world.human(), 1, 1, 2);
    CUnitMember* first = owners->GetMembers()[0];
    CUnitMember* second = owners->GetMembers()[1];
    // The skill found on a stack of two is the first member's, as the queries below show.
    auto* skill = SkillAs<CSpecialSkillHitAndRun>(*owners, "hit_and_run");
    skill->Activate(nullptr, owners);
    // The query starts from the base value 1.0 and lets active skills change it. The result is 0
    // for the member whose skill is active, while the second member keeps 1.0.
    EXPECT_FLOAT_EQ(0.0f, UnitEvents::QueryWeaponInaccuracy(1.0f, first));
    EXPECT_FLOAT_EQ(1.0f, UnitEvents::QueryWeaponInaccuracy(1.0f, second));
    // The end of the combat switches the skill off, and the first member's inaccuracy returns to
    // its base value.
    UnitEvents::PostCombatEnd(owners);
    EXPECT_FALSE(skill->IsActive());
    EXPECT_FLOAT_EQ(1.0f, UnitEvents::QueryWeaponInaccuracy(1.0f, first));
}

TEST(SkillClasses, CoverLastsUntilTheStackMoves)
{
    CSkillTestWorld world;
    CUnitCommander* owner = world.Place("specialist", world.human(), 1, 1);
    auto* cover = SkillAs<CSpecialSkillReduceSize>(*owner, "cover");
    cover->Activate(nullptr, owner);
    EXPECT_FALSE(cover->IsAttackSkill());
    // Cover halves the size, from 1.0 to 0.5, for as long as it is active.
    EXPECT_FLOAT_EQ(0.5f, UnitEvents::QueryUnitSize(1.0f, owner));
    // A turn begin alone must not end the cover; only the move start below does.
    world.BeginTurn(world.human());
    EXPECT_TRUE(cover->IsActive());
    UnitEvents::PostMoveStart(owner);
    EXPECT_FALSE(cover->IsActive());
    EXPECT_FLOAT_EQ(1.0f, UnitEvents::QueryUnitSize(1.0f, owner));
}

TEST(SkillClasses, MarkOffersOnlyEnemiesTheOwnerCanSee)
{
    CSkillTestWorld world;
    CUnitCommander* owner = world.Place("specialist", world.human(), 1, 1);
    world.Place("tank", world.enemy(), 2, 1);
    CUnitCommander* hidden = world.Place("tank", world.enemy(), 1, 2);
    world.Place("tank", world.human(), 3, 1);
    world.Reveal(world.human());
    // Hidden after the map was revealed, so the tile is in view but the tank on it is not.
    hidden->SetHidden(true);
    world.Tile(1, 3)->AddViewer(world.human());
    auto* mark = SkillAs<CSpecialSkillReduceSize>(*owner, "mark");
    EXPECT_TRUE(mark->IsAttackSkill());
    mark->RefreshTargetTiles();
    // Three tanks stand near the owner, and only the enemy at (2, 1) qualifies: the one at (1, 2)
    // is hidden and the one at (3, 1) is on the owner's side.
    EXPECT_EQ(std::vector<CGridTile*>{world.Tile(2, 1)}, mark->GetTargetTiles());
}

TEST(SkillClasses, ReconSeesFurtherUntilTheNextTurnBegin)
{
    CSkillTestWorld world;
    CUnitCommander* owner = world.Place("specialist", world.human(), 3, 3);
    auto* recon = SkillAs<CSpecialSkillRecon>(*owner, "recon");
    // Taken before the activation, so the test can show that the view grows and later shrinks back
    // to exactly this count.
    const std::size_t seen = owner->GetSeenTiles().size();
    ASSERT_TRUE(recon->CanActivate());
    recon->Activate(nullptr, owner);
    EXPECT_GT(owner->GetSeenTiles().size(), seen);
    // Recon uses up all move points, and other skills notice: alert counts the stack as having
    // moved.
    EXPECT_FLOAT_EQ(0.0f, owner->GetMovePoints());
    EXPECT_FALSE(SkillOf(*owner, "alert")->CanActivate()); // moved (no move points left)
    world.BeginTurn(world.human());
    EXPECT_FALSE(recon->IsActive());
    EXPECT_EQ(seen, owner->GetSeenTiles().size());
}

TEST(SkillClasses, AlertEndsWithTheNextCombatAndCoolsDownFromThere)
{
    CSkillTestWorld world;
    CUnitCommander* owner = world.Place("specialist", world.human(), 1, 1);
    auto* alert = SkillAs<CSpecialSkillAlert>(*owner, "alert");
    alert->Activate(nullptr, owner);
    // No cooldown runs while alert is active. It starts at 2 when the combat ends, so a long wait
    // for an attack doesn't shorten it.
    EXPECT_EQ(0, alert->GetCooldownLeft());
    EXPECT_TRUE(owner->IsAffectedBySkillNamed("alert"));
    // The enemy's turn begin leaves alert active, since it is meant to last into the enemy's turn.
    world.BeginTurn(world.enemy());
    EXPECT_TRUE(alert->IsActive());
    UnitEvents::PostCombatEnd(owner);
    EXPECT_FALSE(alert->IsActive());
    EXPECT_FALSE(owner->IsAffectedBySkillNamed("alert"));
    EXPECT_EQ(2, alert->GetCooldownLeft());
}

TEST(SkillClasses, CamouflageEndsWhenTheStackIsUncovered)
{
    CSkillTestWorld world;
    CUnitCommander* owner = world.Place("specialist", world.human(), 1, 1);
    auto* camouflage = SkillAs<CSpecialSkillCamouflage>(*owner, "camouflage");
    camouflage->Activate(nullptr, owner);
    EXPECT_TRUE(owner->IsHidden());
    EXPECT_TRUE(camouflage->IsActive());
    // Uncovering goes through the stack and not through the skill, so the skill has to notice the
    // change and end itself.
    owner->SetHidden(false);
    EXPECT_FALSE(camouflage->IsActive());
}

TEST(SkillClasses, UncoverRevealsHiddenEnemiesWithinTheRoundedRange)
{
    CSkillTestWorld world;
    CUnitCommander* owner = world.Place("specialist", world.human(), 1, 3);
    CUnitCommander* near = world.Place("specialist", world.enemy(), 3, 3); // distance 2
    CUnitCommander* far = world.Place("specialist", world.enemy(), 4, 3);  // distance 3
    for (CUnitCommander* enemy : {near, far}) {
        // Both enemies hide through their own skill, so the checks below can see the skill end
        // along with the hidden state.
        SkillOf(*enemy, "camouflage")->Activate(nullptr, enemy);
    }
    auto* uncover = SkillAs<CSpecialSkillUncover>(*owner, "uncover");
    uncover->Activate(nullptr, owner); // range 2.5 rounds to 2
    // The near enemy at distance 2 is within the rounded range; the far one at distance 3 is not
    // and stays hidden.
    EXPECT_FALSE(near->IsHidden());
    EXPECT_FALSE(SkillOf(*near, "camouflage")->IsActive());
    EXPECT_TRUE(far->IsHidden());
    // Uncover acts once and is over straight away, at the price of all the owner's move points.
    EXPECT_FALSE(uncover->IsActive());
    EXPECT_FLOAT_EQ(0.0f, owner->GetMovePoints());
    // Its cooldown runs down like any other skill's.
    world.BeginTurn(world.human());
    world.BeginTurn(world.human());
    EXPECT_EQ(0, uncover->GetCooldownLeft());
}

TEST(SkillClasses, WeaponStrikeNeedsOneRoundPerMember)
{
    CSkillTestWorld world;
    world.Reveal(world.human());
    CUnitCommander* owners = world.Place("specialist", world.human(), 1, 1, 3);
    CUnitCommander* enemy = world.Place("tank", world.enemy(), 3, 1, 3);
    auto* strike = SkillAs<CSpecialSkillWeapon>(*owners, "rocket_launcher");
    ASSERT_NE(nullptr, strike->GetWeapon());
    // Three members need three rounds. With 2 the skill refuses, and with 3 it is allowed and the
    // strike uses them all.
    strike->GetWeapon()->SetAmmunition(2);
    EXPECT_FALSE(strike->CanActivate());
    strike->GetWeapon()->SetAmmunition(3);
    ASSERT_TRUE(strike->CanActivate());
    strike->RefreshTargetTiles();
    ASSERT_EQ(std::vector<CGridTile*>{world.Tile(3, 1)}, strike->GetTargetTiles());
    // Set by hand so the test can see that the strike clears it again.
    strike->SetAutoSelected(true);

    const int hitPoints = enemy->GetTotalHitPoints();
    strike->Activate(world.Tile(3, 1), nullptr);
    EXPECT_EQ(0, strike->GetWeapon()->GetAmmunition());
    // Only a loss is required, not an amount, so the check doesn't depend on how the damage is
    // worked out.
    EXPECT_LT(enemy->GetTotalHitPoints(), hitPoints);
    // The strike is finished when Activate() returns, so its cooldown starts at once.
    EXPECT_FALSE(strike->IsActive());
    EXPECT_FALSE(strike->IsAutoSelected());
    EXPECT_EQ(2, strike->GetCooldownLeft());
}

TEST(SkillClasses, WeaponSkillWithoutAWeaponIsHarmlessAndSaves)
{
    // This skill text gives rocket_launcher no weapon element, so the skill exists but its weapon
    // stays null. Every use of the weapon has to cope with that.
    CSkillTestWorld world(R"(<skills>
      <skill name="rocket_launcher"/>
      <skill name="bomb_carpet"><weapon name="tank" ammunition="5"/></skill>
    </skills>)");
    world.Reveal(world.human());
    CUnitCommander* owner = world.Place("specialist", world.human(), 1, 1);
    world.Place("tank", world.enemy(), 2, 1);
    auto* strike = SkillAs<CSpecialSkillWeapon>(*owner, "rocket_launcher");
    EXPECT_EQ(nullptr, strike->GetWeapon());
    EXPECT_FALSE(strike->CanActivate());
    // With the cooldown cleared and a visible enemy next to the owner, neither of them can explain
    // the empty target list.
    strike->SetCooldownLeft(0);
    strike->RefreshTargetTiles();
    EXPECT_TRUE(strike->GetTargetTiles().empty());

    const Support::CTempFolder folder;
    const std::string path = folder / "skill.sav";
    // A value other than zero, so the check after loading can tell a restored cooldown from one
    // that was merely empty.
    strike->SetCooldownLeft(2);
    {
        // The block ends the writing archive's life before the same file is opened for reading.
        CArchive writing(path.c_str(), CArchive::Version, world.Names());
        strike->Serialize(writing);
        // Written right after the skill. If loading consumed more or less than saving wrote, the
        // marker would not come back as 77.
        int marker = 77;
        writing.SerializeInt(marker);
        ASSERT_TRUE(writing.Close());
    }
    CUnitCommander* copy = world.Place("specialist", world.human(), 4, 4);
    // Loaded into the same skill of another stack, which shows that the cooldown comes from the
    // file and not from the object that was saved.
    auto* loaded = SkillAs<CSpecialSkillWeapon>(*copy, "rocket_launcher");
    CArchive reading(path.c_str(), world.Names());
    loaded->Serialize(reading);
    int marker = 0;
    reading.SerializeInt(marker);
    EXPECT_TRUE(reading.Close());
    EXPECT_EQ(77, marker);
    EXPECT_EQ(2, loaded->GetCooldownLeft());
}

TEST(SkillClasses, SniperReachesOnlyBeyondTheNormalRange)
{
    CSkillTestWorld world;
    world.Reveal(world.human());
    CUnitCommander* owner = world.Place("specialist", world.human(), 0, 1);
    world.Place("tank", world.enemy(), 2, 1); // within the gun's reach of 2
    world.Place("tank", world.enemy(), 4, 1); // only with the doubled range
    auto* sniper = SkillAs<CSpecialSkillSniper>(*owner, "sniper");
    sniper->RefreshTargetTiles();
    // The owner stands at x = 0, so the tanks are 2 and 4 tiles away. The doubled reach is 2 * 2 =
    // 4, and the tank at 2 is left out because the normal gun already reaches it.
    EXPECT_EQ(std::vector<CGridTile*>{world.Tile(4, 1)}, sniper->GetTargetTiles());
}

class BlockTest : public testing::Test {
protected:
    BlockTest()
    {
        world.Reveal(world.human());
        // Placed at (1, 1), so the enemies that the tests put at (2, 1) stand right beside it.
        owner = world.Place("specialist", world.human(), 1, 1);
    }

    CSkillTestWorld world;
    CUnitCommander* owner = nullptr;
};

TEST_F(BlockTest, BlockFollowsItsStackAndCountsDownAtOwnerTurnBegins)
{
    CUnitCommander* enemy = world.Place("tank", world.enemy(), 2, 1);
    auto* block = SkillAs<CSpecialSkillBlock>(*owner, "block_movement");
    block->RefreshTargetTiles();
    ASSERT_EQ(std::vector<CGridTile*>{world.Tile(2, 1)}, block->GetTargetTiles());
    block->Activate(world.Tile(2, 1), nullptr);
    // The effect is a number on the blocked stack, and the block must take back what it added when
    // it ends.
    EXPECT_EQ(1, enemy->GetMovementBlocked());
    EXPECT_EQ(2, block->GetRoundsLeft());

    // The blocked stack leaves and another takes its tile. A block tied to the tile would now hit
    // the newcomer.
    enemy->SetTile(world.Tile(5, 5));
    CUnitCommander* newcomer = world.Place("tank", world.enemy(), 2, 1);
    // The enemy's turn begin doesn't count. The first human one brings the rounds from 2 to 1 and
    // the second to 0, which ends the block.
    world.BeginTurn(world.enemy());
    world.BeginTurn(world.human());
    EXPECT_TRUE(block->IsActive());
    EXPECT_EQ(3, block->GetCooldownLeft()); // also counted down while active
    world.BeginTurn(world.human());
    EXPECT_FALSE(block->IsActive());
    EXPECT_EQ(0, enemy->GetMovementBlocked());
    // The newcomer was never blocked, so ending the block must not change its number either.
    EXPECT_EQ(0, newcomer->GetMovementBlocked());
}

TEST_F(BlockTest, WeaponsBlockOffersOnlyUnblockedArmedStacks)
{
    CUnitCommander* enemy = world.Place("tank", world.enemy(), 2, 1);
    world.Place("supply_truck", world.enemy(), 1, 2); // not a listed type
    auto* block = SkillAs<CSpecialSkillBlock>(*owner, "block_weapons");
    block->RefreshTargetTiles();
    ASSERT_EQ(std::vector<CGridTile*>{world.Tile(2, 1)}, block->GetTargetTiles());
    block->Activate(world.Tile(2, 1), nullptr);
    EXPECT_EQ(1, enemy->GetWeaponsBlocked());
    // This specialist is as close to the enemy as the first one, so distance can't be why nothing
    // is offered. The stack is left out because its weapons are already blocked.
    CUnitCommander* second = world.Place("specialist", world.human(), 2, 2);
    auto* other = SkillAs<CSpecialSkillBlock>(*second, "block_weapons");
    other->RefreshTargetTiles();
    EXPECT_TRUE(other->GetTargetTiles().empty());
}

TEST_F(BlockTest, ContainerBlockEndsOnceTheContainerChangesSides)
{
    CUnitCommander* depot = world.Place("depot", world.enemy(), 2, 1);
    auto* block = SkillAs<CSpecialSkillBlock>(*owner, "block_container");
    block->Activate(world.Tile(2, 1), nullptr);
    EXPECT_EQ(1, depot->GetContainerBlocked());
    // As long as the depot belongs to the enemy, a turn begin of that side leaves the block in
    // place.
    world.BeginTurn(world.enemy());
    EXPECT_TRUE(block->IsActive());
    depot->SetOwner(world.human());
    // The change of sides is followed by a turn begin before the block is checked. By then it has
    // let go of its target and taken back its block on the depot.
    world.BeginTurn(world.enemy());
    EXPECT_FALSE(block->IsActive());
    EXPECT_TRUE(block->GetTargets().empty());
    EXPECT_EQ(0, depot->GetContainerBlocked());
}

} // namespace
