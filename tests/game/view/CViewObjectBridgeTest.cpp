/*
 * Checks how the view of a bridge swaps its intact picture for the destroyed one, and what becomes
 * of the handles of effects attached to it. The fixture starts a world, puts one bridge on tile
 * (1, 1) and fixes the clock at tick 1000. A test builds its own view and moves time by hand, in
 * two ways: the clock's tick and the milliseconds given to Update.
 */
#include "engine/rendering/CRenderer.h"
#include "game/missions/CBridge.h"
#include "game/prototypes/CPrototypeBridge.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/view/objects/CViewObjectBridge.h"
#include "tests/game/view/ViewTestSupport.h"
#include "tests/support/CFixedClock.h"
#include "tests/support/game/CFlatLevel.h"
#include "tests/support/game/CGameTestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Korvath::Game;

class ViewObjectBridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ViewTest::LoadViewPrototypes();
        m_world.Start();
        m_world.LoadLevel(Support::CFlatLevel("plain", 4, 4).File());
        const auto* prototype = Korvath::Prototypes::CPrototypeDatabase::GetInstance()
                                    ->GetPrototypeAs<Korvath::Prototypes::CPrototypeBridge>("bridge");
        // A fatal failure in SetUp makes gtest skip the test body, so no test dereferences a null
        // bridge.
        ASSERT_NE(prototype, nullptr);
        m_bridge = new CBridge(prototype, m_world.Tile(1, 1)); // the world deletes it
    }

    Support::CFixedClock m_clock{1000};
    Rendering::CRenderer m_renderer;
    // Held by pointer so that a test can drop the effect table before it builds its view.
    std::unique_ptr<ViewTest::CLoadedEffects> m_effects =
        std::make_unique<ViewTest::CLoadedEffects>(ViewTest::ViewEffects());
    Support::CGameTestWorld m_world;
    CBridge* m_bridge = nullptr;
};

TEST_F(ViewObjectBridgeTest, ABlownBridgeShowsTheDestroyedPicture300MsLater)
{
    CViewObjectBridge view(*m_bridge, &m_renderer);
    EXPECT_TRUE(view.IsShowingIntact());
    view.SetState(false, false);
    EXPECT_EQ(view.GetEffectCount(), 1u) << "the explosion";
    // The state changed at tick 1000, so 1299 is the last tick with the intact picture and 1000 +
    // 300 = 1300 the first with the destroyed one.
    m_clock.Set(1299);
    view.Update(299);
    EXPECT_TRUE(view.IsShowingIntact());
    m_clock.Set(1300);
    view.Update(1);
    EXPECT_FALSE(view.IsShowingIntact());
    EXPECT_FALSE(view.IsFinished());
    EXPECT_EQ(view.GetTile(), m_world.Tile(1, 1));
}

TEST_F(ViewObjectBridgeTest, M1_WithoutTheExplosionEffectTheBridgeStillSwaps)
{
    m_effects.reset(); // an empty effect table
    CViewObjectBridge view(*m_bridge, &m_renderer);
    view.SetState(false, false);
    EXPECT_EQ(view.GetEffectCount(), 0u);
    m_clock.Set(1300);
    // Only 40 ms are reported as elapsed while the clock has moved on by 300: the swap goes by the
    // clock.
    view.Update(40);
    EXPECT_FALSE(view.IsShowingIntact());
    EXPECT_EQ(view.AttachEffect("bridge_work", -1, 0.0f, 0.0f, 0.0f), 0);
}

TEST_F(ViewObjectBridgeTest, M4_HandlesOfClearedOrEndedEffectsAreIgnored)
{
    CViewObjectBridge view(*m_bridge, &m_renderer);
    const int work = view.AttachEffect("bridge_work", -1, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(work, 0);
    view.SetState(true, false); // the repair clears every effect
    EXPECT_EQ(view.GetEffectCount(), 0u);
    view.DetachEffect(work); // freed already: must not be freed again
    const int once = view.AttachEffect("boom_small", -1, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(once, 0);
    EXPECT_NE(once, work);
    // The clock stands still here, so the effect runs out on elapsed time alone, 10 * 40 = 400 ms.
    for (int i = 0; i < 10; ++i) {
        view.Update(40);
    }
    EXPECT_EQ(view.GetEffectCount(), 0u) << "a one-shot effect ends by itself";
    view.DetachEffect(once);
    view.DetachEffect(12345);
}

} // namespace
