/*
 * Stages fights between two stacks in a small test world and checks targets, firing order, damage,
 * log entries, effect times and voices. Some tests go through RefreshAttackTargets and
 * StartAttack; others hand ResolveCombat shots with fixed rolls through Shot and Resolve, so that
 * chance plays no part. Results are read from the fight log, from a CEventLog and from the calls
 * recorded by the stacks' views. Listeners are declared after the world, so they are gone before
 * it is torn down.
 */
#include "game/units/CCombatExchange.h"

#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/CWeapon.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/IListener.h"
#include "game/world/SGameEvent.h"
#include "tests/game/units/CEventLog.h"
#include "tests/support/game/CUnitTestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Korvath::Game;
using Support::CUnitTestWorld;
using Support::ViewOf;
using UnitTests::CEventLog;

std::vector<CUnitCommander*> Targets(const CUnitCommander& stack)
{
    std::vector<CUnitCommander*> targets;
    for (const SAttackTarget& record : stack.GetAttackTargets()) {
        targets.push_back(record.target);
    }
    return targets;
}

// A shot of the member's weapon in slot 0 with fixed rolls.
SShot Shot(CUnitCommander* stack, int deviation, int damage, float inaccuracy = 1.0f, std::size_t member = 0)
{
    SShot shot;
    shot.deviation = deviation;
    shot.damage = damage;
    // Both damage values get the same number, so the result does not depend on which of them the
    // exchange reads.
    shot.reactionDamage = damage;
    shot.damageFactor = 1.0f;
    shot.inaccuracyFactor = inaccuracy;
    // The weapon is what ties the shot to its member, so the stack needs at least member + 1
    // members.
    shot.weapon = stack->GetMembers()[member]->GetWeapon(0);
    // Expected times below count from this 1000: with the howitzer's delay of 300, its hit lands
    // at 1300.
    shot.time = 1000;
    return shot;
}

// The exchange with fixed shots, logged to a fresh fight-log entry.
const SFightLogEntry& Resolve(CUnitCommander* first, CUnitCommander* second, std::vector<SShot> firstShots,
                              std::vector<SShot> secondShots)
{
    auto& log = CGameWorld::GetInstance()->GetFightLog();
    // The entry has to exist before the call, as the exchange adds its details to the newest one.
    // Finish reading the returned entry before the next Resolve, since a growing log may move it.
    log.emplace_back();
    first->ResolveCombat(first, second, firstShots, secondShots, false);
    return log.back();
}

std::vector<int> Kinds(const SFightLogEntry& entry)
{
    std::vector<int> kinds;
    for (const SFightLogDetail& detail : entry.details) {
        kinds.push_back(detail.kind);
    }
    return kinds;
}

// The weapon reaches 2 tiles, and 2 x 1.5 on the hill gives 3: the truck in ring 3 is a target,
// the tank in ring 4 is not. The other stacks are within reach but left out as hidden, a carrier,
// on the tank's own side, or out of sight.
TEST(Combat, TargetsInTheRingsOfTheModifiedRange)
{
    CUnitTestWorld world(
        {"........", "........", "........", "...h....", "........", "........", "........", "........"});
    CUnitCommander* tank = world.Place("tank", world.human(), 3, 3);
    const auto& grid = world.Grid();
    const auto at = [&](int distance, std::size_t index) {
        return grid.GetTilesInRing(3, 3, distance, distance)[index];
    };
    // The added viewer keeps the tile in the human player's sight, so a stack missing from the
    // list was not left out for want of sight.
    const auto place = [&](const char* name, CPlayer* owner, CGridTile* tile) {
        tile->AddViewer(world.human());
        return world.Place(name, owner, tile->GetColumn(), tile->GetRow());
    };
    CUnitCommander* near = place("tank", world.enemy(), at(1, 0));
    CUnitCommander* far = place("truck", world.enemy(), at(3, 0));
    place("tank", world.enemy(), at(4, 0));
    place("tank", world.enemy(), at(2, 0))->SetHidden(true);
    place("carrier", world.enemy(), at(2, 1));
    place("tank", world.human(), at(2, 2));
    CGridTile* unseen = at(3, 1);
    world.Place("tank", world.enemy(), unseen->GetColumn(), unseen->GetRow());
    // Takes off one viewer per call. The tank there is in ring 3 like the truck, so only the lost
    // sight can keep it off the list.
    unseen->RemoveViewer(world.human());
    unseen->RemoveViewer(world.human());

    tank->RefreshAttackTargets(false, nullptr);
    EXPECT_EQ(Targets(*tank), (std::vector<CUnitCommander*>{far, near})) << "range 1..2 x 1.5 on the hill, ring order";
    tank->SetWeaponsBlocked(1);
    // A refresh rebuilds the list instead of adding to it: the two targets found before are gone
    // once the weapons are blocked.
    tank->RefreshAttackTargets(false, nullptr);
    EXPECT_TRUE(tank->GetAttackTargets().empty());
}

// Members take no damage: both sides fire all their shots.
class CNoDamage final : public IListener {
public:
    CNoDamage() { CEventManager::GetInstance()->AddListener(this); }
    ~CNoDamage() override { CEventManager::GetInstance()->RemoveListener(this); }
    bool OnGameEvent(SGameEvent* event) override
    {
        // The damage is changed inside the event, so the sender finds 0 when it goes on. The type
        // check must come before the cast, as other events arrive here too.
        if (event->type == SMemberDamageEvent::TypeId) {
            static_cast<SMemberDamageEvent*>(event)->damage = 0;
        }
        return false;
    }
    bool AfterGameEvent(SGameEvent*) override { return false; }
};

TEST(Combat, DefenderWithMoreInitiativeAndAnAnswerFiresFirst)
{
    CUnitTestWorld world;
    // Without this the first side's fire could destroy the second before it shoots, and the order
    // would not show.
    CNoDamage noDamage;
    world.Reveal(world.human());
    world.Reveal(world.enemy());
    CUnitCommander* howitzer = world.Place("howitzer", world.human(), 3, 3);
    CUnitCommander* near = world.Place("tank", world.enemy(), 4, 3);
    howitzer->RefreshAttackTargets(false, nullptr);
    ASSERT_FALSE(howitzer->GetAttackTargets().empty());
    // Created after the setup, so that only events of the attack itself are logged.
    CEventLog log;
    howitzer->StartAttack(howitzer->GetAttackTargets().front(), false, 5000);
    std::vector<std::pair<int, CUnitCommander*>> combat;
    for (const auto& event : log.events) {
        if (event.first == SOpenFireEvent::TypeId || event.first == SCombatEndEvent::TypeId) {
            combat.push_back(event);
        }
    }
    const std::vector<std::pair<int, CUnitCommander*>> expected = {{SOpenFireEvent::TypeId, near},
                                                                   {SOpenFireEvent::TypeId, howitzer},
                                                                   {SCombatEndEvent::TypeId, near},
                                                                   {SCombatEndEvent::TypeId, howitzer}};
    EXPECT_EQ(combat, expected);
    // The second side fires one delay and 1000 / initiative 2 later.
    const auto fire = ViewOf(*howitzer).Calls("AddFireEffect");
    ASSERT_EQ(fire.size(), 1u);
    // Start 5000, plus 200 for the delay of the tank's shot, plus 1000 / 2 = 500, gives 5700.
    EXPECT_EQ(fire[0].tick, 5000u + 200u + 500u);
    EXPECT_FALSE(howitzer->GetMembers().front()->MayAttack());
    EXPECT_FALSE(near->GetMembers().front()->MayReturnFire());
    EXPECT_EQ(near->GetMembers().front()->GetWeapon(0)->GetAmmunition(), 2);
    EXPECT_EQ(near->GetMembers().front()->GetWeapon(0)->GetCooldown(), 1);
}

// Three tiles are beyond the tank's range of 2, so it cannot answer. The truck is within its reach
// and shows that a target elsewhere does not count as an answer. With no shot before its own, the
// howitzer waits only 1000 / 2 and fires at 5500.
TEST(Combat, FirstSideWithoutShotsIsTimedFromTheStart)
{
    CUnitTestWorld world;
    world.Reveal(world.human());
    world.Reveal(world.enemy());
    CUnitCommander* howitzer = world.Place("howitzer", world.human(), 1, 3);
    CUnitCommander* tank = world.Place("tank", world.enemy(), 4, 3); // three tiles: no answer
    world.Place("truck", world.human(), 5, 3);                       // but the tank has another target
    howitzer->RefreshAttackTargets(false, nullptr);
    ASSERT_EQ(Targets(*howitzer), std::vector<CUnitCommander*>{tank});
    howitzer->StartAttack(howitzer->GetAttackTargets().front(), false, 5000);
    const auto fire = ViewOf(*howitzer).Calls("AddFireEffect");
    ASSERT_EQ(fire.size(), 1u);
    EXPECT_EQ(fire[0].tick, 5000u + 500u);
    EXPECT_TRUE(ViewOf(*tank).Calls("AddFireEffect").empty());
}

TEST(Combat, HiddenAttackerIsUncoveredAndAnswered)
{
    CUnitTestWorld world;
    world.Reveal(world.human());
    world.Reveal(world.enemy());
    CNoDamage noDamage;
    CUnitCommander* tank = world.Place("tank", world.human(), 3, 3);
    CUnitCommander* enemy = world.Place("howitzer", world.enemy(), 4, 3);
    tank->SetHidden(true);
    tank->RefreshAttackTargets(false, nullptr);
    CEventLog log;
    tank->StartAttack(tank->GetAttackTargets().front(), false, 5000);
    EXPECT_FALSE(tank->IsHidden());
    // The uncovering has to be the first event, before either side opens fire, so that the enemy
    // can answer an attacker it sees.
    EXPECT_EQ(log.events.front(), std::make_pair(SHiddenChangedEvent::TypeId, tank));
    EXPECT_EQ(log.Count(SHiddenChangedEvent::TypeId), 1);
    EXPECT_EQ(ViewOf(*enemy).Calls("AddFireEffect").size(), 1u) << "the uncovered attacker is answered";
    ASSERT_EQ(CGameWorld::GetInstance()->GetFightLog().size(), 1u);
    EXPECT_EQ(CGameWorld::GetInstance()->GetFightLog().back().attackerId, tank->GetId());
}

TEST(Combat, HitWhenTheDeviationEqualsTheSize)
{
    CUnitTestWorld world;
    CUnitCommander* tank = world.Place("tank", world.human(), 3, 3);
    CUnitCommander* target = world.Place("howitzer", world.enemy(), 4, 3);
    // size 10 x 1 against deviation 10: a hit for 4 x 1.5 (pierce on heavy).
    const SFightLogEntry& hit = Resolve(tank, target, {Shot(tank, 10, 4)}, {});
    EXPECT_EQ(Kinds(hit), std::vector<int>{SFightLogDetail::Hit});
    EXPECT_EQ(hit.details[0].damage, 6);
    EXPECT_EQ(target->GetMembers().front()->GetHitPoints(), 4);
    // One more than the size is a miss. The last text is read, as the hit before may have left one
    // of its own.
    const SFightLogEntry& miss = Resolve(tank, target, {Shot(tank, 11, 4)}, {});
    EXPECT_EQ(Kinds(miss), std::vector<int>{SFightLogDetail::Missed});
    EXPECT_EQ(ViewOf(*target).Calls("AddFloatingText").back().text, "ID_DAMAGE_MISSED");
}

// The damage falls evenly over the radius: a miss by 2 of 4 leaves half of 8, and a miss by 4
// leaves nothing and is logged as a plain miss. At 10.4 the shot is already past size 10, yet the
// distance counts as 0, so it explodes with the full 8.
TEST(Combat, ExplosionsFallOffWithTheMiss)
{
    CUnitTestWorld world;
    CUnitCommander* howitzer = world.Place("howitzer", world.human(), 3, 3);
    CUnitCommander* target = world.Place("tank", world.enemy(), 4, 3);
    // Radius 4, E = 8: deviation 10.4 misses size 10 by 0, 12 by 2, 14 by 4.
    const std::pair<float, int> cases[] = {{1.04f, 8}, {1.2f, 4}, {1.4f, 0}};
    for (const auto& [inaccuracy, dealt] : cases) {
        const SFightLogEntry& entry = Resolve(howitzer, target, {Shot(howitzer, 10, 8, inaccuracy)}, {});
        ASSERT_EQ(entry.details.size(), 1u);
        EXPECT_EQ(entry.details[0].kind, dealt > 0 ? SFightLogDetail::Explosion : SFightLogDetail::Missed)
            << inaccuracy;
        EXPECT_EQ(entry.details[0].damage, dealt) << inaccuracy;
    }
    // The cases share one world, so their damage adds up on the same tank and leaves 18.
    EXPECT_EQ(target->GetMembers().front()->GetHitPoints(), 30 - 8 - 4);
}

// Each howitzer has 10 hit points, so 25 kills two members and takes 5 from the third. The shot
// gives a single Hit detail for the three of them, followed by one detail for each member lost.
TEST(Combat, DamageRunsThroughMembersAndCutsTheAnswer)
{
    CUnitTestWorld world;
    CUnitCommander* attacker = world.Place("howitzer", world.human(), 3, 3);
    CUnitCommander* target = world.Place("howitzer", world.enemy(), 4, 3, 3);
    // Deviation 99 makes the answers miss, so an answer that is fired shows up as one Missed
    // detail and the attacker stays whole.
    const SFightLogEntry& entry =
        Resolve(attacker, target, {Shot(attacker, 0, 25)},
                {Shot(target, 99, 5, 1.0f, 0), Shot(target, 99, 5, 1.0f, 1), Shot(target, 99, 5, 1.0f, 2)});
    EXPECT_EQ(Kinds(entry), (std::vector<int>{SFightLogDetail::Hit, SFightLogDetail::MemberDestroyed,
                                              SFightLogDetail::MemberDestroyed, SFightLogDetail::Missed}))
        << "two of the three answers died with their members";
    ASSERT_EQ(target->GetMembers().size(), 1u);
    EXPECT_EQ(target->GetMembers().front()->GetHitPoints(), 5);
    // Texts rise 500 ms per shot after the side's weapon delay.
    const auto texts = ViewOf(*target).Calls("AddFloatingText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].tick, 500u + 300u);
    EXPECT_EQ(ViewOf(*attacker).Calls("AddFloatingText")[0].tick, 1000u + 300u);
}

// 2 x 10 hit points against 20 damage: nothing is left over, and the stack is destroyed at exactly
// 0. The answer has deviation 0 and would hit, so the lack of a second Hit shows that a destroyed
// side does not fire.
TEST(Combat, ExactKillLogsTheDestroyedStack)
{
    CUnitTestWorld world;
    CUnitCommander* attacker = world.Place("howitzer", world.human(), 3, 3);
    CUnitCommander* target = world.Place("howitzer", world.enemy(), 4, 3, 2);
    const SFightLogEntry& entry = Resolve(attacker, target, {Shot(attacker, 0, 20)}, {Shot(target, 0, 5)});
    EXPECT_EQ(Kinds(entry), (std::vector<int>{SFightLogDetail::Hit, SFightLogDetail::MemberDestroyed,
                                              SFightLogDetail::MemberDestroyed, SFightLogDetail::StackDestroyed}));
    EXPECT_TRUE(target->IsRemoved());
    const auto texts = ViewOf(*target).Calls("AddFloatingText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "ID_DAMAGE_DESTROYED");
    EXPECT_EQ(texts[1].tick, texts[0].tick + 500u);
    EXPECT_EQ(texts[1].value, 0) << "grows only above 5000 hit points";
    ASSERT_EQ(ViewOf(*target).Calls("AddDestroyEffect").size(), 1u);
    EXPECT_EQ(ViewOf(*target).Calls("AddDestroyEffect")[0].tick, 1000u + 300u);
}

// A skill that only carries the name "alert" for the stacks it affects.
class CAlert final : public CSpecialSkill {
public:
    // This name is what marks a stack as alert. The queries below answer no or 0, so that the
    // skill has no other effect on the fight.
    const std::string& GetName() const override { return m_name; }
    bool CanActivate() const override { return false; }
    bool IsAutoSelected() const override { return false; }
    void RemoveTarget(CGridTile*, CUnitCommander* stack) override { stack->SetAffectingSkill(this, false); }
    void Deactivate(bool) override {}
    void RefreshTargetTiles() override {}
    void Serialize(CArchive&) override {}
    float GetParameter(const std::string&) const override { return 0.0f; }
    bool OnGameEvent(SGameEvent*) override { return false; }
    bool AfterGameEvent(SGameEvent*) override { return false; }

private:
    std::string m_name = "alert";
};

// With one side alert, that side fires both its shots before the other starts: b, b, a, a,
// although a is the first side. Alert on both sides gives the same turns as alert on neither: a,
// b, a, b.
TEST(Combat, AlertSideFiresAllItsShotsFirst)
{
    struct SCase {
        bool firstAlert;
        bool secondAlert;
        std::vector<CPlayer*> order; // firing owner of each logged shot
    };
    // A new world for each case keeps anything from carrying over. The table names the owners of
    // that world, so it is built inside the loop.
    for (int c = 0; c < 3; ++c) {
        CUnitTestWorld world;
        CNoDamage noDamage;
        CAlert alert;
        CUnitCommander* first = world.Place("tank", world.human(), 3, 3, 2);
        CUnitCommander* second = world.Place("tank", world.enemy(), 4, 3, 2);
        CPlayer* a = world.human();
        CPlayer* b = world.enemy();
        const SCase cases[] = {{false, true, {b, b, a, a}}, {true, true, {a, b, a, b}}, {false, false, {a, b, a, b}}};
        if (cases[c].firstAlert) {
            first->SetAffectingSkill(&alert, true);
        }
        if (cases[c].secondAlert) {
            second->SetAffectingSkill(&alert, true);
        }
        const SFightLogEntry& entry = Resolve(first, second, {Shot(first, 99, 1, 1.0f, 0), Shot(first, 99, 1, 1.0f, 1)},
                                              {Shot(second, 99, 1, 1.0f, 0), Shot(second, 99, 1, 1.0f, 1)});
        std::vector<CPlayer*> order;
        for (const SFightLogDetail& detail : entry.details) {
            order.push_back(detail.player);
        }
        EXPECT_EQ(order, cases[c].order) << c;
        // The skill was declared after the world and is destroyed before it, so the stacks have to
        // let go of it first or they would keep a dangling pointer.
        first->SetAffectingSkill(&alert, false);
        second->SetAffectingSkill(&alert, false);
    }
}

// The share is taken of the whole stack's 90 hit points: 13 is 14.4 % and counts as light, 14 is
// 15.6 % and counts as heavy, so the line lies between the two.
TEST(Combat, VoicesByTheShareOfHitPointsLost)
{
    const std::pair<int, const char*> cases[] = {{13, "get_attacked_light"}, {14, "get_attacked_heavy"}};
    for (const auto& [damage, voice] : cases) {
        CUnitTestWorld world;
        world.services.voices[{1, "tank", voice}] = voice;
        // Registered as well, so that the single sound expected below also shows that this one
        // stays silent.
        world.services.voices[{0, "tank", "enemy_damaged"}] = "enemy_damaged";
        CUnitCommander* attacker = world.Place("howitzer", world.human(), 3, 3);
        CUnitCommander* target = world.Place("tank", world.enemy(), 4, 3, 3); // 90 hit points
        Resolve(attacker, target, {Shot(attacker, 0, damage)}, {});
        // T1 = the first side's time + its weapon delay.
        world.clock.Set(1000 + 300);
        target->Update(0);
        EXPECT_TRUE(world.services.sounds.empty()) << voice;
        world.clock.Set(1000 + 301);
        target->Update(0);
        ASSERT_EQ(world.services.sounds.size(), 1u) << voice;
        EXPECT_EQ(world.services.sounds[0].path, voice);
        EXPECT_EQ(ViewOf(*target).Calls("SetHitTime").back().tick, 1300u);
    }
}

} // namespace
