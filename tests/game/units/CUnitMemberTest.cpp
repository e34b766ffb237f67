/*
 * Checks how a single member takes damage and passes it on to its cargo, and how its weapon fires.
 * Damage first goes out as an event that listeners may change, then costs hit points and spreads
 * through the holds; a member that dies takes its cargo along, and its stack too if it was the
 * last one. Shots draw random numbers, so a test repeats the engine's sequence from the same seed
 * to know the expected values.
 */
#include "game/units/CUnitMember.h"

#include "engine/os/Random.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CWeapon.h"
#include "game/world/CEventManager.h"
#include "game/world/IListener.h"
#include "game/world/CGridTile.h"
#include "game/world/SGameEvent.h"
#include "tests/support/game/CUnitTestWorld.h"
#include "tests/support/game/TestPrototypes.h"

#include <gtest/gtest.h>

namespace {

using namespace Korvath::Game;
using Support::CUnitTestWorld;

// Counts events of one type and may rewrite the damage query.
class CEventProbe final : public IListener {
public:
    // Listens for as long as the probe exists. The destructor has to unregister it, as the manager
    // is handed the address of a local object.
    explicit CEventProbe(int type)
        : m_type(type)
    {
        CEventManager::GetInstance()->AddListener(this);
    }
    ~CEventProbe() override { CEventManager::GetInstance()->RemoveListener(this); }
    bool OnGameEvent(SGameEvent* event) override
    {
        if (event->type == m_type) {
            ++count;
            if (halveDamage && m_type == SMemberDamageEvent::TypeId) {
                // The damage is read back from the event after the listeners have run, so the
                // change counts. The cast is valid because event->type has just been found equal
                // to the damage event's type.
                static_cast<SMemberDamageEvent*>(event)->damage /= 2;
            }
        }
        return false;
    }
    bool AfterGameEvent(SGameEvent*) override { return false; }

    int count = 0;
    bool halveDamage = false;

private:
    int m_type;
};

// The engine's sequence, to know what a seeded roll gives.
struct SSequence {
    unsigned state;
    // Has to step exactly as Os::Rand() does. The unsigned product may wrap round, and 15 bits are
    // kept, so a result lies between 0 and 32767.
    int Next()
    {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
};

TEST(UnitMember, TakeDamageReturnsTheExcessAndRemovesOnce)
{
    struct SCase {
        int damage;
        int excess;
        int hitPoints;
        bool removed;
    };
    // A tank has 30 hit points: 45 leaves an excess of 15, 30 kills with nothing over, 29 leaves
    // 1. Zero and negative damage change nothing, so -5 does not heal.
    const SCase cases[] = {
        {45, 15, 0, true}, {30, 0, 0, true}, {29, 0, 1, false}, {0, 0, 30, false}, {-5, 0, 30, false}};
    for (const SCase& c : cases) {
        CUnitTestWorld world;
        CEventProbe destroyed(SMemberDestroyedEvent::TypeId);
        CUnitCommander* stack = world.Place("tank", world.human(), 2, 2);
        CUnitMember* member = stack->GetMembers().front();
        EXPECT_EQ(member->TakeDamage(c.damage), c.excess) << c.damage;
        EXPECT_EQ(member->GetHitPoints(), c.hitPoints) << c.damage;
        EXPECT_EQ(member->IsRemoved(), c.removed) << c.damage;
        EXPECT_EQ(destroyed.count, c.removed ? 1 : 0) << c.damage;
        EXPECT_EQ(stack->IsRemoved(), c.removed) << "the last member takes the stack along";
    }
}

TEST(UnitMember, DamageQueryListenerChangesTheDamage)
{
    CUnitTestWorld world;
    CEventProbe halve(SMemberDamageEvent::TypeId);
    halve.halveDamage = true;
    CUnitMember* member = world.Place("tank", world.human(), 2, 2)->GetMembers().front();
    EXPECT_EQ(member->TakeDamage(20), 0);
    // The listener turns 20 into 10, and 30 - 10 = 20.
    EXPECT_EQ(member->GetHitPoints(), 20);
}

TEST(UnitMember, CollateralDamageReachesEveryPassengerRecursively)
{
    CUnitTestWorld world({"~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~"});
    CUnitCommander* ship = world.Place("carrier", world.human(), 2, 2);
    CUnitCommander* tanks = world.Place("tank", world.human(), 3, 3, 2);
    CUnitCommander* lorry = world.Place("lorry", world.human(), 1, 1);
    CUnitCommander* cargo = world.Place("tank", world.human(), 1, 2);
    // Off the map first, then into the holds: the tank inside the lorry
    // inside the ship.
    lorry->LoadInto(cargo);
    ship->LoadInto(tanks);
    ship->LoadInto(lorry);
    ASSERT_EQ(ship->GetMembers().front()->GetContainer()->GetStacks().size(), 2u);
    ASSERT_EQ(cargo->GetContainer(), lorry->GetMembers().front()->GetContainer());

    ship->GetMembers().front()->TakeDamage(20);
    // 20 / 2 stacks x 0.5 = 5 to each passenger member; the lorry passes
    // 5 / 1 x 0.5 = 2.5 -> 2 on.
    for (const CUnitMember* member : tanks->GetMembers()) {
        // The damage is split by stacks, not by members: the two tanks form one stack and lose 5
        // each.
        EXPECT_EQ(member->GetHitPoints(), 25);
    }
    EXPECT_EQ(lorry->GetMembers().front()->GetHitPoints(), 15);
    EXPECT_EQ(cargo->GetMembers().front()->GetHitPoints(), 28);
    // Passing damage on does not spare the ship, which loses the full 20.
    EXPECT_EQ(ship->GetMembers().front()->GetHitPoints(), 180);
}

TEST(UnitMember, DyingCarrierTakesItsCargoAlong)
{
    CUnitTestWorld world({"~~~~", "~~~~", "~~~~"});
    CUnitCommander* ship = world.Place("carrier", world.human(), 1, 1);
    CUnitCommander* first = world.Place("tank", world.human(), 0, 0);
    CUnitCommander* second = world.Place("truck", world.human(), 2, 0);
    ship->LoadInto(first);
    ship->LoadInto(second);
    ship->GetMembers().front()->TakeDamage(500);
    EXPECT_TRUE(ship->IsRemoved());
    EXPECT_TRUE(first->IsRemoved());
    EXPECT_TRUE(second->IsRemoved());
    EXPECT_EQ(world.Tile(1, 1)->GetUnit(), nullptr);
}

TEST(Weapon, CreateShotDrawsFactorCriticalAndDeviationInOrder)
{
    CUnitTestWorld world;
    CUnitMember* member = world.Place("howitzer", world.human(), 2, 2)->GetMembers().front();
    CWeapon* shell = member->GetWeapon(0);
    // Seeded after the world is built, so draws made while placing cannot shift the sequence.
    Os::SRand(77);
    SSequence sequence{77};
    const int factorRoll = sequence.Next() % 50; // min_damage 0.5: spread 50
    // The draw is made even with probability 0; without this call the deviation would be computed
    // from the wrong number.
    sequence.Next();                             // critical: probability 0, never
    const int deviation = sequence.Next() % 40;  // inaccuracy 40 x modifier 1
    const SShot shot = shell->CreateShot(Korvath::Prototypes::CPrototypeDatabase::GetInstance()
                                             ->GetPrototypeAs<Korvath::Prototypes::CPrototypeUnit>("tank")
                                             ->GetArmorType());
    EXPECT_FLOAT_EQ(shot.damageFactor, 0.5f + static_cast<float>(factorRoll) / 100.0f);
    EXPECT_EQ(shot.deviation, deviation);
    EXPECT_EQ(shot.damage, shot.reactionDamage);
    EXPECT_EQ(shell->GetAmmunition(), 1);
    EXPECT_EQ(shot.weapon, shell);
}

TEST(Weapon, CooldownIsSetByAShotAndCountsDownToZero)
{
    CUnitTestWorld world;
    CWeapon* gun = world.Place("tank", world.human(), 2, 2)->GetMembers().front()->GetWeapon(0);
    gun->CreateShot(0);
    EXPECT_EQ(gun->GetCooldown(), 1);
    EXPECT_FALSE(gun->IsReady());
    gun->OnRoundEnd();
    // The first call brings the cooldown from 1 to 0, and the second must not take it below.
    gun->OnRoundEnd();
    EXPECT_EQ(gun->GetCooldown(), 0);
    gun->SetAmmunition(0);
    // A shot without rounds keeps the count at 0 instead of taking it to -1.
    gun->CreateShot(0);
    EXPECT_EQ(gun->GetAmmunition(), 0);
}

} // namespace
