/*
 * Follows a stack of units through its life: merging, sharing fuel and ammunition, turn and round
 * changes, placing, loading, delayed actions and removal. Most tests place stacks by prototype
 * name in a CUnitTestWorld, call a method directly and then read the stack, its tile or its cargo.
 * Removed stacks are read as well, so Remove() must not free the object at once. The event manager
 * and the skill factory outlast a single test's objects, so a test that registers a listener or a
 * factory has to take it back before it ends.
 */
#include "game/units/CUnitCommander.h"

#include "engine/core/CDeferredAction.h"
#include "game/units/CContainer.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitMember.h"
#include "game/units/CWeapon.h"
#include "game/world/CEventManager.h"
#include "game/world/IListener.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/SGameEvent.h"
#include "tests/support/game/CUnitTestWorld.h"
#include "tests/support/game/TestPrototypes.h"

#include <gtest/gtest.h>

namespace {

using namespace Korvath::Game;
using Support::CUnitTestWorld;

// Sums the view counts of all tiles for one player. Zero after a removal shows that what the stack
// added was taken back, which a look at one tile would not.
int TotalViewers(CUnitTestWorld& world, const CPlayer* player)
{
    int total = 0;
    for (int row = 0; row < world.Grid().GetRows(); ++row) {
        for (int column = 0; column < world.Grid().GetColumns(); ++column) {
            total += world.Tile(column, row)->GetViewerCount(player);
        }
    }
    return total;
}

void SetAmmunition(CUnitCommander* stack, const std::vector<int>& rounds)
{
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        stack->GetMembers()[i]->GetWeapon(0)->SetAmmunition(rounds[i]);
    }
}

TEST(UnitCommander, MergeAveragesFuelTakesTheSmallerMovePointsAndRemovesTheSource)
{
    CUnitTestWorld world;
    CUnitCommander* source = world.Place("tank", world.human(), 1, 1);
    CUnitCommander* destination = world.Place("tank", world.human(), 3, 3);
    source->SetFuel(7);
    destination->SetFuel(4);
    source->SetMovePoints(1.5f);
    source->MergeInto(destination);
    // (7 + 4) / 2 = 5.5 is cut to 5. Of the two move point values the smaller one, 1.5, counts, so
    // a stack that has moved cannot win movement back by merging into a fresh one.
    EXPECT_EQ(destination->GetFuel(), 5);
    EXPECT_FLOAT_EQ(destination->GetMovePoints(), 1.5f);
    EXPECT_EQ(destination->GetMembers().size(), 2u);
    EXPECT_TRUE(source->IsRemoved());
    EXPECT_EQ(world.Tile(1, 1)->GetUnit(), nullptr);

    CUnitCommander* truck = world.Place("truck", world.human(), 5, 5);
    world.Place("truck", world.human(), 6, 6)->MergeInto(truck);
    EXPECT_EQ(truck->GetFuel(), -1);
}

TEST(UnitCommander, AverageAmmunitionRoundsHalfDown)
{
    // 5 / 2 = 2.5 becomes 2, 8 / 3 = 2.67 becomes 3 and 1 / 2 = 0.5 becomes 0: an exact half goes
    // down, more than a half goes up. The members all get the same number, so the total may
    // change, here from 5 to 4 and from 8 to 9.
    const std::vector<std::pair<std::vector<int>, int>> cases = {{{3, 2}, 2}, {{3, 3, 2}, 3}, {{1, 0}, 0}};
    for (const auto& [rounds, expected] : cases) {
        CUnitTestWorld world;
        CUnitCommander* stack = world.Place("tank", world.human(), 2, 2, static_cast<int>(rounds.size()));
        SetAmmunition(stack, rounds);
        stack->AverageAmmunition();
        for (const CUnitMember* member : stack->GetMembers()) {
            EXPECT_EQ(member->GetWeapon(0)->GetAmmunition(), expected);
        }
    }
}

TEST(UnitCommander, MergeNeedsSameOwnerAndRoom)
{
    CUnitTestWorld world;
    CUnitCommander* mine = world.Place("tank", world.human(), 1, 1, 2);
    // Room is counted in members: 2 + 1 = 3 fits, 2 + 2 = 4 does not. The last two stacks are
    // small enough and fail for another reason, the owner and the prototype.
    EXPECT_TRUE(mine->CanMergeWith(*world.Place("tank", world.human(), 2, 1)));
    EXPECT_FALSE(mine->CanMergeWith(*world.Place("tank", world.human(), 3, 1, 2)));
    EXPECT_FALSE(mine->CanMergeWith(*world.Place("tank", world.enemy(), 4, 1)));
    EXPECT_FALSE(mine->CanMergeWith(*world.Place("truck", world.human(), 5, 1)));
}

TEST(UnitCommander, LosingAMemberCostsItsShareOfFuel)
{
    CUnitTestWorld world;
    CUnitCommander* stack = world.Place("tank", world.human(), 2, 2, 3);
    stack->SetFuel(10);
    stack->GetMembers().back()->Remove();
    // The lost member's share is 10 / 3 = 3 in whole numbers, so 7 stays; cutting two thirds of 10
    // down would give 6.
    EXPECT_EQ(stack->GetFuel(), 7);
    EXPECT_EQ(stack->GetMembers().size(), 2u);
}

TEST(UnitCommander, RemoveIsIdempotentAndBalancesViewers)
{
    CUnitTestWorld world;
    int destroyed = 0;
    struct CCounter final : IListener {
        int* count;
        explicit CCounter(int* c)
            : count(c)
        {}
        bool OnGameEvent(SGameEvent* event) override
        {
            *count += event->type == SMemberDestroyedEvent::TypeId ? 1 : 0;
            return false;
        }
        bool AfterGameEvent(SGameEvent*) override { return false; }
    } counter(&destroyed);
    CEventManager::GetInstance()->AddListener(&counter);
    CUnitCommander* stack = world.Place("tank", world.human(), 3, 3, 3);
    EXPECT_GT(TotalViewers(world, world.human()), 0);
    stack->Remove();
    // The second call must do nothing: three members give three events in total, not six, and the
    // views are not taken back twice.
    stack->Remove();
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(TotalViewers(world, world.human()), 0);
    EXPECT_EQ(world.Tile(3, 3)->GetUnit(), nullptr);
    CEventManager::GetInstance()->RemoveListener(&counter);
}

// A skill that targets its stack's tile and forgets a stack that has left it.
class CTileSkill final : public CSpecialSkill {
public:
    const std::string& GetName() const override { return m_name; }
    bool CanActivate() const override { return true; }
    bool IsAutoSelected() const override { return false; }
    void RemoveTarget(CGridTile* tile, CUnitCommander* stack) override
    {
        // For another tile the skill stays registered with the stack, so a caller cannot count on
        // this call to shrink the stack's list.
        if (tile == m_tile) {
            stack->SetAffectingSkill(this, false);
        }
    }
    void Deactivate(bool) override {}
    void RefreshTargetTiles() override {}
    void Serialize(CArchive&) override {}
    float GetParameter(const std::string&) const override { return 0.0f; }
    bool OnGameEvent(SGameEvent*) override { return false; }
    bool AfterGameEvent(SGameEvent*) override { return false; }

    CGridTile* m_tile = nullptr;

private:
    std::string m_name = "tile_skill";
};

TEST(UnitCommander, RemoveEndsWithASkillThatNoLongerMatches)
{
    CUnitTestWorld world;
    CUnitCommander* stack = world.Place("tank", world.human(), 3, 3);
    CTileSkill skill;
    skill.m_tile = world.Tile(4, 4); // the stack has moved away since
    stack->SetAffectingSkill(&skill, true);
    // The skill's tile is not the one the stack stands on, so RemoveTarget() does not take the
    // skill off the list. Remove() has to clear the list itself; a loop that waited for the skill
    // to do so would never end.
    stack->Remove();
    EXPECT_TRUE(stack->GetAffectingSkills().empty());
}

TEST(UnitCommander, TurnEndDrainsIdleFuelAndRemovesStacksOutOfFuel)
{
    CUnitTestWorld world;
    CUnitCommander* tank = world.Place("tank", world.human(), 1, 1);
    CUnitCommander* truck = world.Place("truck", world.human(), 3, 3);
    tank->SetFuel(2);
    tank->OnTurnEnd();
    // Each turn end costs the idle tank 1 fuel, from 2 to 1 to 0, and reaching 0 removes it in
    // that same call.
    EXPECT_EQ(tank->GetFuel(), 1);
    EXPECT_FALSE(tank->IsRemoved());
    tank->OnTurnEnd();
    EXPECT_TRUE(tank->IsRemoved());
    // Needs no fuel: never out of it, although it lists the condition.
    truck->OnTurnEnd();
    EXPECT_FALSE(truck->IsRemoved());
    EXPECT_EQ(truck->GetFuel(), -1);
}

TEST(UnitCommander, NoFuelInsideAContainerIsNoDestruction)
{
    CUnitTestWorld world({"~~~~", "~~~~", "~~~~"});
    CUnitCommander* ship = world.Place("carrier", world.human(), 1, 1);
    CUnitCommander* tank = world.Place("tank", world.human(), 2, 1);
    ship->LoadInto(tank);
    tank->SetFuel(0);
    tank->OnTurnEnd();
    EXPECT_FALSE(tank->IsRemoved());
}

TEST(UnitCommander, BlockedMovementMeansNoMovePoints)
{
    CUnitTestWorld world;
    CUnitCommander* tank = world.Place("tank", world.human(), 1, 1);
    tank->SetMovementBlocked(1);
    tank->OnRoundBegin();
    EXPECT_EQ(tank->GetMovePoints(), 0.0f);
    // Set by hand so that the zero below must come from OnTurnBegin() itself and is not left over
    // from OnRoundBegin().
    tank->SetMovePoints(2.0f);
    tank->OnTurnBegin();
    EXPECT_EQ(tank->GetMovePoints(), 0.0f);
    tank->SetMovementBlocked(0);
    tank->OnRoundBegin();
    EXPECT_EQ(tank->GetMovePoints(), 3.0f);
}

// Placing has four outcomes here: an empty tile takes the stack, an own stack with room absorbs
// it, a carrier loads it, and an enemy stack on the tile makes it fail and leaves the tile as it
// was.
TEST(UnitCommander, PlaceOnMapTakesMergesBoardsOrFails)
{
    CUnitTestWorld world;
    CUnitCommander* tank = world.Place("tank", world.human(), 2, 2);
    EXPECT_EQ(world.Tile(2, 2)->GetUnit(), tank);
    CUnitCommander* second = world.Place("tank", world.human(), 2, 2);
    EXPECT_TRUE(second->IsRemoved());
    EXPECT_EQ(tank->GetMembers().size(), 2u);

    CUnitCommander* lorry = world.Place("lorry", world.human(), 4, 4);
    CUnitCommander* boarding = world.Place("tank", world.human(), 4, 4);
    EXPECT_EQ(boarding->GetContainer(), lorry->GetMembers().front()->GetContainer());
    EXPECT_EQ(boarding->GetMovePoints(), 0.0f);
    // Cargo has no tile of its own, so GetTile() gives nullptr; GetMapTile() answers with the
    // carrier's tile.
    EXPECT_EQ(boarding->GetTile(), nullptr);
    EXPECT_EQ(boarding->GetMapTile(), world.Tile(4, 4));

    auto* enemy = new CUnitMember(Support::TestUnit("tank"), world.enemy());
    float x = 0.0f;
    float y = 0.0f;
    world.Center(2, 2, &x, &y);
    enemy->GetStack()->SetPosition({x, y, -2.0f});
    EXPECT_FALSE(enemy->GetStack()->PlaceOnMap(&world.Level(), false));
    EXPECT_EQ(world.Tile(2, 2)->GetUnit(), tank);
}

TEST(UnitCommander, LoadIntoUsesTheFirstHoldThatAccepts)
{
    CUnitTestWorld world;
    CUnitCommander* lorries = world.Place("lorry", world.human(), 2, 2, 2);
    CUnitCommander* tank = world.Place("tank", world.human(), 3, 3);
    lorries->LoadInto(tank);
    EXPECT_EQ(lorries->GetMembers()[0]->GetContainer()->GetStacks().size(), 1u);
    EXPECT_TRUE(lorries->GetMembers()[1]->GetContainer()->GetStacks().empty());
}

TEST(UnitCommander, DeferredActionsRunOnlyOnceTheirTickHasPassed)
{
    CUnitTestWorld world;
    CUnitCommander* tank = world.Place("tank", world.human(), 2, 2);
    using CPlay = Service::CDeferredMethodParameter2<CUnitCommander, std::string, bool>;
    tank->AddDeferredAction(1500, std::make_unique<CPlay>(tank, &CUnitCommander::PlaySound, "a.wav", false));
    // The clock decides, not the argument of Update(), which is 0 both times. An action due at
    // 1500 waits while the clock shows 1500 and runs at 1501.
    world.clock.Set(1500);
    tank->Update(0);
    EXPECT_TRUE(world.services.sounds.empty()) << "due equal to now still waits";
    world.clock.Set(1501);
    tank->Update(0);
    ASSERT_EQ(world.services.sounds.size(), 1u);
    EXPECT_EQ(world.services.sounds[0].path, "a.wav");

    CUnitCommander* doomed = world.Place("tank", world.human(), 5, 5);
    doomed->AddDeferredAction(1000, std::make_unique<CPlay>(doomed, &CUnitCommander::PlaySound, "b.wav", false));
    doomed->Remove();
    // The action was due at 1000 and the clock stands at 1501, so it is the removal that keeps it
    // from running.
    doomed->Update(0);
    EXPECT_EQ(world.services.sounds.size(), 1u);
}

// Listens to turn ends and removes a stack then; counts what it hears.
class CTurnEndRemover final : public IListener {
public:
    bool OnGameEvent(SGameEvent* event) override
    {
        if (event->type == STurnEndEvent::TypeId && victim != nullptr) {
            // Removes the stack in the middle of Dispatch(), while the event is still being handed
            // round, and just once, as victim is cleared afterwards.
            victim->Remove();
            victim = nullptr;
        }
        return false;
    }
    bool AfterGameEvent(SGameEvent*) override { return false; }
    CUnitCommander* victim = nullptr;
};

// Listens for as long as it lives, so the set of listeners changes when a stack's skills are
// created or destroyed. The counter is shared by the instances and has to be reset before a count.
class CCountingSkill final : public CSpecialSkill {
public:
    static int heard;
    CCountingSkill() { CEventManager::GetInstance()->AddListener(this); }
    ~CCountingSkill() override { CEventManager::GetInstance()->RemoveListener(this); }
    const std::string& GetName() const override { return m_name; }
    bool CanActivate() const override { return false; }
    bool IsAutoSelected() const override { return false; }
    void RemoveTarget(CGridTile*, CUnitCommander*) override {}
    void Deactivate(bool) override {}
    void RefreshTargetTiles() override {}
    void Serialize(CArchive&) override {}
    float GetParameter(const std::string&) const override { return 0.0f; }
    bool OnGameEvent(SGameEvent* event) override
    {
        heard += event->type == STurnEndEvent::TypeId ? 1 : 0;
        return false;
    }
    bool AfterGameEvent(SGameEvent*) override { return false; }

private:
    std::string m_name = "probe";
};
int CCountingSkill::heard = 0;

TEST(UnitCommander, StackRemovedDuringAnEventSkipsNoListener)
{
    // Has to be in place before the tanks are created, because their skills are made through it; a
    // name other than "probe" gives no skill.
    CSpecialSkill::SetFactory([](const std::string& name, CUnitMember*) -> std::unique_ptr<CSpecialSkill> {
        return name == "probe" ? std::make_unique<CCountingSkill>() : nullptr;
    });
    {
        CUnitTestWorld world;
        CTurnEndRemover remover;
        CEventManager::GetInstance()->AddListener(&remover);
        remover.victim = world.Place("tank", world.human(), 1, 1);
        world.Place("tank", world.human(), 3, 3);
        world.Place("tank", world.human(), 5, 5);
        CCountingSkill::heard = 0;
        auto* event = CEventManager::GetInstance()->CreateEvent<STurnEndEvent>();
        event->player = world.human();
        CEventManager::GetInstance()->Dispatch(event);
        // The removed stack's skill stops listening; the other two hear it.
        EXPECT_EQ(CCountingSkill::heard, 2);
        CEventManager::GetInstance()->RemoveListener(&remover);
    }
    // Comes after the inner block has destroyed the world; without it, later tests would go on
    // making probe skills.
    CSpecialSkill::SetFactory(nullptr);
}

} // namespace
