// The reachable tiles of one stack on a 100x100 map of demo terrain, for
// several move points, beside a plain binary-heap Dijkstra over the same
// tiles and costs as the yardstick. Maps: a seeded mix of grass, forest,
// hills, water and roads, and all roads (every candidate is settled).
#include "bench/BenchGrassMap.h"
#include "engine/os/Random.h"
#include "engine/rendering/math/CVector3.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/movement/HexRing.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <queue>
#include <string>
#include <vector>

namespace {

using namespace Korvath::Game;
using Korvath::Prototypes::CPrototypeDatabase;
using Korvath::Prototypes::CPrototypeTerrain;
using Korvath::Prototypes::CPrototypeUnit;

// Times CUnitCommander::ComputeReachableTiles and, as a measure for it, a search written out here,
// both from the same stack in the same world. The world comes from World(), which keeps at most
// one CBenchWorld alive and rebuilds it only when the other kind of map is asked for. GameSearch
// gives the move points to the stack itself, while Yardstick keeps them as its own bound and asks
// the stack only for its tile, prototype and owner. Terrain and roads come from a fixed seed, so
// the runs of both search the same map.
constexpr int MapSize = 100;

// One game world with a map and a tank in its middle, built once per map.
class CBenchWorld {
public:
    explicit CBenchWorld(bool allRoads)
    {
        static bool loaded = false;
        // The database outlives the worlds, so a successful load is done once per process. A
        // failed load leaves the flag false, and the next world tries again.
        if (!loaded) {
            loaded = CPrototypeDatabase::CreateInstance().Load(KV_SOURCE_DIR "/content/data/prototypes/");
        }
        CPlayer::ResetIdCounter();
        CEventManager::CreateInstance();
        CGameWorld& world = CGameWorld::CreateInstance();
        world.AddPlayer(&m_human);
        world.AddPlayer(&m_enemy);
        world.SetViewingPlayer(&m_human);
        LoadMap(world);
        // Needs the level from LoadMap, because Grid() reaches the tiles through it. The tank is
        // placed after this, on finished terrain.
        Paint(allRoads);
        const auto* tank = CPrototypeDatabase::GetInstance()->GetPrototypeAs<CPrototypeUnit>("tank_usa_lighttank02");
        auto* member = new CUnitMember(tank, &m_human);
        m_stack = member->GetStack();
        float x = 0.0f;
        float y = 0.0f;
        Grid().GetTileCenter(MapSize / 2, MapSize / 2, &x, &y);
        m_stack->SetPosition(CVector3{x, y, 0.0f});
        static_cast<void>(m_stack->PlaceOnMap(world.GetLevel(), false));
        m_stack->SetFuel(-1);
    }

    ~CBenchWorld()
    {
        // The world holds pointers to m_human and m_enemy. Members are destroyed after this body,
        // so the players are still there while the world goes down.
        CGameWorld::DestroyInstance();
        CEventManager::DestroyInstance();
    }

    CGrid& Grid() const { return *CGameWorld::GetInstance()->GetLevel()->GetGrid(); }
    CUnitCommander& Stack() const { return *m_stack; }

private:
    void LoadMap(CGameWorld& world) { Bench::LoadGrassMap(world, MapSize, "kv_reachable_bench.lvl"); }

    void Paint(bool allRoads)
    {
        const auto& database = *CPrototypeDatabase::GetInstance();
        // Grass stands here twice, so a draw modulo 5 gives grass for two values in five and each
        // other terrain for one in five.
        const CPrototypeTerrain* kinds[] = {
            database.GetPrototypeAs<CPrototypeTerrain>("grass"), database.GetPrototypeAs<CPrototypeTerrain>("grass"),
            database.GetPrototypeAs<CPrototypeTerrain>("forest"), database.GetPrototypeAs<CPrototypeTerrain>("hills"),
            database.GetPrototypeAs<CPrototypeTerrain>("water")};
        Os::SRand(7);
        for (int row = 0; row < MapSize; ++row) {
            for (int column = 0; column < MapSize; ++column) {
                CGridTile* tile = Grid().GetTile(column, row);
                tile->SetTerrain(allRoads ? kinds[0] : kinds[Os::Rand() % 5]);
                // A mixed tile takes two draws: 12 gives 12 % 5 = 2, forest, and a following 18
                // gives 18 % 6 = 0, a road on it. With all roads the || stops before the second
                // draw.
                tile->SetRoadId(allRoads || Os::Rand() % 6 == 0 ? database.GetRoadId("road") : 0);
                // Yardstick enters only tiles that are Visible to the stack's owner, who is this
                // player.
                tile->AddViewer(&m_human);
            }
        }
    }

    CPlayer m_human{0};
    CPlayer m_enemy{1};
    CUnitCommander* m_stack = nullptr;
};

CBenchWorld& World(bool allRoads)
{
    static CBenchWorld* worlds[2] = {nullptr, nullptr};
    // A reference into the array, so the assignment of the new world below is kept for the next
    // call. A reference returned earlier dies as soon as the other map is requested.
    CBenchWorld*& world = worlds[allRoads ? 1 : 0];
    if (world == nullptr) {
        // One world at a time: the game world is a singleton.
        delete worlds[allRoads ? 0 : 1];
        worlds[allRoads ? 0 : 1] = nullptr;
        world = new CBenchWorld(allRoads);
    }
    return *world;
}

void GameSearch(benchmark::State& state, bool allRoads)
{
    CBenchWorld& world = World(allRoads);
    // Set again in each run because runs with different arguments share the stack.
    world.Stack().SetMovePoints(static_cast<float>(state.range(0)));
    std::vector<SReachableTile> out;
    for (auto _ : state) {
        world.Stack().ComputeReachableTiles(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["destinations"] = static_cast<double>(out.size());
}

// The yardstick: Dijkstra with a binary heap from the start tile, bounded by
// the move points, over passable visible tiles.
void Yardstick(benchmark::State& state, bool allRoads)
{
    CBenchWorld& world = World(allRoads);
    const CGrid& grid = world.Grid();
    const CUnitCommander& stack = world.Stack();
    const float movePoints = static_cast<float>(state.range(0));
    // One cost per tile in row order: column 50, row 50 on 100 columns is entry 5050.
    std::vector<float> cost(static_cast<std::size_t>(grid.GetColumns()) * grid.GetRows());
    using SEntry = std::pair<float, CGridTile*>;
    std::vector<SEntry> storage;
    std::size_t settled = 0;
    for (auto _ : state) {
        // Costs of the last pass would make every step look no better than known, and the search
        // would end at the start tile.
        std::fill(cost.begin(), cost.end(), INFINITY);
        // The last pass moved this vector into its heap. Clearing gives the moved-from vector a
        // known, empty state again.
        storage.clear();
        std::priority_queue<SEntry, std::vector<SEntry>, std::greater<>> heap(std::greater<>{}, std::move(storage));
        CGridTile* start = stack.GetTile();
        cost[start->GetColumn() + start->GetRow() * grid.GetColumns()] = 0.0f;
        heap.push({0.0f, start});
        settled = 0;
        while (!heap.empty()) {
            const auto [c, tile] = heap.top();
            heap.pop();
            // Improved tiles are pushed again instead of being changed in the heap. If a tile was
            // pushed with 4 and then with 3, the 3 is settled first and the 4 is dropped here as
            // outdated. Tiles beyond the move points may be pushed too, but are never settled.
            if (c > cost[tile->GetColumn() + tile->GetRow() * grid.GetColumns()] || c > movePoints) {
                continue;
            }
            ++settled;
            ForEachTileInRing(grid, tile->GetColumn(), tile->GetRow(), 1, 1, [&](CGridTile* next) {
                const float step = next->GetMoveCost(stack.GetPrototype());
                if (step < 0.0f || next->GetVisibility(stack.GetOwner()) != CGridTile::Visible) {
                    return;
                }
                float& known = cost[next->GetColumn() + next->GetRow() * grid.GetColumns()];
                // Strictly less, so a second path of equal cost adds no heap entry.
                if (c + step < known) {
                    known = c + step;
                    heap.push({known, next});
                }
            });
        }
        benchmark::DoNotOptimize(cost.data());
    }
    state.counters["settled"] = static_cast<double>(settled);
}

// Both mixed families come before both road families, so in this order the world is swapped just
// once. The arguments are the move points.
BENCHMARK_CAPTURE(GameSearch, mixed, false)->Arg(1)->Arg(5)->Arg(10)->Arg(15)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Yardstick, mixed, false)->Arg(1)->Arg(5)->Arg(10)->Arg(15)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GameSearch, roads, true)->Arg(1)->Arg(5)->Arg(10)->Arg(15)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Yardstick, roads, true)->Arg(1)->Arg(5)->Arg(10)->Arg(15)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
