#include "game/units/movement/CReachableTileSearch.h"

#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/movement/HexRing.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

namespace Korvath::Game {

namespace {

constexpr int LandingCandidates = 10;
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr int Left = -1;        // a ring tile not in the candidate list
constexpr int ClassNotMet = -2; // a cost class no tile of this search had yet
constexpr int OwnCost = -3;     // tiles with a cost of their own (cost class 0)

// The candidate list is the ring in order, each tile left out replaced by
// the list's last entry. So a kept tile before the list's end keeps its
// ring place, and the kept tiles after it fill the gaps left before the
// end, the last one the first gap. The list itself is never built: a pass
// over the ring counts, and a place in the list is worked out only for the
// tiles the search reaches. That pass goes row by row only as far as the
// search needs: a tile with at least as many kept tiles before the pass's
// end as its ring place lies before the list's end, so it keeps its place
// whatever the rest of the ring holds.

struct SHeapEntry {
    float cost;
    int order; // place in the candidate list
    int index; // place in the ring; the start after the ring
};

// Min-heap order: the smallest cost, then the lowest candidate place, is
// exactly what a scan with a strict comparison picks.
bool HeapAfter(const SHeapEntry& a, const SHeapEntry& b)
{
    return a.cost > b.cost || (a.cost == b.cost && a.order > b.order);
}

// Move and fuel cost of entering a tile that can be entered.
struct SCostEntry {
    float moveCost;
    int fuelEnter;
};

// One row of the ring: its columns inside the grid and the ring place of
// its first tile.
struct SRingRow {
    int first;
    int last;
    int base;
};

// What the search knows of a reached ring tile; written when its cost
// drops, so never cleared.
struct SNode {
    int fuel;
    int predecessor;
    int column;
    int row;
    CGridTile* tile;   // set when settled
    bool hiddenOnPath; // a hidden enemy on the way; set when settled
};

struct SScratch {
    std::vector<SCostEntry> costs;
    // Cost class -> costs, or Left for ground the stack cannot enter, so the
    // ring pass needs no test of its own for it; reading the tables for
    // each tile is what the ring would pay for otherwise.
    std::vector<int> classEntry;
    std::vector<SRingRow> rows; // top row first, rows off the grid empty
    std::vector<int> entry;     // ring place -> costs, or Left; the start last
    std::vector<int> left;      // ring places left out, ascending; m_leftCount of them
    std::vector<int> backOrder; // ring place - list size -> list place
    std::vector<float> cost;    // by ring place, the start last
    std::vector<char> visited;
    std::vector<SNode> nodes;
    std::vector<SHeapEntry> heap;
    std::vector<std::uint64_t> output; // one bit per list place
    std::vector<int> outputIndex;      // list place -> ring place, where the bit is set
    std::vector<CGridTile*> tileList;  // a path backwards, or the landing candidates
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
        , m_owner(stack.GetOwner())
        , m_ownerId(m_owner != nullptr ? m_owner->GetId() : 0)
    {}

    void Run(CGridTile* start, bool leavingContainer);
    void RunLanding(CGridTile* start);
    // Drops the records of an earlier search that were not reused.
    void Finish() { m_out.resize(m_used); }

private:
    int CostEntry(const CGridTile& tile);
    int AddCost(const CGridTile& tile);
    int PassableEntry(const CGridTile& tile, int ownerId);
    int RingRadius() const;
    void PlanRing(int radius);
    bool RingScanned() const { return m_nextRow == static_cast<int>(m_s.rows.size()); }
    void ScanNextRow();
    void ScanPast(int index);
    void ScanRingRow(const SRingRow& ring, int offset);
    void ScanTiles(std::span<const CGridTile> tiles, int index);
    void PlaceBackTiles();
    int Order(int index);
    int RingIndex(int column, int row) const;
    void StartAt(CGridTile* start);
    void Settle(bool leavingContainer);
    void Visit(const SHeapEntry& top);
    void Relax(int from, int column, int row, bool freeFuel);
    void Emit();
    void EmitRecord(int index);
    // A record of m_out to overwrite, its lists keeping their storage.
    SReachableTile& NextRecord();

    const CUnitCommander& m_stack;
    const CGrid& m_grid;
    std::vector<SReachableTile>& m_out;
    SScratch& m_s;
    int m_unitType;
    const CPlayer* m_owner;
    int m_ownerId;
    std::size_t m_used = 0;
    int m_column = 0; // of the start
    int m_row = 0;
    int m_radius = 0;
    int m_ringSize = 0;  // the start's index
    int m_listSize = 0;  // kept ring tiles, once the ring is scanned
    int m_nextRow = 0;   // of the ring rows, the first not scanned
    int m_scanned = 0;   // ring places scanned
    int m_leftCount = 0; // of them left out
};

// The cost entry of a tile, Left where it cannot be entered.
int CSearch::CostEntry(const CGridTile& tile)
{
    int& entry = m_s.classEntry[static_cast<std::size_t>(tile.GetCostClass())];
    if (entry >= Left) {
        return entry;
    }
    if (entry == OwnCost) {
        return AddCost(tile);
    }
    entry = AddCost(tile);
    return entry;
}

int CSearch::AddCost(const CGridTile& tile)
{
    const float moveCost = tile.GetMoveCost(m_stack.GetPrototype());
    if (!(moveCost >= 0.0f)) {
        return Left;
    }
    const auto* terrain = tile.GetTerrain();
    m_s.costs.push_back({moveCost, terrain != nullptr ? terrain->GetCosts(m_unitType).fuelEnter : 0});
    return static_cast<int>(m_s.costs.size() - 1);
}

// The cost entry of a tile the search may enter, else Left. Most of the
// ring is only counted, never reached: the cheap checks go first.
int CSearch::PassableEntry(const CGridTile& tile, int ownerId)
{
    if (tile.IsReserved() || m_owner == nullptr || tile.GetVisibilityOfId(ownerId) != CGridTile::Visible ||
        (tile.GetUnit() != nullptr && m_stack.HasVisibleEnemy(&tile))) {
        return Left;
    }
    return CostEntry(tile);
}

// The ring's rows; no tile is looked at yet.
void CSearch::PlanRing(int radius)
{
    m_s.rows.clear();
    int count = 0;
    for (int offset = -radius; offset <= radius; ++offset) {
        const int row = m_row + offset;
        SRingRow ring{0, -1, count};
        if (row >= 0 && row < m_grid.GetRows()) {
            const SRingSpan span = RingRowSpan(m_column, m_row, radius, offset);
            ring.first = std::max(span.first, 0);
            ring.last = std::min(span.last, m_grid.GetColumns() - 1);
        }
        count += std::max(ring.last - ring.first + 1, 0) - (offset == 0 ? 1 : 0);
        m_s.rows.push_back(ring);
    }
    m_ringSize = count;
    // Room for the start too, which StartAt puts last.
    m_s.entry.resize(static_cast<std::size_t>(count) + 1);
    m_s.left.resize(static_cast<std::size_t>(count));
    m_nextRow = 0;
    m_scanned = 0;
    m_leftCount = 0;
}

// The last row scanned makes the list's size and its back places known.
void CSearch::ScanNextRow()
{
    ScanRingRow(m_s.rows[static_cast<std::size_t>(m_nextRow)], m_nextRow - m_radius);
    ++m_nextRow;
    if (!RingScanned()) {
        m_scanned = m_s.rows[static_cast<std::size_t>(m_nextRow)].base;
        return;
    }
    m_scanned = m_ringSize;
    m_listSize = m_ringSize - m_leftCount;
    PlaceBackTiles();
}

void CSearch::ScanPast(int index)
{
    while (m_scanned <= index) {
        ScanNextRow();
    }
}

void CSearch::ScanRingRow(const SRingRow& ring, int offset)
{
    if (ring.first > ring.last) {
        return;
    }
    const std::span<const CGridTile> tiles = m_grid.GetRowTiles(m_row + offset);
    const auto first = static_cast<std::size_t>(ring.first);
    if (offset != 0) {
        ScanTiles(tiles.subspan(first, static_cast<std::size_t>(ring.last - ring.first + 1)), ring.base);
        return;
    }
    // The start is no ring tile.
    const auto start = static_cast<std::size_t>(m_column);
    ScanTiles(tiles.subspan(first, start - first), ring.base);
    ScanTiles(tiles.subspan(start + 1, static_cast<std::size_t>(ring.last - m_column)),
              ring.base + m_column - ring.first);
}

// Tiles side by side from a ring place on. The bookkeeping takes no branch
// on the outcome (whether a tile is kept is as good as random) and keeps
// its counters in locals, which its stores cannot overwrite.
void CSearch::ScanTiles(std::span<const CGridTile> tiles, int index)
{
    const int ownerId = m_ownerId;
    int* const entries = m_s.entry.data();
    int* const left = m_s.left.data();
    int leftCount = m_leftCount;
    for (const CGridTile& tile : tiles) {
        const int entry = PassableEntry(tile, ownerId);
        entries[index] = entry;
        left[leftCount] = index;
        leftCount += entry == Left ? 1 : 0;
        ++index;
    }
    m_leftCount = leftCount;
}

void CSearch::PlaceBackTiles()
{
    m_s.backOrder.resize(static_cast<std::size_t>(m_ringSize - m_listSize));
    std::size_t gap = 0;
    for (int index = m_ringSize - 1; index >= m_listSize; --index) {
        if (m_s.entry[index] != Left) {
            m_s.backOrder[index - m_listSize] = m_s.left[gap++];
        }
    }
}

// Scans on until the tile's place is certain.
int CSearch::Order(int index)
{
    while (!RingScanned() && m_scanned - m_leftCount <= index) {
        ScanNextRow();
    }
    if (!RingScanned()) {
        return index;
    }
    return index < m_listSize ? index : m_s.backOrder[index - m_listSize];
}

// The ring place of a cell, the start's index for the start, -1 outside.
int CSearch::RingIndex(int column, int row) const
{
    const int offset = row - m_row + m_radius;
    if (offset < 0 || offset >= static_cast<int>(m_s.rows.size())) {
        return -1;
    }
    const SRingRow& ring = m_s.rows[offset];
    if (column < ring.first || column > ring.last) {
        return -1;
    }
    if (row != m_row) {
        return ring.base + column - ring.first;
    }
    if (column == m_column) {
        return m_ringSize;
    }
    return ring.base + column - ring.first - (column > m_column ? 1 : 0);
}

// Four rings per whole move point. Beyond the grid's size the ring holds
// every tile anyway; without move points it holds none.
int CSearch::RingRadius() const
{
    const float wanted = 4.0f * std::ceil(m_stack.GetMovePoints());
    const int limit = m_grid.GetColumns() + m_grid.GetRows();
    if (!(wanted >= 0.0f)) {
        return 0;
    }
    return wanted < static_cast<float>(limit) ? static_cast<int>(wanted) : limit;
}

void CSearch::Run(CGridTile* start, bool leavingContainer)
{
    m_s.costs.clear();
    m_s.classEntry.assign(static_cast<std::size_t>(m_grid.GetCostClassCount()), ClassNotMet);
    m_s.classEntry[0] = OwnCost;
    m_column = start->GetColumn();
    m_row = start->GetRow();
    m_radius = RingRadius();
    PlanRing(m_radius);
    StartAt(start);
    Settle(leavingContainer);
    Emit();
}

void CSearch::StartAt(CGridTile* start)
{
    const std::size_t count = static_cast<std::size_t>(m_ringSize) + 1;
    m_s.entry[static_cast<std::size_t>(m_ringSize)] = Left; // the start: visited before anything could enter it
    m_s.cost.assign(count, Infinity);
    m_s.visited.assign(count, 0);
    if (m_s.nodes.size() < count) {
        m_s.nodes.resize(count);
    }
    m_s.output.assign(static_cast<std::size_t>(m_ringSize) / 64 + 1, 0);
    if (m_s.outputIndex.size() < count) {
        m_s.outputIndex.resize(count);
    }
    m_s.cost[m_ringSize] = 0.0f;
    m_s.nodes[m_ringSize] = {0, -1, m_column, m_row, start, false};
    m_s.heap.clear();
    m_s.heap.push_back({0.0f, m_ringSize, m_ringSize}); // alone in the heap: its place is never compared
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
            continue; // stale
        }
        if (movePoints < top.cost) {
            break;
        }
        Visit(top);
        const bool freeFuel = first && leavingContainer;
        first = false;
        const SNode& node = m_s.nodes[top.index];
        ForEachNeighbourCell(node.column, node.row,
                             [&](int column, int row) { Relax(top.index, column, row, freeFuel); });
    }
}

// Marks the entry settled and, when it is a destination, its list place.
void CSearch::Visit(const SHeapEntry& top)
{
    m_s.visited[top.index] = 1;
    SNode& node = m_s.nodes[top.index];
    if (top.index == m_ringSize) {
        return;
    }
    node.tile = m_grid.GetTile(node.column, node.row);
    node.hiddenOnPath = m_s.nodes[node.predecessor].hiddenOnPath || m_stack.HasHiddenEnemy(node.tile);
    // Destinations use whole move points only; the search used all of them.
    const int fuel = m_stack.GetFuel();
    if (!(top.cost <= std::trunc(m_stack.GetMovePoints())) || (node.fuel > fuel && fuel != -1)) {
        return;
    }
    // A free tile without a city that the search may enter is a valid stop.
    const bool validStop =
        (node.tile->GetUnit() == nullptr && node.tile->GetCityIndex() <= 0) || m_stack.IsValidStop(node.tile);
    if (validStop) {
        m_s.output[static_cast<std::size_t>(top.order) / 64] |= std::uint64_t{1} << (top.order % 64);
        m_s.outputIndex[top.order] = top.index;
    }
}

void CSearch::Relax(int from, int column, int row, bool freeFuel)
{
    const int v = RingIndex(column, row);
    if (v < 0 || v == m_ringSize || m_s.visited[v]) {
        return;
    }
    ScanPast(v);
    if (m_s.entry[v] == Left) {
        return;
    }
    // A copy: scanning on may grow the costs.
    const SCostEntry entry = m_s.costs[m_s.entry[v]];
    const float cost = m_s.cost[from] + entry.moveCost;
    if (cost < m_s.cost[v]) {
        m_s.cost[v] = cost;
        m_s.nodes[v] = {m_s.nodes[from].fuel + (freeFuel ? 0 : entry.fuelEnter), from, column, row, nullptr, false};
        const int order = Order(v);
        m_s.heap.push_back({cost, order, v});
        std::push_heap(m_s.heap.begin(), m_s.heap.end(), HeapAfter);
    }
}

void CSearch::Emit()
{
    for (std::size_t word = 0; word < m_s.output.size(); ++word) {
        for (std::uint64_t bits = m_s.output[word]; bits != 0; bits &= bits - 1) {
            const std::size_t order = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
            EmitRecord(m_s.outputIndex[order]);
        }
    }
}

void CSearch::EmitRecord(int index)
{
    const SNode& node = m_s.nodes[index];
    SReachableTile& record = NextRecord();
    record.destination = node.tile;
    record.fuelCost = node.fuel;
    record.moveCost = m_s.cost[index];
    m_s.tileList.clear();
    for (int at = index; at != m_ringSize; at = m_s.nodes[at].predecessor) {
        m_s.tileList.push_back(m_s.nodes[at].tile);
    }
    record.path.assign(m_s.tileList.rbegin(), m_s.tileList.rend());
    if (node.hiddenOnPath) {
        m_stack.FillStepFlags(record);
        return;
    }
    // Nothing hidden on the way: every step may be taken.
    record.stepFlags.assign(record.path.size(), true);
    record.stopTile = node.tile;
}

SReachableTile& CSearch::NextRecord()
{
    if (m_used == m_out.size()) {
        m_out.emplace_back();
    }
    SReachableTile& record = m_out[m_used++];
    record.destination = nullptr;
    record.stopTile = nullptr;
    record.path.clear();
    record.fuelCost = 0;
    record.moveCost = 0.0f;
    record.landing = false;
    record.secondFlag = false;
    record.stepFlags.clear();
    return record;
}

void CSearch::RunLanding(CGridTile* start)
{
    std::vector<CGridTile*>& candidates = m_s.tileList;
    candidates.clear();
    // Ends once the rings have left the grid, even with too few tiles found.
    const int limit = m_grid.GetColumns() + m_grid.GetRows();
    for (int r = 2; static_cast<int>(candidates.size()) < LandingCandidates && r <= limit; ++r) {
        ForEachTileInRing(m_grid, start->GetColumn(), start->GetRow(), r, r, [&](CGridTile* tile) {
            if (tile->GetTerrain() != nullptr && tile->GetTerrain()->GetCosts(m_unitType).movement >= 0.0f &&
                tile->GetCityIndex() <= 0) {
                candidates.push_back(tile);
            }
        });
    }
    for (CGridTile* tile : candidates) {
        if (tile->IsReserved() || tile->GetMoveCost(m_stack.GetPrototype()) < 0.0f ||
            tile->GetVisibility(m_stack.GetOwner()) != CGridTile::Visible || m_stack.HasVisibleEnemy(tile) ||
            tile->GetCityIndex() > 0) {
            continue;
        }
        const CUnitCommander* occupant = tile->GetUnit();
        if (occupant != nullptr && occupant->GetOwner() == m_stack.GetOwner() && !m_stack.CanMergeWith(*occupant)) {
            continue;
        }
        if (m_stack.HasHiddenEnemy(tile)) {
            continue; // its only step would be refused
        }
        SReachableTile& record = NextRecord();
        record.destination = tile;
        record.stopTile = tile;
        record.path.assign(1, tile);
        record.stepFlags.assign(1, true);
        record.moveCost = m_stack.GetMovePoints();
        record.landing = true;
    }
}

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
    CGridTile* start = stack.GetMapTile();
    const CLevel* level = stack.GetLevel();
    if (stack.GetContainerBlocked() > 0 || start == nullptr || level == nullptr || level->GetGrid() == nullptr) {
        out.clear();
        return;
    }
    const CGrid& grid = *level->GetGrid();
    CSearch search(stack, grid, out);
    const bool inContainer = stack.GetContainer() != nullptr;
    const CUnitCommander* carrier = inContainer ? stack.GetContainer()->GetCarrier() : nullptr;
    if (inContainer && stack.GetMovePoints() > 0.0f && carrier != nullptr && carrier->GetContainerBlocked() > 0) {
        out.clear();
        return;
    }
    if (inContainer && stack.GetMovePoints() > 0.0f && AtSea(stack, grid, start)) {
        search.RunLanding(start);
    } else {
        search.Run(start, inContainer);
    }
    search.Finish();
}

} // namespace Korvath::Game
