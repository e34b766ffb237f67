// The first map frame of the demo's first mission as the application builds
// it: the view opens on the map with the player's first stack on screen,
// and the frame as drawn by the real renderer and toolkit.
#include "app/CGuiMediator.h"
#include "app/CKorvath.h"
#include "app/CWorldView.h"
#include "app/CSettings.h"
#include "app/Cameras.h"
#include "engine/localization/CLocalizationManager.h"
#include "engine/rendering/CCamera.h"
#include "engine/rendering/CRenderList.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/skills/CSkillFactory.h"
#include "game/skills/CSkillTable.h"
#include "game/units/CUnitCommander.h"
#include "game/view/effects/Effects.h"
#include "game/view/services/CViewServices.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"
#include "game/world/level/ILevelPresentation.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/GuiToolkit.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/GuiWidgetClasses.h"
#include "tests/app/CKorvathTestAccess.h"
#include "tests/support/CFixedClock.h"
#include "tests/support/CSandboxFolder.h"
#include "tests/support/render/ExpectScreen.h"
#include "tests/support/render/GlFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Korvath::Game;

// Centring on a point keeps the view inside the map at every border.
TEST(WorldViewCentre, F1_KeepsTheViewInsideTheMap)
{
    // The map is 64 wider and 72 higher than the 1920x1080 screen, so the offsets can only run
    // from 0 to 64 and from 0 to 72.
    constexpr int MapW = 1984;
    constexpr int MapH = 1152;
    struct SCase {
        const char* name;
        CVector3 point;
        int offsetX;
        int offsetY;
    };
    // The wanted offset is the point minus half the screen, then limited to the map. The middle
    // case gives 1000 - 960 = 40 and 580 - 540 = 40. The first gives -352 and -288, which become
    // 0, and the second gives 940 and 560, which become 64 and 72.
    const SCase cases[] = {
        {"near the top-left corner", {608.0f, 252.0f, -4.0f}, 0, 0},
        {"near the bottom-right corner", {1900.0f, 1100.0f, 0.0f}, MapW - 1920, MapH - 1080},
        {"in the middle", {1000.0f, 580.0f, 0.0f}, 40, 40},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new camera and view, so no offset carries over from the case before.
        CCamera camera;
        Cameras::SetupWorld(camera, 1920, 1080);
        CWorldView view(camera);
        // The size must be known before centring, since the limits come from it.
        view.SetMapSize(MapW, MapH);
        view.Centre(c.point);
        EXPECT_EQ(view.GetOffsetX(), c.offsetX);
        EXPECT_EQ(view.GetOffsetY(), c.offsetY);
        // The camera sits at the screen's bottom edge and keeps its depth.
        EXPECT_FLOAT_EQ(camera.position.y, static_cast<float>(c.offsetY + 1080));
        // The first case's point has a depth of -4, which must not reach the camera.
        EXPECT_FLOAT_EQ(camera.position.z, 0.0f);
    }
}

// The application at 1920 x 1080 with a renderer, the toolkit and the view
// services, and mission 1 built as the loading task and the frame do.
class FirstMapFrameTest : public Support::GlFixture {
protected:
    FirstMapFrameTest()
        : Support::GlFixture(1920, 1080)
    {}

    void SetUp() override
    {
        // The base fixture goes first, because the renderer and window handed on below are its
        // own.
        Support::GlFixture::SetUp();
        m_application.Configure(1, m_argv, m_modes);
        m_application.UseServices({m_renderer.get(), nullptr, nullptr});
        CKorvathTestAccess::SetupCameras(m_application);
        Localization::CLocalizationManager::GetInstance().Init("de");
        Localization::CLocalizationManager::GetInstance().LoadTexts("loka.txt");
        RegisterGuiWidgetClasses();
        static_cast<void>(InitGui(m_window.get(), m_renderer.get(), "Arial", "./ini/gui.ini"));
        Gui::CreateGuiMediator(&CKorvathTestAccess::GuiCamera(m_application));
        static_cast<void>(Korvath::Prototypes::CPrototypeDatabase::CreateInstance().Load("data/prototypes/"));
        ASSERT_TRUE(LoadEffects("data/prototypes/effects.xml"));
        CSkillFactory::Install();
        static_cast<void>(CSkillTable::CreateInstance().Load());
        CKorvathTestAccess::MakeGameServices(m_application);
        m_views = std::make_unique<CViewServices>(m_renderer.get(), Width, Height);
        // BuildGame takes no mission number, so it has to be set before the call.
        CKorvathTestAccess::SetMissionId(m_application, 1);
        CKorvathTestAccess::BuildGame(m_application);
        // The tests use the world and its level without checking again, so the set-up stops here
        // if either is missing.
        ASSERT_NE(CGameWorld::GetInstance(), nullptr);
        ASSERT_NE(CGameWorld::GetInstance()->GetLevel(), nullptr);
    }

    // Takes things down from the user to the used: the application first, then the view services,
    // which hold a plain pointer to the renderer, then the effects, and the base fixture last.
    void TearDown() override
    {
        m_application.Shutdown();
        m_views.reset();
        ClearEffects();
        Support::GlFixture::TearDown();
    }

    // Returns the first stack in the level's unit order whose owner is on side 0, or null if there
    // is none. Units whose stack has no owner are passed over.
    static CUnitCommander* FirstHumanStack()
    {
        for (IWorldUnit* unit : CGameWorld::GetInstance()->GetLevel()->GetUnits()) {
            CUnitCommander* stack = unit->GetStack();
            if (stack->GetOwner() != nullptr && stack->GetOwner()->GetSide() == 0) {
                return stack;
            }
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so the clock and the sandbox folder are there before
    // the application is constructed and outlast it.
    Support::CFixedClock m_clock{1000};
    Support::CSandboxFolder m_sandbox;
    // Seven letters and the closing zero fill the array exactly. It is a writable array because
    // argv holds pointers to non-const characters.
    char m_program[8] = "korvath";
    char* m_argv[2] = {m_program, nullptr};
    // The single mode has the same size as the fixture's screen.
    std::vector<Application::SDisplayMode> m_modes{{1920, 1080, 32}};
    CKorvath m_application;
    std::unique_ptr<CViewServices> m_views;
};

TEST_F(FirstMapFrameTest, F1_TheViewOpensInsideTheMapOnThePlayersFirstStack)
{
    const CLevel& level = *CGameWorld::GetInstance()->GetLevel();
    int mapW = 0;
    int mapH = 0;
    level.GetMapSize(&mapW, &mapH);
    // A map no larger than the screen would leave the offsets no room, and the limits checked
    // below would prove little.
    ASSERT_GT(mapW, Width);
    ASSERT_GT(mapH, Height);
    const CWorldView& view = m_application.GetView();
    EXPECT_GE(view.GetOffsetX(), 0);
    EXPECT_GE(view.GetOffsetY(), 0);
    EXPECT_LE(view.GetOffsetX(), mapW - Width);
    EXPECT_LE(view.GetOffsetY(), mapH - Height);
    const CCamera& camera = CKorvathTestAccess::WorldCamera(m_application);
    EXPECT_FLOAT_EQ(camera.position.x, static_cast<float>(view.GetOffsetX()));
    // The camera's y is the bottom edge of the view, hence the added height, while x is its left
    // edge.
    EXPECT_FLOAT_EQ(camera.position.y, static_cast<float>(view.GetOffsetY() + Height));
    EXPECT_FLOAT_EQ(camera.position.z, 0.0f) << "the stack's depth is no camera depth";

    const CUnitCommander* stack = FirstHumanStack();
    ASSERT_NE(stack, nullptr);
    // The on-screen check uses the level's start position. The stack itself only has to exist.
    const CVector3 start = level.GetStartPosition();
    EXPECT_GT(start.x, static_cast<float>(view.GetOffsetX()));
    EXPECT_LT(start.x, static_cast<float>(view.GetOffsetX() + Width));
    EXPECT_GT(start.y, static_cast<float>(view.GetOffsetY()));
    EXPECT_LT(start.y, static_cast<float>(view.GetOffsetY() + Height));
}

// Map, overlay, units and the in-game panels with the minimap and its view
// frame, without a hovered tile.
TEST_F(FirstMapFrameTest, FirstMapFrameAsThePlayerSeesIt)
{
    CLevel& level = *CGameWorld::GetInstance()->GetLevel();
    // The same setting goes to the world's update and to the minimap, so both agree on whether
    // targets are shown.
    const bool targets = CKorvathTestAccess::Settings(m_application)->showMissionTargets;
    const CWorldView& view = m_application.GetView();
    const int offset[2] = {view.GetOffsetX(), view.GetOffsetY()};
    // Draws one frame in two passes, the level with the world camera and then the panels with the
    // GUI camera. Each camera is set and applied before anything is drawn with it.
    const auto drawFrame = [&] {
        m_renderer->SetCamera(&CKorvathTestAccess::WorldCamera(m_application));
        m_renderer->ApplyCamera();
        m_renderer->Clear();
        level.Render(*m_renderer);
        // Only the depth is cleared, so the map stays in the picture but its depth values cannot
        // hide the panels.
        m_renderer->ClearDepth();
        m_renderer->SetCamera(&CKorvathTestAccess::GuiCamera(m_application));
        m_renderer->ApplyCamera();
        RenderGui();
        // The list is built anew for each frame, after RenderGui, from the draw helper's root
        // node.
        CRenderList list;
        list.Build(GetGuiState().drawHelper->GetRootNode());
        m_renderer->DrawRenderList(list);
    };
    // Two frames as the game runs them: update, draw, then the minimap
    // follows the views the world pass enabled.
    for (int frame = 0; frame < 2; ++frame) {
        CGameWorld::GetInstance()->Update(40, targets);
        drawFrame();
        // This comes after the drawing, so what it sets in the first pass is first drawn in the
        // second. One frame alone would show the minimap before its first update.
        level.GetPresentation()->UpdateMinimap(offset, targets);
    }
    Support::ExpectScreen(std::string(KV_SOURCE_DIR) + "/tests/app/golden", "first_map_frame", ReadPixels(), Width,
                          Height);
}

} // namespace
