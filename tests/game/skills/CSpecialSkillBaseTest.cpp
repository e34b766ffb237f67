/*
 * Tests the life of a skill: activation, active rounds, cooldown, targets, removal of units, and
 * saving. The tests use their own short definitions, place a specialist as owner, activate one of
 * its skills and then send turn begins by hand, because the round counts move on those events.
 * What the skill did is read from the skill itself, from the owner and target stacks, and from the
 * effects that the services recorded.
 */
#include "game/skills/CSpecialSkillBase.h"

#include "engine/archive/CArchive.h"
#include "game/skills/CSpecialSkillReduceSize.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/UnitEvents.h"
#include "game/world/CEventManager.h"
#include "game/world/CGridTile.h"
#include "game/world/IListener.h"
#include "game/world/SGameEvent.h"
#include "tests/support/game/missions/CSkillTestWorld.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace Korvath::Game;
using Support::CSkillTestWorld;
using Support::SkillOf;

// The round counts steer the tests: hit_and_run is active for 2 rounds with a cooldown of 3, mark
// for 1 round with a cooldown of 2. The first disables its owner and the second its target, so
// both kinds of disabling can be checked.
const char* const LifeCycleSkills = R"(<skills>
  <skill name="hit_and_run" activation_type="no_target_selection">
    <active can_disable_owner="true"><times rounds_active="2" rounds_needed_to_take_effect="1" rounds_cooldown="3"/></active></skill>
  <skill name="mark">
    <active can_disable_target="true"><times rounds_active="1" rounds_needed_to_take_effect="1" rounds_cooldown="2"/></active>
    <parameters><parameter name="size_modifier" value="2"/><parameter name="min_range" value="1"/>
      <parameter name="max_range" value="3"/><parameter name="min_range_modifier" value="0"/></parameters>
    <effects start="marked"/></skill>
  <skill name="recon" activation_type="always_active">
    <active><times rounds_active="1" rounds_needed_to_take_effect="1" rounds_cooldown="2"/></active></skill>
</skills>)";

// Counts the activation events.
class CActivationCounter final : public IListener {
public:
    // Listens from construction to destruction, so it must be created after the world, which
    // brings the event manager, and end before it. Local variables declared in that order do so.
    CActivationCounter() { CEventManager::GetInstance()->AddListener(this); }
    ~CActivationCounter() override { CEventManager::GetInstance()->RemoveListener(this); }
    bool OnGameEvent(SGameEvent* event) override
    {
        if (event->type == SSkillActivatedEvent::TypeId) {
            ++count;
        }
        // Returns false for counted events too, so the counter leaves the event as it found it.
        return false;
    }
    bool AfterGameEvent(SGameEvent*) override { return false; }
    int count = 0;
};

// Traces hit_and_run through its numbers. The owner's first turn begin leaves it active and the
// second ends it, with the full cooldown of 3 still to go. Three more turn begins bring that to 2,
// 1 and 0, and at 0 the skill can be used again.
TEST(SpecialSkillBase, ActiveForItsRoundsThenCoolingDownAtOwnerTurnBegins)
{
    CSkillTestWorld world(LifeCycleSkills);
    CUnitCommander* owner = world.Place("specialist", world.human(), 1, 1);
    CSpecialSkillBase* skill = SkillOf(*owner, "hit_and_run");
    ASSERT_NE(nullptr, skill);
    skill->Activate(nullptr, owner);
    EXPECT_TRUE(skill->IsActive());
    EXPECT_EQ(skill, owner->GetDisablingSkill());

    world.BeginTurn(world.enemy()); // another player's turn counts for nothing
    EXPECT_TRUE(skill->IsActive());
    world.BeginTurn(world.human());
    EXPECT_TRUE(skill->IsActive());
    world.BeginTurn(world.human());
    EXPECT_FALSE(skill->IsActive());
    EXPECT_EQ(nullptr, owner->GetDisablingSkill());
    EXPECT_EQ(3, skill->GetCooldownLeft());
    EXPECT_FALSE(skill->CanActivate());
    for (const int left : {2, 1, 0}) {
        world.BeginTurn(world.human());
        EXPECT_EQ(left, skill->GetCooldownLeft());
    }
    EXPECT_TRUE(skill->CanActivate());
}

// The definition has no times, so its round count is the table's default of 1. The skill is still
// active after 3 turn begins, while the rounds go on being counted.
TEST(SpecialSkillBase, AlwaysActiveSkillsIgnoreTheirRoundCount)
{
    CSkillTestWorld world(R"(<skills><skill name="hit_and_run" activation_type="always_active"/></skills>)");
    CUnitCommander* owner = world.Place("specialist", world.human(), 1, 1);
    CSpecialSkillBase* skill = SkillOf(*owner, "hit_and_run");
    skill->Activate(nullptr, owner);
    for (int turn = 0; turn < 3; ++turn) {
        world.BeginTurn(world.human());
    }
    EXPECT_TRUE(skill->IsActive());
    EXPECT_EQ(3, skill->GetRoundsActiveSoFar());
}

TEST(SpecialSkillBase, CooldownIsSharedBySameNamedSkillsOfTheStack)
{
    CSkillTestWorld world(LifeCycleSkills);
    CUnitCommander* owners = world.Place("specialist", world.human(), 1, 1, 2);
    // The second member's cooldown starts at the moment of activation, not when the skill ends,
    // and skills of another name stay at 0.
    SkillOf(*owners, "hit_and_run", 0)->Activate(nullptr, owners);
    EXPECT_EQ(3, SkillOf(*owners, "hit_and_run", 1)->GetCooldownLeft());
    EXPECT_EQ(0, SkillOf(*owners, "mark", 0)->GetCooldownLeft());
    EXPECT_EQ(0, SkillOf(*owners, "mark", 1)->GetCooldownLeft());
}

TEST(SpecialSkillBase, ActivatingAKnownTargetAgainDoesNothing)
{
    CSkillTestWorld world(LifeCycleSkills);
    CUnitCommander* owner = world.Place("specialist", world.human(), 1, 1);
    CUnitCommander* enemy = world.Place("tank", world.enemy(), 2, 1);
    const CActivationCounter events;
    CSpecialSkillBase* mark = SkillOf(*owner, "mark");
    mark->Activate(world.Tile(2, 1), nullptr);
    ASSERT_EQ(1, events.count);
    // Lifts the cooldown of 2 that the activation set. Otherwise the cooldown alone could explain
    // why the next calls do nothing.
    mark->SetCooldownLeft(0);
    mark->Activate(world.Tile(2, 1), nullptr);
    // The same target once more, now named by its stack instead of its tile. The cooldown staying
    // at 0 shows that a repeated call does not start it again either.
    mark->Activate(nullptr, enemy);
    EXPECT_EQ(1, events.count);
    EXPECT_EQ(0, mark->GetCooldownLeft());
    EXPECT_EQ(1u, mark->GetTargets().size());
    EXPECT_EQ(1u, enemy->GetAffectingSkills().size());
}

TEST(SpecialSkillBase, TargetsAreDisabledShowEffectsAndAreReleasedAtTheEnd)
{
    CSkillTestWorld world(LifeCycleSkills);
    CUnitCommander* owner = world.Place("specialist", world.human(), 1, 1);
    CUnitCommander* enemy = world.Place("tank", world.enemy(), 2, 1);
    CSpecialSkillBase* mark = SkillOf(*owner, "mark");
    mark->Activate(world.Tile(2, 1), nullptr);
    EXPECT_EQ(mark, enemy->GetDisablingSkill());
    EXPECT_EQ(1u, world.skillServices.unitEffects.size());
    // The size asked about is passed in, and the skill answers through the query: 1.0 times the
    // size_modifier of 2 gives 2.0.
    EXPECT_FLOAT_EQ(2.0f, UnitEvents::QueryUnitSize(1.0f, enemy));

    // One turn begin is enough, as mark has 1 active round. Ending must undo each part of the
    // activation: the disabling, the effect, the entry in the target stack and the size.
    world.BeginTurn(world.human());
    EXPECT_FALSE(mark->IsActive());
    EXPECT_EQ(nullptr, enemy->GetDisablingSkill());
    EXPECT_TRUE(world.skillServices.unitEffects.empty());
    EXPECT_TRUE(enemy->GetAffectingSkills().empty());
    EXPECT_TRUE(mark->GetTargets().empty());
    EXPECT_FLOAT_EQ(1.0f, UnitEvents::QueryUnitSize(1.0f, enemy));
}

// The target keeps the stack it was laid on: it moves along with it, and
// its removal finds the skill wherever it stands.
TEST(SpecialSkillBase, MarkedEnemyThatMovesAndDiesLeavesNoTarget)
{
    CSkillTestWorld world(LifeCycleSkills);
    CUnitCommander* owner = world.Place("specialist", world.human(), 1, 1);
    CUnitCommander* enemy = world.Place("tank", world.enemy(), 2, 1);
    CSpecialSkillBase* mark = SkillOf(*owner, "mark");
    mark->Activate(world.Tile(2, 1), nullptr);

    // The marked stack moves away and another one takes its old tile. A skill that looked its
    // target up by tile would now hit the newcomer.
    enemy->SetTile(world.Tile(4, 4));
    CUnitCommander* newcomer = world.Place("tank", world.enemy(), 2, 1);
    EXPECT_FLOAT_EQ(2.0f, UnitEvents::QueryUnitSize(1.0f, enemy));
    EXPECT_FLOAT_EQ(1.0f, UnitEvents::QueryUnitSize(1.0f, newcomer));
    EXPECT_EQ(nullptr, newcomer->GetDisablingSkill());

    enemy->Remove();
    EXPECT_TRUE(mark->GetTargets().empty());
    EXPECT_TRUE(newcomer->GetAffectingSkills().empty());
    // Deactivation comes when the target list is already empty and the newcomer stands on the tile
    // of the activation; it must not touch that stack.
    mark->Deactivate(true);
    EXPECT_EQ(nullptr, newcomer->GetDisablingSkill());
}

TEST(SpecialSkillBase, RemovedOwnerEndsItsSkillsWhichHearNoMoreEvents)
{
    CSkillTestWorld world(LifeCycleSkills);
    CUnitCommander* owner = world.Place("specialist", world.human(), 1, 1);
    CUnitCommander* enemy = world.Place("tank", world.enemy(), 2, 1);
    CSpecialSkillBase* mark = SkillOf(*owner, "mark");
    mark->Activate(world.Tile(2, 1), nullptr);
    // Taken after the activation, so that a lower count later comes from the removal. The test
    // asks for fewer and not for an exact number, as it does not fix how many listeners a stack
    // has.
    const std::size_t listeners = CEventManager::GetInstance()->GetListenerCount();
    owner->Remove();
    EXPECT_FALSE(mark->IsActive());
    EXPECT_TRUE(enemy->GetAffectingSkills().empty());
    EXPECT_EQ(nullptr, enemy->GetDisablingSkill());
    EXPECT_LT(CEventManager::GetInstance()->GetListenerCount(), listeners);
    world.BeginTurn(world.human()); // the skill object lives on until the end of the turn
    // Still the full 2: the turn begin would have ended or counted down a skill that was
    // listening.
    EXPECT_EQ(2, mark->GetCooldownLeft());
}

// The enemy stands two tiles away, inside mark's range of 1 to 3. The list of tiles is worked out
// by RefreshTargetTiles, so the test calls it again after each change before it looks.
TEST(SpecialSkillBase, TargetTilesOnlyWhenTheSkillMayBeUsed)
{
    CSkillTestWorld world(LifeCycleSkills);
    world.Reveal(world.human());
    CUnitCommander* owner = world.Place("specialist", world.human(), 1, 1);
    world.Place("tank", world.enemy(), 3, 1);
    CSpecialSkillBase* mark = SkillOf(*owner, "mark");
    mark->RefreshTargetTiles();
    EXPECT_EQ(std::vector<CGridTile*>{world.Tile(3, 1)}, mark->GetTargetTiles());

    owner->GetMembers().front()->SetMayAttack(false);
    mark->RefreshTargetTiles();
    EXPECT_TRUE(mark->GetTargetTiles().empty());
    // Allows attacking again, so that the cooldown is the one thing left that can empty the list.
    owner->GetMembers().front()->SetMayAttack(true);
    mark->SetCooldownLeft(1);
    mark->RefreshTargetTiles();
    EXPECT_TRUE(mark->GetTargetTiles().empty());
}

TEST(SpecialSkillBase, SaveRoundTripKeepsStateAndTargets)
{
    CSkillTestWorld world(LifeCycleSkills);
    CUnitCommander* owner = world.Place("specialist", world.human(), 1, 1);
    CUnitCommander* enemy = world.Place("tank", world.enemy(), 2, 1);
    auto* mark = dynamic_cast<CSpecialSkillReduceSize*>(SkillOf(*owner, "mark"));
    mark->Activate(world.Tile(2, 1), nullptr);
    mark->SetAutoSelected(true);

    const Support::CTempFolder folder;
    const std::string path = folder / "skill.sav";
    {
        CArchive writing(path.c_str(), CArchive::Version, world.Names());
        mark->Serialize(writing);
        ASSERT_TRUE(writing.Close());
    }
    // A second specialist, whose skill was never activated. What its skill shows after reading
    // must therefore come from the file.
    CUnitCommander* copy = world.Place("specialist", world.human(), 5, 5);
    auto* loaded = dynamic_cast<CSpecialSkillReduceSize*>(SkillOf(*copy, "mark"));
    {
        CArchive reading(path.c_str(), world.Names());
        loaded->Serialize(reading);
        ASSERT_TRUE(reading.Close());
    }
    EXPECT_TRUE(loaded->IsActive());
    EXPECT_TRUE(loaded->IsAutoSelected());
    EXPECT_EQ(2, loaded->GetCooldownLeft());
    ASSERT_EQ(1u, loaded->GetTargets().size());
    // The target comes back as the very stack that stands in the world, not as a copy of it.
    EXPECT_EQ(enemy, loaded->GetTargets()[0].stack);
    EXPECT_EQ(world.Tile(2, 1), loaded->GetTargets()[0].tile);
    EXPECT_TRUE(loaded->GetTargets()[0].disabled);
    EXPECT_TRUE(loaded->GetTargets()[0].takenEffect);
    EXPECT_EQ(enemy, loaded->GetAffectedStack());
}

} // namespace
