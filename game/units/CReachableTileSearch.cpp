/*
 * Finds the tiles a stack can reach and the path to each. The normal search collects the enterable
 * tiles around the start, settles them cheapest first with a heap, and records those that fit the
 * move points, the fuel and the stop rules. A stack inside a carrier whose neighbouring tiles are
 * all closed to its unit type gets landing tiles further out instead, without a path search. The
 * working arrays are shared by all searches of a thread, so a search must not start another one
 * before it ends.
 */
#include "game/units/CReachableTileSearch.h"

#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/HexRing.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CLevel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Korvath::Game {

namespace {

constexpr int Visible = 2;
// A threshold for stopping, not a cap: whole rings are taken, so more tiles than this can be
// collected.
constexpr int LandingCandidates = 10;
constexpr float Infinity = std::numeric_limits<float>::infinity();

// The cost is the one at the time of the push. A cheaper way found later pushes a second entry,
// and the old one is recognised by its outdated cost.
struct SHeapEntry {
    float cost;
    int index;
};

// Min-heap order: the smallest cost, then the lowest candidate index, is
// exactly what a scan with a strict comparison picks.
bool HeapAfter(const SHeapEntry& a, const SHeapEntry& b)
{
    // The standard heap functions bring the largest element to the top, so the order is reversed:
    // true means that a comes out after b.
    return a.cost > b.cost || (a.cost == b.cost && a.index > b.index);
}

// Move and fuel costs by (terrain, road) for plain tiles: the same for every
// such tile, and reading them through the tables is what the ring pays for.
struct SCostEntry {
    const Prototypes::CPrototypeTerrain* terrain;
    int roadId;
    float moveCost;
    int fuelEnter;
};

// The vectors from candidates to visited share one index per candidate, though cost and the ones
// after it are sized only once the candidates are final. indexOfTile holds -1 everywhere between
// searches.
struct SScratch {
    std::vector<SCostEntry> costs;
    std::vector<char> keep;
    std::vector<CGridTile*> candidates;
    std::vector<float> moveCost;   // of entering the candidate
    std::vector<int> fuelEnter;
    std::vector<float> cost;
    std::vector<int> fuel;
    std::vector<int> predecessor;
    std::vector<char> visited;
    std::vector<SHeapEntry> heap;
    std::vector<int> indexOfTile;  // column + row * columns -> candidate, -1
    std::vector<CGridTile*> reversed;
};

// Fast, and safe for the opponent's worker: each thread its own buffers.
thread_local SScratch t_scratch;

class CSearch {
public:
    CSearch(const CUnitCommander& stack, const CGrid& grid, std::vector<SReachableTile>& out)
        : m_stack(stack)
        , m_grid(grid)
        , m_out(out)
        , m_s(t_scratch)
        , m_unitType(stack.GetPrototype()->GetUnitType())
    {
    }

    void Run(CGridTile* start, bool leavingContainer);
    void RunLanding(CGridTile* start);

private:
    bool Passable(const CGridTile* tile, float moveCost) const
    {
        return !tile->IsReserved() && moveCost >= 0.0f && tile->GetVisibility(m_stack.GetOwner()) == Visible &&
               !m_stack.HasVisibleEnemy(tile);
    }
    // The tile's move cost and fuel to enter.
    void Costs(const CGridTile* tile, float& moveCost, int& fuelEnter);
    int Key(const CGridTile* tile) const { return tile->GetColumn() + tile->GetRow() * m_grid.GetColumns(); }
    void BuildCandidates(CGridTile* start, int radius);
    void Settle(bool leavingContainer);
    void Relax(int from, CGridTile* tile, bool freeFuel);
    void Emit();
    void ClearIndex();

    const CUnitCommander& m_stack;
    const CGrid& m_grid;
    std::vector<SReachableTile>& m_out;
    SScratch& m_s;
    int m_unitType;
};

void CSearch::Costs(const CGridTile* tile, float& moveCost, int& fuelEnter)
{
    const auto* terrain = tile->GetTerrain();
    // Cities and bridges change the cost of their own tile only.
    const bool plain = tile->GetCityIndex() == 0 && tile->GetBridge() == nullptr;
    if (plain) {
        for (const SCostEntry& entry : m_s.costs) {
            if (entry.terrain == terrain && entry.roadId == tile->GetRoadId()) {
                moveCost = entry.moveCost;
                fuelEnter = entry.fuelEnter;
                return;
            }
        }
    }
    moveCost = tile->GetMoveCost(m_stack.GetPrototype());
    fuelEnter = terrain != nullptr ? terrain->GetCosts(m_unitType).fuelEnter : 0;
    if (plain) {
        // The stored costs hold for one prototype only, which is why Run empties the table before
        // each search.
        m_s.costs.push_back({terrain, tile->GetRoadId(), moveCost, fuelEnter});
    }
}

void CSearch::BuildCandidates(CGridTile* start, int radius)
{
    auto& candidates = m_s.candidates;
    candidates.clear();
    m_s.moveCost.clear();
    m_s.fuelEnter.clear();
    m_s.keep.clear();
    ForEachTileInRing(m_grid, start->GetColumn(), start->GetRow(), 1, radius, [&](CGridTile* tile) {
        float moveCost = 0.0f;
        int fuelEnter = 0;
        Costs(tile, moveCost, fuelEnter);
        candidates.push_back(tile);
        m_s.moveCost.push_back(moveCost);
        m_s.fuelEnter.push_back(fuelEnter);
        m_s.keep.push_back(Passable(tile, moveCost) ? 1 : 0);
    });
    // In place, the last entry filling the gap, as the scan's ties expect.
    std::size_t i = 0;
    while (i < candidates.size()) {
        if (m_s.keep[i]) {
            ++i;
            continue;
        }
        // The entry moved in has not been tested yet, so i stays where it is. With tiles 0 to 3
        // and tile 1 rejected, tile 3 moves to index 1, is tested next, and the order becomes 0,
        // 3, 2. All four vectors must change together or the costs belong to the wrong tiles.
        candidates[i] = candidates.back();
        m_s.moveCost[i] = m_s.moveCost.back();
        m_s.fuelEnter[i] = m_s.fuelEnter.back();
        m_s.keep[i] = m_s.keep.back();
        candidates.pop_back();
        m_s.moveCost.pop_back();
        m_s.fuelEnter.pop_back();
        m_s.keep.pop_back();
    }
    // Added after the filter, so the start need not be passable itself. It has to be the last
    // entry, as Run and Emit find it by that position.
    candidates.push_back(start);
    m_s.moveCost.push_back(0.0f);
    m_s.fuelEnter.push_back(0);
}

void CSearch::Run(CGridTile* start, bool leavingContainer)
{
    m_s.costs.clear();
    const float movePoints = m_stack.GetMovePoints();
    // 2.5 move points round up to 3 and give 12 rings. A tile beyond them is not found, however
    // cheap the way there.
    const int radius = 4 * static_cast<int>(std::ceil(movePoints));
    BuildCandidates(start, radius);

    const std::size_t count = m_s.candidates.size();
    m_s.cost.assign(count, Infinity);
    m_s.fuel.assign(count, -1);
    m_s.predecessor.assign(count, -1);
    m_s.visited.assign(count, 0);
    const std::size_t cells = static_cast<std::size_t>(m_grid.GetColumns()) * m_grid.GetRows();
    // Resized only when the grid has more cells than before. Otherwise the entries can be reused,
    // because ClearIndex put them back to -1.
    if (m_s.indexOfTile.size() < cells) {
        m_s.indexOfTile.assign(cells, -1);
    }
    for (std::size_t i = 0; i < count; ++i) {
        m_s.indexOfTile[Key(m_s.candidates[i])] = static_cast<int>(i);
    }
    const int startIndex = static_cast<int>(count - 1);
    m_s.cost[startIndex] = 0.0f;
    m_s.fuel[startIndex] = 0;
    m_s.heap.clear();
    m_s.heap.push_back({0.0f, startIndex});

    Settle(leavingContainer);
    Emit();
    ClearIndex();
}

void CSearch::Settle(bool leavingContainer)
{
    const float movePoints = m_stack.GetMovePoints();
    bool first = true;
    auto& heap = m_s.heap;
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), HeapAfter);
        const SHeapEntry top = heap.back();
        heap.pop_back();
        if (m_s.visited[top.index] || top.cost != m_s.cost[top.index]) {
            continue;  // stale
        }
        if (movePoints < top.cost) {
            // The heap yields the lowest cost first, so everything still in it is out of reach as
            // well.
            break;
        }
        m_s.visited[top.index] = 1;
        // The first entry settled is the start, the only one that Run pushes. Steps from there out
        // of a carrier cost move points but no fuel.
        const bool freeFuel = first && leavingContainer;
        first = false;
        const CGridTile* tile = m_s.candidates[top.index];
        ForEachTileInRing(m_grid, tile->GetColumn(), tile->GetRow(), 1, 1,
                          [&](CGridTile* near) { Relax(top.index, near, freeFuel); });
    }
}

void CSearch::Relax(int from, CGridTile* tile, bool freeFuel)
{
    const int v = m_s.indexOfTile[Key(tile)];
    if (v < 0 || m_s.visited[v] || m_s.candidates[v] != tile) {
        return;
    }
    const float cost = m_s.cost[from] + m_s.moveCost[v];
    // Strictly cheaper, so of two equal ways the first one found stays. Fuel is only summed along
    // the way that is cheapest in move points: Emit judges the tile by that sum, even if a
    // costlier way would burn less.
    if (cost < m_s.cost[v]) {
        m_s.cost[v] = cost;
        m_s.predecessor[v] = from;
        m_s.fuel[v] = m_s.fuel[from] + (freeFuel ? 0 : m_s.fuelEnter[v]);
        m_s.heap.push_back({cost, v});
        std::push_heap(m_s.heap.begin(), m_s.heap.end(), HeapAfter);
    }
}

void CSearch::Emit()
{
    // Destinations use whole move points only; the search used all of them.
    const float wholePoints = std::trunc(m_stack.GetMovePoints());
    const int fuel = m_stack.GetFuel();
    const std::size_t count = m_s.candidates.size() - 1;
    for (std::size_t k = 0; k < count; ++k) {
        CGridTile* tile = m_s.candidates[k];
        // With 2.5 move points a tile at cost 2.25 was settled but is no destination. The negated
        // comparison also drops tiles that were never reached, whose cost is infinite. A fuel of
        // -1 is unlimited.
        if (!(m_s.cost[k] <= wholePoints) || (m_s.fuel[k] > fuel && fuel != -1) || !m_stack.IsValidStop(tile)) {
            continue;
        }
        SReachableTile& record = m_out.emplace_back();
        record.destination = tile;
        record.fuelCost = m_s.fuel[k];
        record.moveCost = m_s.cost[k];
        m_s.reversed.clear();
        // Walks from the destination back and stops before the start. Reversed, the path begins
        // with the first step and ends with the destination.
        for (int at = static_cast<int>(k); at >= 0 && at != static_cast<int>(count); at = m_s.predecessor[at]) {
            m_s.reversed.push_back(m_s.candidates[at]);
        }
        record.path.assign(m_s.reversed.rbegin(), m_s.reversed.rend());
        m_stack.FillStepFlags(record);
    }
}

void CSearch::ClearIndex()
{
    // Resets only the entries this search has set, not the whole grid. It must run before the
    // candidates change, or old indices would leak into the next search.
    for (const CGridTile* tile : m_s.candidates) {
        m_s.indexOfTile[Key(tile)] = -1;
    }
}

void CSearch::RunLanding(CGridTile* start)
{
    auto& candidates = m_s.candidates;
    candidates.clear();
    // Ends once the rings have left the grid, even with too few tiles found.
    const int limit = m_grid.GetColumns() + m_grid.GetRows();
    // Starts at ring 2 because AtSea has found ring 1 closed to the unit type. If rings 2 and 3
    // give 8 tiles, ring 4 is still taken in full.
    for (int r = 2; static_cast<int>(candidates.size()) < LandingCandidates && r <= limit; ++r) {
        ForEachTileInRing(m_grid, start->GetColumn(), start->GetRow(), r, r, [&](CGridTile* tile) {
            if (tile->GetTerrain() != nullptr && tile->GetTerrain()->GetCosts(m_unitType).movement >= 0.0f &&
                tile->GetCityIndex() <= 0) {
                candidates.push_back(tile);
            }
        });
    }
    // These checks come after the counting and no further rings are tried, so there can be fewer
    // than ten records, or none.
    for (CGridTile* tile : candidates) {
        if (tile->IsReserved() || tile->GetMoveCost(m_stack.GetPrototype()) < 0.0f ||
            tile->GetVisibility(m_stack.GetOwner()) != Visible || m_stack.HasVisibleEnemy(tile) ||
            tile->GetCityIndex() > 0) {
            continue;
        }
        const CUnitCommander* occupant = tile->GetUnit();
        if (occupant != nullptr && occupant->GetOwner() == m_stack.GetOwner() && !m_stack.CanMergeWith(*occupant)) {
            continue;
        }
        if (m_stack.HasHiddenEnemy(tile)) {
            continue;  // its only step would be refused
        }
        SReachableTile& record = m_out.emplace_back();
        record.destination = tile;
        record.stopTile = tile;
        record.path.assign(1, tile);
        record.stepFlags.assign(1, true);
        // A landing uses up all move points, whatever the distance, and its path is the landing
        // tile alone.
        record.moveCost = m_stack.GetMovePoints();
        record.landing = true;
    }
}

// One neighbour that the unit type can enter, or one without terrain, is enough for a no. Only the
// terrain's own cost is read, so roads, bridges and cities do not count.
bool AtSea(const CUnitCommander& stack, const CGrid& grid, const CGridTile* start)
{
    bool sea = true;
    const int unitType = stack.GetPrototype()->GetUnitType();
    ForEachTileInRing(grid, start->GetColumn(), start->GetRow(), 1, 1, [&](const CGridTile* tile) {
        if (tile->GetTerrain() == nullptr || tile->GetTerrain()->GetCosts(unitType).movement >= 0.0f) {
            sea = false;
        }
    });
    return sea;
}

} // namespace

void CReachableTileSearch::Run(const CUnitCommander& stack, std::vector<SReachableTile>& out)
{
    // Cleared first, so the early returns below leave an empty result and not the caller's old
    // one.
    out.clear();
    CGridTile* start = stack.GetMapTile();
    const CLevel* level = stack.GetLevel();
    if (stack.GetContainerBlocked() > 0 || start == nullptr || level == nullptr || level->GetGrid() == nullptr) {
        return;
    }
    const CGrid& grid = *level->GetGrid();
    CSearch search(stack, grid, out);
    const bool inContainer = stack.GetContainer() != nullptr;
    if (inContainer && stack.GetMovePoints() > 0.0f) {
        const CUnitCommander* carrier = stack.GetContainer()->GetCarrier();
        if (carrier != nullptr && carrier->GetContainerBlocked() > 0) {
            return;
        }
        if (AtSea(stack, grid, start)) {
            search.RunLanding(start);
            return;
        }
    }
    // Also serves a stack in a carrier that has enterable ground beside it.
    search.Run(start, inContainer);
}

} // namespace Korvath::Game
