/*
 * Draws the level and single views with a real renderer and compares the pixels with stored
 * pictures or with other frames of the same run. The base fixture loads the effects, builds the
 * view services on the renderer, starts the first mission and sets the world camera. The map tests
 * draw that level as a whole, while the small fixture hangs views of its own under a separate
 * root, on a smaller screen. Teardown takes the mission down first and the renderer's fixture
 * last.
 */
#include "app/Cameras.h"
#include "engine/audio/CAudioNode.h"
#include "engine/rendering/CRenderList.h"
#include "engine/rendering/math/CColor.h"
#include "engine/rendering/math/CVector3.h"
#include "game/missions/CBridge.h"
#include "game/missions/CCampaignFactory.h"
#include "game/missions/CMapObjectFactory.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/CUnitObjectFactory.h"
#include "game/view/effects/Effects.h"
#include "game/view/objects/CViewObjectBridge.h"
#include "game/view/objects/CViewObjectUnit.h"
#include "game/view/services/CViewServices.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"
#include "game/world/level/ILevelPresentation.h"
#include "tests/support/game/CHeadlessGame.h"
#include "tests/support/render/ExpectScreen.h"
#include "tests/support/render/GlFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Korvath::Game;

const std::string Goldens = std::string(KV_SOURCE_DIR) + "/tests/game/view/golden";

// The first demo mission with the real presentation, seen by the human side
// through the world camera of the front end.
class ViewScreenshotTest : public Support::GlFixture {
protected:
    explicit ViewScreenshotTest(int width = 1920, int height = 1080)
        : GlFixture(width, height)
    {}

    void SetUp() override
    {
        GlFixture::SetUp();
        ASSERT_TRUE(m_game.PrototypesLoaded());
        ASSERT_TRUE(LoadEffects("data/prototypes/effects.xml"));
        // The services keep to the renderer and the screen size, so GlFixture::SetUp has to come
        // first.
        m_services = std::make_unique<CViewServices>(m_renderer.get(), Width, Height);
        Support::SHeadlessGameSetup setup;
        // A fixed start tick and seed bring about the same scene in every run, without which the
        // pixels could not be compared.
        setup.startTick = 1000;
        setup.seed = 7;
        // The setup points at factories that are members declared after m_game and so destroyed
        // before it. LeaveGame in TearDown ends the mission while they still exist.
        setup.services.campaigns = &m_campaigns;
        setup.services.levelObjects = &m_objects;
        ASSERT_TRUE(m_game.StartMission(1, setup)) << m_game.GetError();
        Cameras::SetupWorld(m_camera, Width, Height);
        m_renderer->SetCamera(&m_camera);
    }

    void TearDown() override
    {
        // The level goes while its services and effects are still there, and the services go
        // before GlFixture ends, since they were built on its renderer.
        m_game.LeaveGame();
        m_services.reset();
        ClearEffects();
        GlFixture::TearDown();
    }

    // Needs a started mission, as the level pointer is not checked; a failed SetUp keeps the test
    // bodies from running.
    CLevel& Level() const { return *m_game.World().GetLevel(); }
    // The first stack of the side whose prototype has the unit type.
    CUnitCommander* FirstStack(int side, const char* unitType) const
    {
        for (IWorldUnit* unit : Level().GetUnits()) {
            CUnitCommander* stack = unit->GetStack();
            // A null unit type accepts any stack of the side. Stacks without an owner are passed
            // over before their side is asked for. With no match the result is null, which callers
            // have to check.
            if (stack->GetOwner() != nullptr && stack->GetOwner()->GetSide() == side &&
                (unitType == nullptr || stack->GetPrototype()->GetUnitTypeName() == unitType)) {
                return stack;
            }
        }
        return nullptr;
    }
    // Searches the eight tiles around the given one, from the lowest row and column up, and
    // returns the first without unit, city or bridge, or null if there is none. The fixed order
    // gives the same tile in every run, as the stored picture needs. Places beyond the grid's edge
    // come back as null and are skipped.
    CGridTile* FreeNeighbour(const CGridTile& tile) const
    {
        CGrid& grid = *Level().GetGrid();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                CGridTile* next = grid.GetTile(tile.GetColumn() + dx, tile.GetRow() + dy);
                if (next != nullptr && next != &tile && next->GetUnit() == nullptr && next->GetCity() == nullptr &&
                    grid.GetTile(tile.GetColumn() + dx, tile.GetRow() + dy)->GetBridge() == nullptr) {
                    return next;
                }
            }
        }
        return nullptr;
    }
    void Centre(const CGridTile& tile, float* x, float* y) const
    {
        Level().GetGrid()->GetTileCenter(tile.GetColumn(), tile.GetRow(), x, y);
    }

    Support::CHeadlessGame m_game;
    CCampaignFactory m_campaigns;
    CUnitObjectFactory m_units;
    CMapObjectFactory m_objects{&m_units};
    std::unique_ptr<CViewServices> m_services;
};

TEST_F(ViewScreenshotTest, MapScene)
{
    CUnitCommander* tank = FirstStack(0, "tank");
    CUnitCommander* enemy = FirstStack(1, nullptr);
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(enemy, nullptr);
    // A German stack moves next to the tank: in its range and sight.
    CGridTile* near = FreeNeighbour(*tank->GetTile());
    ASSERT_NE(near, nullptr);
    float x = 0.0f;
    float y = 0.0f;
    Centre(*near, &x, &y);
    enemy->SetTile(near);
    // The test moves the stack by hand, so the drawn position is set along with the tile. The
    // depth is the negative row: a stack on row 5 lies at -5.
    enemy->SetPosition({x, y, -static_cast<float>(near->GetRow())});
    Level().SetSelectedTile(tank->GetTile());
    // The enemy has just changed its tile, so what depends on the stacks' places is worked out
    // again before the frames are run.
    Level().RefreshSelection();
    Level().RefreshAttackMarkers();
    Level().RefreshSkillTargetMarkers();
    const SReachableTile* hovered = nullptr;
    for (const SReachableTile& reachable : tank->GetReachableTiles()) {
        // Takes the first destination whose path has four entries, so that the hover has a route
        // of some length to show.
        if (reachable.path.size() == 4) {
            hovered = &reachable;
            break;
        }
    }
    ASSERT_NE(hovered, nullptr);
    Centre(*hovered->destination, &x, &y);
    Level().UpdateHover(x, y);
    // The impact is due 40 ms from now, inside the five frames of 40 ms below, so the picture
    // catches the effect under way.
    const std::uint32_t impactTick = Os::GetTickCount() + 40;
    enemy->GetView()->AddImpactEffect(tank->GetPrototype()->GetWeapons().front(), impactTick, false);
    enemy->GetView()->SetHitTime(0);
    for (int i = 0; i < 5; ++i) {
        m_game.Frame(40, true);
    }
    ILevelPresentation& presentation = *Level().GetPresentation();
    // The minimap follows the views the last world pass enabled.
    Level().RefreshVisibility();
    presentation.BuildMinimap();
    const int origin[2] = {0, 0};
    presentation.UpdateMinimap(origin, true);
    Rendering::CNode* minimap = presentation.GetMinimapNode();
    ASSERT_NE(minimap, nullptr);
    // On the default screen of 1920 by 1080 this is the point (1648, 910). The numbers are tied to
    // that size and have to change with it.
    minimap->GetLocalTransform()->SetTranslation({1920.0f - 272.0f, 1080.0f - 170.0f, 10.0f});
    m_renderer->ApplyCamera();
    m_renderer->Clear();
    Level().Render(*m_renderer);
    CRenderList list;
    list.Build(minimap);
    m_renderer->DrawRenderList(list);
    Support::ExpectScreen(Goldens, "map_scene", ReadPixels(), Width, Height);
}

// Frames of a still map put its picture and fog back from a copy; a change
// of the fog or of the camera draws them anew. A bridge on the first row
// lies farther than the picture's plane and shows all the same.
TEST_F(ViewScreenshotTest, AStillMapIsPutBackAsDrawnAndAChangedOneIsDrawnAnew)
{
    // The differing bytes, for short failure messages.
    const auto differing = [](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        // Bytes that only the longer picture has count as differing, so pictures of unequal size
        // cannot pass as equal. Subtracting the smaller size from the larger keeps the unsigned
        // result from wrapping round.
        std::size_t count = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            count += a[i] != b[i] ? 1 : 0;
        }
        return count;
    };
    struct SFrame {
        std::vector<std::uint8_t> pixels;
        unsigned draws = 0;
    };
    const auto frame = [this] {
        // Reset before each frame, so that the count returned belongs to this frame alone.
        m_renderer->ResetDrawCount();
        m_renderer->ApplyCamera();
        m_renderer->Clear();
        Level().Render(*m_renderer);
        return SFrame{ReadPixels(), m_renderer->GetDrawCount()};
    };
    // Three frames alike: drawn, drawn and stored, put back.
    const auto stillFrames = [&frame, &differing] {
        // Equal pixels alone could not tell a copy from a fresh drawing, so the draw counts
        // decide: the storing frame costs as many draws as the first, the restored one fewer. The
        // first frame is returned, for comparison with the next scene.
        const SFrame drawn = frame();
        const SFrame stored = frame();
        const SFrame restored = frame();
        EXPECT_EQ(differing(stored.pixels, drawn.pixels), 0u);
        EXPECT_EQ(differing(restored.pixels, drawn.pixels), 0u);
        EXPECT_EQ(stored.draws, drawn.draws);
        EXPECT_LT(restored.draws, drawn.draws);
        return drawn;
    };
    ASSERT_FALSE(Level().GetBridges().empty());
    CUnitCommander* tank = FirstStack(0, "tank");
    ASSERT_NE(tank, nullptr);
    auto* bridge = new CViewObjectBridge(*Level().GetBridges().front().first, m_renderer.get());
    bridge->GetLocalTransform()->SetTranslation({400.0f, 40.0f, 0.3f});
    Level().GetPresentation()->GetPicture()->AddChild(bridge, true);

    const SFrame withBridge = stillFrames();
    bridge->SetEnabled(false);
    // Hiding the bridge has to change the picture. This proves both that the bridge was visible
    // before and that the stored copy is not put back for a changed scene.
    EXPECT_GT(differing(frame().pixels, withBridge.pixels), 0u);
    bridge->SetEnabled(true);
    float x = 0.0f;
    float y = 0.0f;
    Centre(*tank->GetTile(), &x, &y);
    Level().UpdateHover(x, y);
    const SFrame hovered = stillFrames();
    // Each scene is compared with an earlier one, so a copy wrongly put back would show up as no
    // difference at all.
    EXPECT_GT(differing(hovered.pixels, withBridge.pixels), 0u);
    m_camera.MoveRight(8.0f);
    const SFrame moved = stillFrames();
    EXPECT_GT(differing(moved.pixels, hovered.pixels), 0u);
}

// Views of their own drawn alone, through the world camera, at the depth
// of the level picture.
class SmallScreenshotTest : public ViewScreenshotTest {
protected:
    SmallScreenshotTest()
        : ViewScreenshotTest(640, 240)
    {}

    void SetUp() override
    {
        ViewScreenshotTest::SetUp();
        // Twice the size, for a look at the details.
        m_root.GetLocalTransform()->SetTranslation({0.0f, 0.0f, 700.0f});
        // The scale applies to the children's positions as well: a view placed at (50, 60) in the
        // root is drawn at (100, 120).
        m_root.GetLocalTransform()->SetScale(2.0f);
    }
    void TearDown() override
    {
        // Drawables go while the renderer is still there.
        m_root.RemoveAllChildren();
        ViewScreenshotTest::TearDown();
    }
    // A view of its own on the stack, placed in the root.
    CViewObjectUnit* AddView(CUnitCommander* stack, float x, float y)
    {
        Rendering::CNode& root = m_root;
        auto* view = new CViewObjectUnit(*stack, m_renderer.get());
        view->GetLocalTransform()->SetTranslation({x, y, 0.0f});
        view->SetStackSize(static_cast<int>(stack->GetMembers().size()));
        // Hit time 0 is already past, so the next Update brings the bar to the stack's current hit
        // points.
        view->SetHitTime(0);
        root.AddChild(view, true);
        return view;
    }

    Rendering::CNode m_root;
};

TEST_F(SmallScreenshotTest, UnitView)
{
    CUnitCommander* tank = FirstStack(0, "tank");
    CUnitCommander* enemy = FirstStack(1, nullptr);
    CUnitCommander* ship = FirstStack(0, "ship");
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(enemy, nullptr);
    // The two stacks are set up to show different parts of the view: half a health bar and the
    // amber marker for the tank, the red marker and the supply marker for the enemy.
    tank->GetMembers().front()->SetHitPoints(tank->GetPrototype()->GetHitPoints() / 2);
    tank->SetMovePoints(0.5f);
    CViewObjectUnit* own = AddView(tank, 50.0f, 60.0f);
    own->AddFloatingText("-25", CColor(1.0f, 0.3f, 0.2f, 1.0f), 0, false, 1.0f);
    enemy->GetMembers().front()->SetMayAttack(false);
    enemy->SetFuel(0);
    AddView(enemy, 160.0f, 60.0f);
    if (ship != nullptr) {
        AddView(ship, 270.0f, 60.0f);
    }
    for (int i = 0; i < 10; ++i) {
        m_game.Frame(40);
        for (unsigned c = 0; c < m_root.GetChildCount(); ++c) {
            // These views hang in the test's own root and not in the level, so the test updates
            // them itself after each game frame. The cast holds because AddView is the only thing
            // that fills the root in this test.
            static_cast<CViewObjectUnit*>(m_root.GetChild(c))->Update(40);
        }
    }
    DrawScene(&m_root);
    Support::ExpectScreen(Goldens, "unit_view", ReadPixels(), Width, Height);
}

TEST_F(SmallScreenshotTest, BridgeView)
{
    ASSERT_FALSE(Level().GetBridges().empty());
    CBridge& bridge = *Level().GetBridges().front().first;
    Rendering::CNode& root = m_root;
    auto* intact = new CViewObjectBridge(bridge, m_renderer.get());
    intact->GetLocalTransform()->SetTranslation({90.0f, 70.0f, 0.0f});
    root.AddChild(intact, true);
    // Both views stand for the same bridge. The state shown belongs to each view, so one can be
    // destroyed while the other stays intact.
    auto* destroyed = new CViewObjectBridge(bridge, m_renderer.get());
    destroyed->SetDirection(1);
    // No Update runs before the drawing, so the destroyed picture has to be there at once. The
    // second argument is true for that; with false the swap takes 300 ms.
    destroyed->SetState(false, true);
    destroyed->GetLocalTransform()->SetTranslation({230.0f, 70.0f, 0.0f});
    root.AddChild(destroyed, true);
    DrawScene(&m_root);
    Support::ExpectScreen(Goldens, "bridge_view", ReadPixels(), Width, Height);
}

} // namespace
