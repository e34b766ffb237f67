/*
 * Checks the combat forecast: the damage range, hit chance and weapon of an attack and of the
 * answer to it. Each test builds a duel of three tanks against one and asks the attacker for an
 * estimate without fighting. The duel records the attack targets when it is built, and the
 * estimate relies on that record. A listener with fixed factors can be added to steer the hit
 * chance. The last test makes sure that asking for a forecast leaves the fight and the random
 * numbers untouched.
 */
#include "game/units/SCombatForecast.h"

#include "engine/os/Random.h"
#include "game/prototypes/CPrototypeWeapon.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/CWeapon.h"
#include "game/world/CEventManager.h"
#include "game/world/IListener.h"
#include "game/world/SGameEvent.h"
#include "tests/support/game/CUnitTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Korvath::Game;
using Support::CUnitTestWorld;

// Answers the inaccuracy and size queries with fixed factors.
class CFixedFactors final : public IListener {
public:
    // Registers with the event manager at once, so a duel and its world must exist first.
    CFixedFactors(float inaccuracy, float size)
        : m_inaccuracy(inaccuracy)
        , m_size(size)
    {
        CEventManager::GetInstance()->AddListener(this);
    }
    // Locals are destroyed in reverse order, so a listener declared after its duel signs off
    // before the duel's world goes away.
    ~CFixedFactors() override { CEventManager::GetInstance()->RemoveListener(this); }
    bool OnGameEvent(SGameEvent* event) override
    {
        // The type is compared before the cast. The factor is written into the event, which
        // carries the answer back to whoever asked.
        if (event->type == SWeaponInaccuracyEvent::TypeId) {
            static_cast<SWeaponInaccuracyEvent*>(event)->factor = m_inaccuracy;
        } else if (event->type == SUnitSizeEvent::TypeId) {
            static_cast<SUnitSizeEvent*>(event)->factor = m_size;
        }
        return false;
    }
    bool AfterGameEvent(SGameEvent*) override { return false; }

private:
    float m_inaccuracy;
    float m_size;
};

// Keeps a world and its two stacks together. The world is a singleton, so one duel has to end
// before the next begins.
struct SDuel {
    CUnitTestWorld world;
    CUnitCommander* attacker;
    CUnitCommander* target;

    // Three tanks against a tank at the given distance.
    explicit SDuel(int column)
    {
        // Both sides are revealed before the targets are refreshed, as the refresh is what the
        // forecast builds on. The attacker stands in column 1, so column 3 means a distance of two
        // tiles.
        world.Reveal(world.human());
        world.Reveal(world.enemy());
        attacker = world.Place("tank", world.human(), 1, 3, 3);
        target = world.Place("tank", world.enemy(), column, 3);
        attacker->RefreshAttackTargets(false, nullptr);
    }
};

// Covers the plain case with both sides armed and in range; the answer is weaker because one tank
// uses its counterattack value.
TEST(CombatForecast, DamageRangesOfAttackAndAnswer)
{
    SDuel duel(3);
    const SCombatForecast forecast = duel.attacker->EstimateCombat(duel.target);
    ASSERT_NE(forecast.attackWeapon, nullptr);
    EXPECT_EQ(forecast.attackWeapon->GetName(), "gun");
    // 3 guns x 20 x 1.5 (pierce on heavy), the least at half.
    EXPECT_EQ(forecast.attackMinDamage, 45);
    EXPECT_EQ(forecast.attackMaxDamage, 90);
    // One gun answers with its counterattack value 10: 15, at half 7.5 -> 7.
    ASSERT_NE(forecast.returnWeapon, nullptr);
    EXPECT_EQ(forecast.returnMinDamage, 7);
    EXPECT_EQ(forecast.returnMaxDamage, 15);
    // Size 10 of one tank against inaccuracy 10: 100 %; three tanks as the
    // answer's target: capped at 100.
    EXPECT_FLOAT_EQ(forecast.attackHitChance, 100.0f);
    EXPECT_FLOAT_EQ(forecast.returnHitChance, 100.0f);
}

TEST(CombatForecast, NoRecordMeansNoWeaponAndZeros)
{
    {
        SDuel duel(5); // four tiles: out of every range
        const SCombatForecast forecast = duel.attacker->EstimateCombat(duel.target);
        EXPECT_EQ(forecast.attackWeapon, nullptr);
        EXPECT_EQ(forecast.returnWeapon, nullptr);
        EXPECT_EQ(forecast.attackMaxDamage + forecast.returnMaxDamage, 0);
        EXPECT_EQ(forecast.attackHitChance + forecast.returnHitChance, 0.0f);
    }
    // One world at a time: the game world is a singleton.
    SDuel spent(3);
    // The target loses its ammunition after the attack targets were recorded. The forecast must
    // still notice it and keep the attack while dropping the answer.
    for (CUnitMember* member : spent.target->GetMembers()) {
        member->GetWeapon(0)->SetAmmunition(0);
    }
    const SCombatForecast oneSided = spent.attacker->EstimateCombat(spent.target);
    EXPECT_NE(oneSided.attackWeapon, nullptr);
    EXPECT_EQ(oneSided.returnWeapon, nullptr);
    EXPECT_EQ(oneSided.returnMinDamage + oneSided.returnMaxDamage, 0);
}

TEST(CombatForecast, HitChanceWithoutInaccuracyIsDefined)
{
    // The chance is size against inaccuracy, both 10 before the factors. A factor of 4 gives 10 /
    // 40 = 25 %, and 0.5 gives 200 %, capped at 100. With 0 the division has no result, and the
    // chance is defined as 100.
    const std::pair<float, float> cases[] = {{0.0f, 100.0f}, {0.5f, 100.0f}, {4.0f, 25.0f}};
    for (const auto& [inaccuracy, chance] : cases) {
        SDuel duel(3);
        CFixedFactors factors(inaccuracy, 1.0f);
        EXPECT_FLOAT_EQ(duel.attacker->EstimateCombat(duel.target).attackHitChance, chance) << inaccuracy;
    }
    SDuel duel(3);
    // Size and inaccuracy are both 0 here. A plain 0 / 0 would give NaN; the expected answer is 0,
    // since there is nothing to hit.
    CFixedFactors nothing(0.0f, 0.0f);
    const float chance = duel.attacker->EstimateCombat(duel.target).attackHitChance;
    EXPECT_FALSE(std::isnan(chance));
    EXPECT_EQ(chance, 0.0f);
}

TEST(CombatForecast, RollsNoDiceAndChangesNoState)
{
    SDuel duel(3);
    Os::SRand(5);
    const int ammunition = duel.attacker->GetMembers().front()->GetWeapon(0)->GetAmmunition();
    // Many calls in a row, so that even a small change for each call would show in the ammunition
    // or hit points below.
    for (int i = 0; i < 50; ++i) {
        duel.attacker->EstimateCombat(duel.target);
    }
    // Takes the first number that seed 5 gives, then seeds again and puts an estimate in between.
    // A single roll inside the estimate would move the sequence on, and the next number would
    // differ.
    Os::SRand(5);
    const int first = Os::Rand();
    Os::SRand(5);
    duel.attacker->EstimateCombat(duel.target);
    EXPECT_EQ(Os::Rand(), first);
    EXPECT_EQ(duel.attacker->GetMembers().front()->GetWeapon(0)->GetAmmunition(), ammunition);
    EXPECT_EQ(duel.target->GetMembers().front()->GetHitPoints(), 30);
    // The target's right to answer must also be unspent after all the estimates.
    EXPECT_TRUE(duel.target->GetMembers().front()->MayReturnFire());
}

} // namespace
