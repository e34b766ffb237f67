// Frames of the first demo mission at 1920x1080 through the world camera:
// the real presentation (map picture, fog overlay, 100 unit stacks with
// their strips, markers and minimap symbols), against the bare map picture
// alone as the floor. Reports the 99th-percentile frame time.
#include "app/Cameras.h"
#include "bench/CBenchScreen.h"
#include "engine/os/Random.h"
#include "engine/rendering/CCamera.h"
#include "engine/rendering/CRenderList.h"
#include "engine/rendering/CRenderer.h"
#include "engine/rendering/math/CVector3.h"
#include "engine/rendering/quads/CBigQuad.h"
#include "game/missions/CCampaignFactory.h"
#include "game/missions/CMapObjectFactory.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/CUnitObjectFactory.h"
#include "game/view/effects/Effects.h"
#include "game/view/services/CViewServices.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameObject.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"
#include "game/world/level/ILevelPresentation.h"

#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace Korvath::Game;

// Both benchmarks open a CWorldScreen and hand a draw callback to TimeFrames, which runs it
// between clearing and swapping and writes the time counters. BM_MapScene first builds a
// CDemoMission, which creates the prototype, event and world singletons, loads the level and adds
// stacks; its callback then advances the world and draws the level and the minimap.
// BM_MapPictureOnly draws a single quad through the same camera and loop, so the two results
// differ only by what the scene costs. The screen has to be open before anything is given its
// renderer.
constexpr int Width = CBenchScreen::Width;
constexpr int Height = CBenchScreen::Height;
// Compared with level.GetUnits().size(), so stacks that the level brings itself count towards it.
constexpr std::size_t StacksOnScreen = 100;
// Game time per frame is fixed, whatever the frame really took: 5 warm-up and 400 timed frames
// advance the world by 405 * 16 = 6480 ms.
constexpr int FrameMs = 16;

// The benchmarks' screen with the world camera.
class CWorldScreen : public CBenchScreen {
public:
    bool Open()
    {
        if (!CBenchScreen::Open()) {
            return false;
        }
        Cameras::SetupWorld(m_camera, Width, Height);
        Renderer().SetCamera(&m_camera);
        return true;
    }

private:
    CCamera m_camera;
};

// The first demo mission, the human side viewing, topped up with the
// human's stacks on free tiles until 100 stacks stand on the screen.
class CDemoMission {
public:
    explicit CDemoMission(Rendering::CRenderer* renderer)
        : m_services(renderer, Width, Height)
    {
        // A fixed seed gives users of this generator the same sequence in every run, which keeps
        // runs comparable.
        Os::SRand(1);
        CGameObject::ResetIdCounter();
        const bool prototypes = Korvath::Prototypes::CPrototypeDatabase::CreateInstance().Load("data/prototypes/");
        const bool effects = LoadEffects("data/prototypes/effects.xml");
        CEventManager::CreateInstance();
        SWorldServices services;
        services.campaigns = &m_campaigns;
        services.levelObjects = &m_objects;
        CGameWorld& world = CGameWorld::CreateInstance(services);
        for (const int side : {0, 1}) {
            m_players.push_back(std::make_unique<CPlayer>(side));
            world.AddPlayer(m_players.back().get());
        }
        world.SetViewingPlayer(m_players.front().get());
        // Prototypes and effects are both tried before this line; if either failed, the short
        // circuit skips LoadLevel and the mission stays unloaded.
        m_loaded = prototypes && effects && world.LoadLevel(1);
        if (m_loaded) {
            world.StartFirstTurn();
            FillScreen();
            // Comes after FillScreen, so the added stacks are already in the level when the
            // minimap is built.
            world.GetLevel()->GetPresentation()->BuildMinimap();
        }
    }
    // The world goes first, while the players, factories and view services it was given pointers
    // to still exist: members are destroyed only after this body has run.
    ~CDemoMission()
    {
        CGameWorld::DestroyInstance();
        CEventManager::DestroyInstance();
        ClearEffects();
        Korvath::Prototypes::CPrototypeDatabase::DestroyInstance();
        CPlayer::ResetIdCounter();
    }
    CDemoMission(const CDemoMission&) = delete;
    CDemoMission& operator=(const CDemoMission&) = delete;

    bool IsLoaded() const { return m_loaded; }
    // Dereferences the world's level unchecked, so call it only once IsLoaded() is true.
    CLevel& Level() const { return *CGameWorld::GetInstance()->GetLevel(); }

private:
    // Walks the grid row by row and stops as soon as the level holds StacksOnScreen stacks. If the
    // tiles run out first, fewer remain, and the "stacks" counter shows the real number.
    void FillScreen()
    {
        CLevel& level = Level();
        const auto* unit =
            Korvath::Prototypes::CPrototypeDatabase::GetInstance()->GetPrototypeAs<Korvath::Prototypes::CPrototypeUnit>(
                "infantry_usa_infanterie01");
        const CGrid& grid = *level.GetGrid();
        for (int row = 0; row < grid.GetRows() && level.GetUnits().size() < StacksOnScreen; ++row) {
            for (int column = 0; column < grid.GetColumns() && level.GetUnits().size() < StacksOnScreen; ++column) {
                CGridTile* tile = grid.GetTile(column, row);
                float x = 0.0f;
                float y = 0.0f;
                grid.GetTileCenter(column, row, &x, &y);
                // The modulo thins the stacks to every third tile, shifted from row to row: row 0
                // takes columns 0, 3, 6 and row 1 takes columns 2, 5, 8.
                if (tile->GetUnit() != nullptr || tile->GetCity() != nullptr || (column + row) % 3 != 0 ||
                    x > static_cast<float>(Width) || y > static_cast<float>(Height)) {
                    continue;
                }
                auto* member = new CUnitMember(unit, m_players.front().get()); // owned by the world
                CUnitCommander* stack = member->GetStack();
                // Depth drops by one per row, so row 5 lies at z = -5 and stacks of different rows
                // never share a depth.
                stack->SetPosition(CVector3{x, y, -static_cast<float>(row)});
                // A stack that cannot be placed is removed again, and the walk goes on with the
                // next tile.
                if (!stack->PlaceOnMap(&level, false)) {
                    stack->Remove();
                }
            }
        }
    }

    CViewServices m_services;
    CCampaignFactory m_campaigns;
    CUnitObjectFactory m_units;
    // Takes the address of m_units, which is declared above it and therefore constructed earlier
    // and destroyed later.
    CMapObjectFactory m_objects{&m_units};
    std::vector<std::unique_ptr<CPlayer>> m_players;
    bool m_loaded = false;
};

// The first frames make the driver's shader variants (and, in the scene,
// the first copy of the still map): one-time costs of a level's start, so
// they are drawn before the timing and reported apart.
constexpr int WarmUpFrames = 5;

// Times frames of draw() until the state ends; counters of the run.
void TimeFrames(benchmark::State& state, CWorldScreen& screen, const std::function<void()>& draw)
{
    Rendering::CRenderer& renderer = screen.Renderer();
    const auto frame = [&renderer, &draw] {
        const auto start = std::chrono::steady_clock::now();
        renderer.ApplyCamera();
        renderer.Clear();
        draw();
        // Waits until the GL commands issued so far are complete, so the time covers their
        // execution and not just their submission.
        glFinish();
        renderer.SwapBuffers();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    double slowestWarmUp = 0.0;
    for (int i = 0; i < WarmUpFrames; ++i) {
        slowestWarmUp = std::max(slowestWarmUp, frame());
    }
    std::vector<double> frames;
    // Reserved up front so that push_back does not reallocate inside the benchmark loop.
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    // Reset after the warm-up, because the total is later divided by the number of timed frames
    // alone.
    renderer.ResetDrawCount();
    for (auto _ : state) {
        frames.push_back(frame());
    }
    state.counters["draws"] = renderer.GetDrawCount() / static_cast<double>(frames.size());
    state.counters["warm_up_max_ms"] = slowestWarmUp;
    state.counters["p99_ms"] = CBenchScreen::P99(frames);
    state.counters["median_ms"] = frames[frames.size() / 2];
}

void BM_MapScene(benchmark::State& state)
{
    CWorldScreen screen;
    if (!screen.Open()) {
        state.SkipWithError("no GL context");
        return;
    }
    // Declared after the screen, so it is destroyed first, while the renderer it uses still
    // exists.
    CDemoMission mission(&screen.Renderer());
    if (!mission.IsLoaded()) {
        state.SkipWithError("the first demo mission does not load");
        return;
    }
    CLevel& level = mission.Level();
    ILevelPresentation& presentation = *level.GetPresentation();
    CRenderList minimapList;
    const int origin[2] = {0, 0};
    state.counters["stacks"] = static_cast<double>(level.GetUnits().size());
    TimeFrames(state, screen, [&] {
        // The world update runs inside the timed callback, so the reported frame time includes
        // game logic as well as drawing.
        CGameWorld::GetInstance()->Update(FrameMs, true);
        level.Render(screen.Renderer());
        // The minimap is updated before its list is built, so the list is gathered from this
        // frame's state.
        presentation.UpdateMinimap(origin, true);
        minimapList.Build(presentation.GetMinimapNode());
        screen.Renderer().DrawRenderList(minimapList);
    });
}

void BM_MapPictureOnly(benchmark::State& state)
{
    CWorldScreen screen;
    if (!screen.Open()) {
        state.SkipWithError("no GL context");
        return;
    }
    Rendering::CBigQuad picture("data/levels/level_1.png", &screen.Renderer(), {0.0f, 0.0f}, 1024, 1024, false, true);
    picture.GetLocalTransform()->SetTranslation({0.0f, 0.0f, 700.0f});
    CRenderList list;
    TimeFrames(state, screen, [&] {
        list.Build(&picture);
        screen.Renderer().DrawRenderList(list);
    });
}

// The fixed count gives both benchmarks the same number of samples; with 400 frames, about four
// lie above the 99th percentile.
BENCHMARK(BM_MapScene)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapPictureOnly)->Iterations(400)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
