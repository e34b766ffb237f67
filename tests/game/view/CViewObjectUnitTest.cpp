/*
 * Checks what the view of a stack shows for the stack's state: member strip, owner flag, health
 * bar, markers, damage effects and wreck, and also the handles of its effects. The fixture places
 * stacks on a small flat level under a clock fixed at tick 1000. A test changes the stack or the
 * view, sets the clock where time matters, runs Frame and reads the parts of the view. The owner
 * flag is also checked without a frame, and the strip follows SetStackSize directly.
 */
#include "engine/rendering/CRenderer.h"
#include "engine/rendering/math/CColor.h"
#include "engine/rendering/math/CVector3.h"
#include "engine/rendering/quads/CColoredQuad.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/CWeapon.h"
#include "game/view/objects/CBar.h"
#include "game/view/objects/CViewObjectUnit.h"
#include <ostream>
#include "game/world/CPlayer.h"
#include "tests/game/view/ViewTestSupport.h"
#include "tests/support/CFixedClock.h"
#include "tests/support/game/CFlatLevel.h"
#include "tests/support/game/CGameTestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Korvath::Game;

class ViewObjectUnitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ViewTest::LoadViewPrototypes();
        m_world.Start();
        m_world.LoadLevel(Support::CFlatLevel("plain", 8, 6).File());
    }

    CUnitCommander* Place(const char* prototype, int members = 1) { return Place(prototype, m_world.human(), members); }
    CUnitCommander* Place(const char* prototype, CPlayer* owner, int members = 1)
    {
        // The column runs from 1 to 6 and then starts over, so the first six stacks of a test get
        // tiles of their own and a seventh would land on column 1 again. The first stack stands on
        // (1, 2), which the wreck test counts on.
        return m_world.Place(prototype, owner, 1 + static_cast<int>(m_placed++ % 6), 2, members);
    }
    // One frame at the clock's tick.
    static void Frame(CViewObjectUnit& view, int elapsedMs = 40) { view.Update(elapsedMs); }
    // Takes the first weapon of the prototype; front() needs a prototype that has at least one.
    const Korvath::Prototypes::CPrototypeWeapon* Gun(CUnitCommander* stack) const
    {
        return stack->GetPrototype()->GetWeapons().front();
    }

    Support::CFixedClock m_clock{1000};
    Rendering::CRenderer m_renderer;
    ViewTest::CLoadedEffects m_effects{ViewTest::ViewEffects()};
    Support::CGameTestWorld m_world;
    unsigned m_placed = 0;
};

TEST_F(ViewObjectUnitTest, StripShowsTheMemberCount)
{
    CUnitCommander* stack = Place("tank");
    CViewObjectUnit view(*stack, &m_renderer);
    // The frame is the member count less one. The count is given to the view by hand; the stack
    // itself keeps its single member.
    for (const auto& [members, frame] : std::vector<std::pair<int, int>>{{1, 0}, {4, 3}, {10, 9}}) {
        view.SetStackSize(members);
        EXPECT_EQ(view.GetStrip().GetFrame(), frame) << members;
    }
}

TEST_F(ViewObjectUnitTest, M6_StripFlagAndHealthStayInsideTheirRanges)
{
    CUnitCommander* stack = Place("dummy", 2);
    CViewObjectUnit view(*stack, &m_renderer);
    // 12 members would ask for frame 11 and 0 members for frame -1; the view holds them at 9 and
    // 0.
    view.SetStackSize(12);
    EXPECT_EQ(view.GetStrip().GetFrame(), 9);
    view.SetStackSize(0);
    EXPECT_EQ(view.GetStrip().GetFrame(), 0);
    // No hit points in the prototype: whole health, no division.
    view.SetHitTime(0);
    Frame(view);
    // A full fill is 2 units narrower than the frame around it, so this width means whole health.
    EXPECT_FLOAT_EQ(view.GetHealthBar().GetFill().GetWidth(), view.GetHealthBar().GetFrame().GetWidth() - 2.0f);
    CPlayer stranger(3);
    // Flag 0 is the human side's and flag 1 the enemy's; a player of neither side and a missing
    // owner both get flag 2.
    for (auto [owner, flag] : std::vector<std::pair<CPlayer*, int>>{
             {m_world.human(), 0}, {m_world.enemy(), 1}, {&stranger, 2}, {nullptr, 2}}) {
        stack->SetOwner(owner);
        Frame(view);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(view.GetFlag(i).IsEnabled(), i == flag) << "flag " << i << " of owner side " << flag;
        }
    }
    // The loop leaves the stack without an owner, so the human player gets it back before the
    // fixture takes the world down.
    stack->SetOwner(m_world.human());
}

// A modal dialog can hold the game before the first frame: the flag must not wait for it.
TEST_F(ViewObjectUnitTest, TheOwnersFlagShowsBeforeTheFirstFrame)
{
    for (auto [owner, flag] : std::vector<std::pair<CPlayer*, int>>{{m_world.human(), 0}, {m_world.enemy(), 1}}) {
        CViewObjectUnit view(*Place("tank", owner), &m_renderer);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(view.GetFlag(i).IsEnabled(), i == flag) << "flag " << i << " of owner side " << flag;
        }
    }
}

TEST_F(ViewObjectUnitTest, DamageEffectsShowFromTheirHealthShareDownAndTheBarFollowsTheFirstMember)
{
    CUnitCommander* stack = Place("tank", 2);
    CViewObjectUnit view(*stack, &m_renderer);
    Frame(view);
    EXPECT_FALSE(view.IsDamageShown(0));
    // 36 of 60 hit points: 60 %.
    stack->GetMembers()[0]->SetHitPoints(15);
    stack->GetMembers()[1]->SetHitPoints(21);
    // Tick 0 lies before the clock's 1000, so the next frame may refresh the health bar at once.
    view.SetHitTime(0);
    Frame(view);
    EXPECT_TRUE(view.IsDamageShown(0)) << "smoke at 0.6";
    EXPECT_FALSE(view.IsDamageShown(1)) << "fire at 0.3";
    const float inner = view.GetHealthBar().GetFrame().GetWidth() - 2.0f;
    // The bar shows the first member alone, 15 of 30 hit points and so one half, while the damage
    // effects above go by the whole stack's 0.6.
    EXPECT_FLOAT_EQ(view.GetHealthBar().GetFill().GetWidth(), inner * 0.5f);
    const CColor& fill = view.GetHealthBar().GetFill().GetColor();
    // At half health the fill colour has equal shares of red and green.
    EXPECT_FLOAT_EQ(fill.r, 0.5f);
    EXPECT_FLOAT_EQ(fill.g, 0.5f);
}

TEST_F(ViewObjectUnitTest, TheHealthBarWaitsForTheRefreshTick)
{
    CUnitCommander* stack = Place("tank");
    CViewObjectUnit view(*stack, &m_renderer);
    const float full = view.GetHealthBar().GetFill().GetWidth();
    stack->GetMembers()[0]->SetHitPoints(3);
    // The hit time is the tick from which the bar may show the new hit points. At 1999 it keeps
    // its full width; at 2000 it drops to 3 of 30, a tenth.
    view.SetHitTime(2000);
    m_clock.Set(1999);
    Frame(view);
    EXPECT_FLOAT_EQ(view.GetHealthBar().GetFill().GetWidth(), full);
    m_clock.Set(2000);
    Frame(view);
    EXPECT_FLOAT_EQ(view.GetHealthBar().GetFill().GetWidth(), full * 0.1f);
}

// One row of the marker table: the state given to the stack and the marker expected for it. The
// colour flag counts only in rows where the marker is shown.
struct SMarkerCase {
    const char* name;
    const char* prototype;
    float movePoints;
    bool mayAttack;
    bool shown;
    bool red; // else amber
};

// gtest finds this overload by argument-dependent lookup and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const SMarkerCase& c, std::ostream* out)
{
    *out << c.name;
}

class ActionMarkerTest : public ViewObjectUnitTest, public ::testing::WithParamInterface<SMarkerCase> {};

TEST_P(ActionMarkerTest, ShowsWhatTheStackCanNoLongerDo)
{
    const SMarkerCase& c = GetParam();
    CUnitCommander* stack = Place(c.prototype);
    CViewObjectUnit view(*stack, &m_renderer);
    stack->SetMovePoints(c.movePoints);
    stack->GetMembers()[0]->SetMayAttack(c.mayAttack);
    Frame(view);
    EXPECT_EQ(view.GetActionMarker().IsEnabled(), c.shown);
    if (c.shown) {
        const CColor& colour = view.GetActionMarker().GetColor();
        // The green channel alone tells the two colours apart: 0 for red, 0.8 for amber.
        EXPECT_FLOAT_EQ(colour.g, c.red ? 0.0f : 0.8f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ActionMarkerTest,
                         ::testing::Values(SMarkerCase{"MovedButCanAttack", "tank", 0.5f, true, true, false},
                                           SMarkerCase{"CannotAttack", "tank", 3.0f, false, true, true},
                                           SMarkerCase{"NeitherMoveNorAttack", "tank", 0.0f, false, true, true},
                                           SMarkerCase{"BothLeft", "tank", 1.0f, true, false, false},
                                           SMarkerCase{"NoRangeNeverLacksMoves", "dummy", 0.0f, true, false, false}),
                         [](const ::testing::TestParamInfo<SMarkerCase>& info) {
                             // gtest makes this part of the test's name, so the names in the table
                             // must be unique and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

TEST_F(ViewObjectUnitTest, TheSupplyMarkerShowsForNoFuelOrNoAmmunition)
{
    CUnitCommander* stack = Place("tank", 2);
    CViewObjectUnit view(*stack, &m_renderer);
    Frame(view);
    EXPECT_FALSE(view.GetSupplyMarker().IsEnabled());
    stack->SetFuel(0);
    Frame(view);
    EXPECT_TRUE(view.GetSupplyMarker().IsEnabled()) << "out of fuel";
    // Fuel comes back first, so the checks that follow hang on the ammunition alone. The marker
    // waits until both members have run out.
    stack->SetFuel(5);
    stack->GetMembers()[0]->GetWeapons().front()->SetAmmunition(0);
    Frame(view);
    EXPECT_FALSE(view.GetSupplyMarker().IsEnabled()) << "the other member still has shells";
    stack->GetMembers()[1]->GetWeapons().front()->SetAmmunition(0);
    Frame(view);
    EXPECT_TRUE(view.GetSupplyMarker().IsEnabled()) << "no ammunition left";
}

TEST_F(ViewObjectUnitTest, AWreckReplacesTheUnitWhenTheExplosionPeaksAndStays)
{
    CUnitCommander* stack = Place("tank");
    CViewObjectUnit view(*stack, &m_renderer);
    view.GetLocalTransform()->SetTranslation(stack->GetPosition());
    // With the tick 1000 given here the wreck is due at 1000 + 100 + 250 = 1350, so the test looks
    // at 1349 and at 1350.
    view.AddDestroyEffect(Gun(stack), 1000);
    // 100 ms after the tick, plus the explosion's peak of 250 ms.
    m_clock.Set(1349);
    Frame(view);
    EXPECT_FALSE(view.HasWreckShown());
    m_clock.Set(1350);
    Frame(view);
    EXPECT_TRUE(view.HasWreckShown());
    // 50 frames of 40 ms add two seconds, enough for the explosion to end; the wreck alone then
    // keeps the view from finishing.
    for (int i = 0; i < 50; ++i) {
        m_clock.Advance(40);
        Frame(view);
    }
    EXPECT_EQ(view.GetRunningEffectCount(), 0u);
    EXPECT_FALSE(view.IsFinished()) << "the wreck stays for the level";
    EXPECT_EQ(view.GetTile(), m_world.Tile(1, 2)) << "drawn where the stack fell";
}

TEST_F(ViewObjectUnitTest, WithoutAWreckTheViewFinishesOnceEffectsAndTextsAreOver)
{
    CUnitCommander* stack = Place("soldier");
    CViewObjectUnit view(*stack, &m_renderer);
    view.AddFloatingText("-10", CColor(1.0f, 0.0f, 0.0f, 1.0f), 0, false, 1.0f);
    view.AddDestroyEffect(Gun(stack), 1000);
    view.OnStackRemoved(); // the stack is gone after its destruction: no effect
    EXPECT_FALSE(view.IsFinished());
    bool finished = false;
    // The limit of 80 frames, 3200 ms, makes a view that does not finish fail the test instead of
    // hanging it.
    for (int i = 0; i < 80 && !finished; ++i) {
        m_clock.Advance(40);
        Frame(view);
        finished = view.IsFinished();
    }
    EXPECT_TRUE(finished);
}

TEST_F(ViewObjectUnitTest, AStackRemovedOtherwiseFinishesTheViewAtOnce)
{
    CUnitCommander* stack = Place("tank");
    CViewObjectUnit view(*stack, &m_renderer);
    EXPECT_FALSE(view.IsFinished());
    // No destroy effect came before the removal, unlike in the test above, so the view has nothing
    // to wait for and no longer has a tile.
    view.OnStackRemoved();
    EXPECT_TRUE(view.IsFinished());
    EXPECT_EQ(view.GetTile(), nullptr);
}

TEST_F(ViewObjectUnitTest, M3_AFireEffectWithoutTheFacingsSequenceShowsNothing)
{
    CUnitCommander* stack = Place("tank");
    CViewObjectUnit view(*stack, &m_renderer);
    view.SetDirection(5); // the muzzle flash has two sequences only
    view.AddFireEffect(Gun(stack), 1000);
    Frame(view);
    EXPECT_EQ(view.GetRunningEffectCount(), 0u);
    // The direction picks the sequence by its index: with two sequences 1 is the last valid one,
    // and 5 starts no effect.
    view.SetDirection(1);
    view.AddFireEffect(Gun(stack), 1000);
    Frame(view);
    EXPECT_EQ(view.GetRunningEffectCount(), 1u);
}

TEST_F(ViewObjectUnitTest, APendingEffectDetachedGoesUnseenAndEndsWithTheUnit)
{
    CUnitCommander* stack = Place("tank");
    CViewObjectUnit view(*stack, &m_renderer);
    const std::uint64_t later = view.AttachEffect("bridge_work", -1, 5000, 0.0f, 0.0f, 0.0f, true);
    const std::uint64_t now = view.AttachEffect("bridge_work", -1, 0, 0.0f, 0.0f, 0.0f, true);
    EXPECT_EQ(view.AttachEffect("no_such_effect", -1, 0, 0.0f, 0.0f, 0.0f, true), 0u);
    EXPECT_NE(later, now);
    // Counted while both effects are still pending. An effect becomes a child only when a frame
    // starts it, so the count tells whether the detached one ever appeared.
    const unsigned children = view.GetChildCount();
    view.DetachEffect(later);
    Frame(view);
    EXPECT_EQ(view.GetPendingEffectCount(), 0u);
    EXPECT_EQ(view.GetAttachedEffectCount(), 1u);
    EXPECT_EQ(view.GetChildCount(), children + 1) << "only the started one was shown";
    view.DetachEffect(later); // unknown by now: ignored
    view.AddDestroyEffect(Gun(stack), 1000);
    // 1400 is past the tick 1350 at which the wreck replaces the tank, and the effects attached to
    // the tank end at that change. The handle kept in the test is then stale, and detaching it
    // does nothing.
    m_clock.Set(1400);
    Frame(view);
    EXPECT_EQ(view.GetAttachedEffectCount(), 0u) << "it ended with the unit";
    view.DetachEffect(now);
}

TEST(ViewObjectUnitHandles, LowPartCountsFromOneHighPartCountsTheWraps)
{
    // Each expected handle is the one before it plus one, in 64 bits. After 0xFFFFFFFF the count
    // carries into the upper half, giving 0x100000000, so it does not come back to 0, the value
    // that AttachEffect returns when there is no effect.
    EXPECT_EQ(CViewObjectUnit::NextHandle(0), 1u);
    EXPECT_EQ(CViewObjectUnit::NextHandle(41), 42u);
    EXPECT_EQ(CViewObjectUnit::NextHandle(0xFFFFFFFFull), 0x100000000ull);
    EXPECT_EQ(CViewObjectUnit::NextHandle(0x1FFFFFFFFull), 0x200000000ull);
    EXPECT_EQ(CViewObjectUnit::NextHandle(0x200000000ull), 0x200000001ull);
}

} // namespace
