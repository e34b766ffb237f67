// Bridges: built by the level, destroyed under a stack, repaired, saved.
#include "engine/archive/CArchive.h"
#include "game/missions/CBridge.h"
#include "game/missions/CBridgeSkillServices.h"
#include "game/missions/CSilentBridgeView.h"
#include "game/prototypes/CPrototypeBridge.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGridTile.h"
#include "tests/support/game/missions/CMissionTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace MissionTests {
namespace {

using namespace Korvath::Game;

// Takes one wooden bridge on tile (4, 4) through destruction, repair, a save round trip and the
// calls that skills make. The fixture builds a fresh world for each test; state changes go through
// SetState or CBridgeSkillServices, and the tests then compare the bridge, its tile and its view.
// This helper reads the view with an unchecked cast, so it is valid only while the bridge's view
// is a CSilentBridgeView.
const CSilentBridgeView& View(const CBridge& bridge)
{
    return *static_cast<const CSilentBridgeView*>(bridge.GetView());
}

class BridgeTest : public ::testing::Test {
protected:
    // Declared first because members are initialised in order: bridge dereferences the result of a
    // lookup in this world, so the tile here and the one in BridgeOn must match.
    Support::CMissionTestWorld world{{}, {{"bridge_wood", {{4, 4}}}}};
    CBridge& bridge = *world.BridgeOn(4, 4);
    const Korvath::Prototypes::CPrototypeUnit* tank =
        Korvath::Prototypes::CPrototypeDatabase::GetInstance()->GetPrototypeAs<Korvath::Prototypes::CPrototypeUnit>(
            "tank_usa_lighttank02");
};

TEST_F(BridgeTest, DestroyingTakesTheStackDownAndRepairRestoresTheCrossing)
{
    ASSERT_EQ(bridge.GetTile(), world.Tile(4, 4));
    EXPECT_EQ(bridge.GetPrototype()->GetName(), "bridge_wood");
    EXPECT_TRUE(bridge.IsIntact());
    CUnitCommander* stack = world.Place("tank_usa_lighttank02", world.human(), 4, 4);
    // Measured before the destruction, as the reference that the repaired crossing must match
    // exactly.
    const float intactCost = world.Tile(4, 4)->GetMoveCost(tank);

    bridge.SetState(CBridge::Destroyed);
    // The pointer is still read after the removal, so the test relies on a removed stack not being
    // freed at once.
    EXPECT_TRUE(stack->IsRemoved());
    EXPECT_EQ(world.Tile(4, 4)->GetUnit(), nullptr);
    EXPECT_FALSE(View(bridge).IsIntact());
    // The tile keeps its link to the destroyed bridge; destruction changes the state, not the
    // place.
    EXPECT_EQ(world.Tile(4, 4)->GetBridge(), &bridge);

    // Blowing up a destroyed bridge again only takes whoever stands there.
    CUnitCommander* second = world.Place("tank_usa_lighttank02", world.human(), 4, 4);
    bridge.SetState(CBridge::Destroyed);
    EXPECT_TRUE(second->IsRemoved());

    // Attached before the repair so that there is something to clear; otherwise the check for no
    // effects would prove nothing.
    const int effect = bridge.GetView()->AttachEffect("repair", -1, 0.0f, 0.0f, 0.0f);
    bridge.SetState(CBridge::Intact);
    EXPECT_TRUE(View(bridge).IsIntact());
    EXPECT_EQ(world.Tile(4, 4)->GetMoveCost(tank), intactCost);
    // The repair cleared the effect; detaching it again is harmless.
    EXPECT_TRUE(View(bridge).GetEffects().empty());
    bridge.GetView()->DetachEffect(effect);
}

TEST_F(BridgeTest, SaveRoundTripKeepsStateAndDirection)
{
    bridge.GetView()->SetDirection(4);
    bridge.SetState(CBridge::Destroyed);
    const std::string path = world.Folder() / "bridge.sav";
    {
        // The inner scope ends the writing archive before the same file is opened for reading.
        CArchive out(path.c_str(), CArchive::Version, world.Names());
        bridge.Serialize(out);
        ASSERT_TRUE(out.Close());
    }
    // The original goes back to intact after saving, so the Destroyed state found in the copy can
    // only come from the file.
    bridge.SetState(CBridge::Intact);
    {
        // The copy lives in its own scope so that it is destroyed before the original is
        // registered again under the shared id.
        CBridge copy(bridge.GetPrototype(), nullptr);
        CArchive in(path.c_str(), world.Names());
        copy.Serialize(in);
        ASSERT_TRUE(in.Close());
        EXPECT_EQ(copy.GetId(), bridge.GetId());
        EXPECT_EQ(copy.GetTile(), world.Tile(4, 4));
        EXPECT_EQ(copy.GetState(), CBridge::Destroyed);
        EXPECT_FALSE(View(copy).IsIntact());
        EXPECT_EQ(copy.GetView()->GetDirection(), 4);
    }
    // The copy took the saved id; the original takes its place back.
    CGameWorld::GetInstance()->RegisterObject(&bridge);
}

// The unit effects the bridge services hand on.
class CCountingEffects final : public ISkillServices {
public:
    // Counts up before returning, so the first handle is 1 and differs from the 0 returned when
    // there is nothing to forward to.
    std::uint64_t AttachUnitEffect(CUnitCommander&, const std::string&) override { return ++attached; }
    void DetachUnitEffect(CUnitCommander&, std::uint64_t) override { ++detached; }
    // The bridge calls give fixed answers that the test does not expect. If the services forwarded
    // them, GetBridgeRounds would give 0 instead of 2 and 4, and the intact bridge would be
    // reported as NoBridge.
    int GetBridgeState(const CBridge*) override { return NoBridge; }
    int GetBridgeRounds(const CBridge&, bool) override { return 0; }
    void SetBridgeState(CBridge&, int) override {}
    int AttachBridgeEffect(CBridge&, const std::string&) override { return 0; }
    void DetachBridgeEffect(CBridge&, int) override {}

    int attached = 0;
    int detached = 0;
};

TEST_F(BridgeTest, SkillServicesWorkTheBridgeAndItsEffects)
{
    CCountingEffects units;
    CBridgeSkillServices services(&units);
    EXPECT_EQ(services.GetBridgeState(nullptr), ISkillServices::NoBridge);
    EXPECT_EQ(services.GetBridgeState(&bridge), ISkillServices::BridgeIntact);
    EXPECT_EQ(services.GetBridgeRounds(bridge, true), 2);
    EXPECT_EQ(services.GetBridgeRounds(bridge, false), 4);

    const int effect = services.AttachBridgeEffect(bridge, "blasting");
    EXPECT_EQ(View(bridge).GetEffects(), std::vector<int>{effect});
    services.DetachBridgeEffect(bridge, effect);
    // The second detach uses a handle that is already gone and must be ignored.
    services.DetachBridgeEffect(bridge, effect);
    EXPECT_TRUE(View(bridge).GetEffects().empty());

    services.SetBridgeState(bridge, ISkillServices::BridgeDestroyed);
    EXPECT_EQ(services.GetBridgeState(&bridge), ISkillServices::BridgeDestroyed);
    services.SetBridgeState(bridge, ISkillServices::BridgeIntact);
    // Asks the bridge itself, to show that the services change its real state and not a record of
    // their own.
    EXPECT_TRUE(bridge.IsIntact());

    CUnitCommander* stack = world.Place("tank_usa_lighttank02", world.human(), 1, 1);
    EXPECT_EQ(services.AttachUnitEffect(*stack, "mark"), 1u);
    services.DetachUnitEffect(*stack, 1);
    EXPECT_EQ(units.detached, 1);
    // Without a target for unit effects, attaching gives handle 0 instead of following the null
    // pointer.
    CBridgeSkillServices silent(nullptr);
    EXPECT_EQ(silent.AttachUnitEffect(*stack, "mark"), 0u);
}

} // namespace
} // namespace MissionTests
