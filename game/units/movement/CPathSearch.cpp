/*
 * Finds a way to one tile by taking tiles in order of cost plus weighted distance, then keeps the
 * longest leading part the stack can pay for and stop on this turn. Run checks its inputs, lets
 * Explore build a tree of nodes linked by parent index, and has Walk follow it back from the
 * target. Reset must follow each search, found or not, because the buffers outlive it and the next
 * search expects clean tile states.
 */
#include "game/units/movement/CPathSearch.h"

#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/units/movement/HexRing.h"
#include "game/units/movement/SReachableTile.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Korvath::Game {

namespace {

constexpr int Visible = 2;
constexpr float HeuristicWeight = 0.25f;

struct SNode {
    CGridTile* tile;
    // An index into nodes, -1 for the start. A pointer would dangle when the list grows.
    int parent;
    float f;
    float g;
};

struct SOpenEntry {
    float f;
    std::uint32_t order; // insertion order: equal f leaves first in, first out
    int node;
};

// The standard heap functions keep the greatest entry in front, so the comparison is turned round
// to bring the smallest f there.
bool OpenAfter(const SOpenEntry& a, const SOpenEntry& b)
{
    return a.f > b.f || (a.f == b.f && a.order > b.order);
}

enum : char {
    StateNone = 0,
    StateOpen = 1,
    StateClosed = 2
};

struct SScratch {
    std::vector<SNode> nodes;
    std::vector<SOpenEntry> open;
    std::vector<char> state;   // by tile key
    std::vector<int> openNode; // by tile key: the open node of the tile
    std::vector<int> touched;  // tile keys to reset
    std::vector<CGridTile*> path;
};

// Keeps its storage between searches, so later ones on the same thread seldom need to allocate.
thread_local SScratch t_scratch;

class CSearch {
public:
    CSearch(const CUnitCommander& stack, const CGrid& grid)
        : m_stack(stack)
        , m_grid(grid)
        , m_s(t_scratch)
    {}

    // The target node, or -1.
    int Explore(CGridTile* start, CGridTile* target);
    bool Walk(int targetNode, SReachableTile& out);
    void Reset();

private:
    // Column 3 of row 2 on a grid 10 columns wide has key 23.
    int Key(const CGridTile* tile) const { return tile->GetColumn() + tile->GetRow() * m_grid.GetColumns(); }
    void Touch(int key);
    void Expand(int current, const CGridTile* target);

    const CUnitCommander& m_stack;
    const CGrid& m_grid;
    SScratch& m_s;
    std::uint32_t m_order = 0;
};

// Has to be called before the state is changed: it records a key only while the state is still
// StateNone, which also keeps each key in the list once.
void CSearch::Touch(int key)
{
    if (m_s.state[key] == StateNone) {
        m_s.touched.push_back(key);
    }
}

int CSearch::Explore(CGridTile* start, CGridTile* target)
{
    const std::size_t cells = static_cast<std::size_t>(m_grid.GetColumns()) * m_grid.GetRows();
    // The buffers only grow. A smaller grid uses their front part and relies on Reset having left
    // it clean.
    if (m_s.state.size() < cells) {
        m_s.state.assign(cells, StateNone);
        m_s.openNode.assign(cells, -1);
    }
    m_s.nodes.clear();
    m_s.open.clear();
    m_s.nodes.push_back({start, -1, 0.0f, 0.0f});
    Touch(Key(start));
    m_s.state[Key(start)] = StateOpen;
    m_s.openNode[Key(start)] = 0;
    m_s.open.push_back({0.0f, m_order++, 0});
    while (!m_s.open.empty()) {
        std::pop_heap(m_s.open.begin(), m_s.open.end(), OpenAfter);
        const SOpenEntry entry = m_s.open.back();
        m_s.open.pop_back();
        const SNode& node = m_s.nodes[entry.node];
        const int key = Key(node.tile);
        if (m_s.state[key] != StateOpen || m_s.openNode[key] != entry.node) {
            continue; // replaced by a cheaper node of the same tile
        }
        // Tested when the target leaves the heap, not when it is first seen, so a cheaper way
        // found in between can still replace the first.
        if (node.tile == target) {
            return entry.node;
        }
        m_s.state[key] = StateClosed;
        // Expand adds nodes and may move the list, so the reference node must not be used after
        // this call.
        Expand(entry.node, target);
    }
    return -1;
}

void CSearch::Expand(int current, const CGridTile* target)
{
    const CGridTile* from = m_s.nodes[current].tile;
    // Copied out for the same reason: the lambda below adds nodes while it still needs this cost.
    const float g0 = m_s.nodes[current].g;
    ForEachTileInRing(m_grid, from->GetColumn(), from->GetRow(), 1, 1, [&](CGridTile* tile) {
        const float moveCost = tile->GetMoveCost(m_stack.GetPrototype());
        // Visibility to the owner is not tested here, so a way may lead through unseen tiles; Walk
        // later cuts it before the first of them.
        if (tile->IsReserved() || moveCost < 0.0f || m_stack.HasVisibleEnemy(tile)) {
            return;
        }
        const int key = Key(tile);
        if (m_s.state[key] == StateClosed) {
            return;
        }
        const float g = g0 + moveCost;
        // The comparison is strict, so of two ways with equal cost the earlier one stays.
        if (m_s.state[key] == StateOpen && !(g < m_s.nodes[m_s.openNode[key]].g)) {
            return;
        }
        const float dc = static_cast<float>(target->GetColumn() - tile->GetColumn());
        const float dr = static_cast<float>(target->GetRow() - tile->GetRow());
        // The distance is in columns and rows. With g 2 and a target 3 columns and 4 rows away, f
        // is 2 + 0.25 * 5 = 3.25.
        const float f = g + HeuristicWeight * std::sqrt(dc * dc + dr * dr);
        Touch(key);
        m_s.state[key] = StateOpen;
        // The size before the push is the index the new node will get.
        m_s.openNode[key] = static_cast<int>(m_s.nodes.size());
        m_s.nodes.push_back({tile, current, f, g});
        m_s.open.push_back({f, m_order++, m_s.openNode[key]});
        std::push_heap(m_s.open.begin(), m_s.open.end(), OpenAfter);
    });
}

bool CSearch::Walk(int targetNode, SReachableTile& out)
{
    auto& path = m_s.path;
    path.clear();
    // Stops at the node without a parent, which leaves the start out. When the target is the
    // start, the path is empty and Walk returns false.
    for (int at = targetNode; at >= 0 && m_s.nodes[at].parent >= 0; at = m_s.nodes[at].parent) {
        path.push_back(m_s.nodes[at].tile);
    }
    std::reverse(path.begin(), path.end());

    const int unitType = m_stack.GetPrototype()->GetUnitType();
    float c = 0.0f;
    int fc = 0;
    int best = -1;
    float bestCost = 0.0f;
    int bestFuel = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const CGridTile* tile = path[i];
        const float moveCost = tile->GetMoveCost(m_stack.GetPrototype());
        c += moveCost;
        // With 3 move points and costs of 1, 1 and 2 the sums are 1, 2 and 4, so the walk ends
        // before the third tile.
        if (m_stack.GetMovePoints() < c) {
            break;
        }
        if (m_stack.UsesFuel()) {
            fc += tile->GetTerrain() != nullptr ? tile->GetTerrain()->GetCosts(unitType).fuelEnter : 0;
            if (m_stack.GetFuel() < fc) {
                break;
            }
        }
        if (tile->IsReserved() || moveCost < 0.0f || tile->GetVisibility(m_stack.GetOwner()) != Visible ||
            m_stack.HasVisibleEnemy(tile)) {
            break;
        }
        // A tile the stack may cross but not stop on does not end the walk. The last valid stop is
        // kept with its own costs, so what was added beyond it is not counted.
        if (m_stack.IsValidStop(tile)) {
            best = static_cast<int>(i);
            bestCost = c;
            bestFuel = fc;
        }
    }
    if (best < 0) {
        return false;
    }
    // Nothing is written to out before this point, which leaves it untouched when no stop was
    // found.
    out.path.assign(path.begin(), path.begin() + best + 1);
    out.fuelCost = bestFuel;
    out.moveCost = bestCost;
    out.landing = false;
    out.secondFlag = false;
    out.destination = out.path.back();
    // The path must be in place first, as the step flags run parallel to it.
    m_stack.FillStepFlags(out);
    return true;
}

// Clears just the tiles this search touched, so a short search on a large map stays cheap.
void CSearch::Reset()
{
    for (const int key : m_s.touched) {
        m_s.state[key] = StateNone;
        m_s.openNode[key] = -1;
    }
    m_s.touched.clear();
}

} // namespace

bool CPathSearch::Run(const CUnitCommander& stack, CGridTile* target, SReachableTile& out)
{
    CGridTile* start = stack.GetMapTile();
    const CLevel* level = stack.GetLevel();
    if (start == nullptr || target == nullptr || level == nullptr || level->GetGrid() == nullptr) {
        return false;
    }
    CSearch search(stack, *level->GetGrid());
    const int found = search.Explore(start, target);
    const bool written = found >= 0 && search.Walk(found, out);
    search.Reset();
    return written;
}

} // namespace Korvath::Game
