/*
 * Lists the tiles a stack can reach with a plain shortest-path search over an array. The tiles
 * around the start are gathered ring by ring and filtered, the start is put last, and each
 * affordable tile becomes a record whose path is traced back through its predecessors. A carried
 * stack with move points and no enterable neighbour tile goes through Landing instead. SameRecords
 * also compares the order of the lists, so the order of scanning, swapping and tie-breaking is
 * part of the result and can't be changed freely.
 */
#include "tests/game/units/LiteralReachableTiles.h"

#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"

#include <cmath>
#include <deque>
#include <limits>

namespace UnitTests {

using namespace Korvath::Game;

namespace {

// Only a visible enemy blocks a tile. One that is hidden doesn't, as refusing the tile would give
// it away; it shows up in the step flags instead.
bool Passable(const CUnitCommander& stack, const CGridTile* tile)
{
    return !tile->IsReserved() && tile->GetMoveCost(stack.GetPrototype()) >= 0.0f &&
           tile->GetVisibility(stack.GetOwner()) == CGridTile::Visible && !stack.HasVisibleEnemy(tile);
}

void Landing(const CUnitCommander& stack, const CGrid& grid, CGridTile* start, std::vector<SReachableTile>& out)
{
    std::vector<CGridTile*> candidates;
    const int unitType = stack.GetPrototype()->GetUnitType();
    // The limit of ten is tested between rings, so a ring is always taken whole: 4 tiles from ring
    // 2 and 8 from ring 3 give 12 candidates. The bound of columns plus rows ends the search on a
    // map with few fitting tiles.
    for (int r = 2; candidates.size() < 10 && r <= grid.GetColumns() + grid.GetRows(); ++r) {
        for (CGridTile* tile : grid.GetTilesInRing(start->GetColumn(), start->GetRow(), r, r)) {
            // Only terrain and city count here. A tile that is reserved or unseen still uses up
            // one of the ten places and is dropped below without a replacement.
            if (tile->GetTerrain()->GetCosts(unitType).movement >= 0.0f && tile->GetCityIndex() <= 0) {
                candidates.push_back(tile);
            }
        }
    }
    for (CGridTile* tile : candidates) {
        if (tile->IsReserved() || tile->GetMoveCost(stack.GetPrototype()) < 0.0f ||
            tile->GetVisibility(stack.GetOwner()) != CGridTile::Visible || stack.HasVisibleEnemy(tile) ||
            tile->GetCityIndex() > 0) {
            continue;
        }
        const CUnitCommander* occupant = tile->GetUnit();
        // A stack of the same owner rules the tile out unless the two can merge.
        if (occupant != nullptr && occupant->GetOwner() == stack.GetOwner() && !stack.CanMergeWith(*occupant)) {
            continue;
        }
        SReachableTile record;
        record.destination = tile;
        record.stopTile = tile;
        record.path = {tile};
        record.stepFlags = {!stack.HasHiddenEnemy(tile)};
        // Landing costs all the move points left, whatever the distance.
        record.moveCost = stack.GetMovePoints();
        record.landing = true;
        // The path has a single step, so a hidden enemy on the tile makes its only flag false and
        // the record is left out.
        if (record.stepFlags.front()) {
            out.push_back(record);
        }
    }
}

} // namespace

void LiteralReachableTiles(const CUnitCommander& stack, std::vector<SReachableTile>& out)
{
    out.clear();
    CGridTile* start = stack.GetMapTile();
    if (stack.GetContainerBlocked() > 0 || start == nullptr) {
        return;
    }
    const CGrid& grid = *stack.GetLevel()->GetGrid();
    const bool inContainer = stack.GetContainer() != nullptr;
    if (inContainer && stack.GetMovePoints() > 0.0f) {
        if (stack.GetCarrier()->GetContainerBlocked() > 0) {
            return;
        }
        bool sea = true;
        for (const CGridTile* tile : grid.GetTilesInRing(start->GetColumn(), start->GetRow(), 1, 1)) {
            // One neighbour that the stack's unit type can enter is enough to make this false and
            // send the stack through the normal search.
            sea = sea && tile->GetTerrain()->GetCosts(stack.GetPrototype()->GetUnitType()).movement < 0.0f;
        }
        if (sea) {
            Landing(stack, grid, start, out);
            return;
        }
    }
    // Wide enough while no step costs less than a quarter point: 2.5 points round up to 3 and give
    // 12 rings, while steps of 0.25 reach only 10.
    const int radius = 4 * static_cast<int>(std::ceil(stack.GetMovePoints()));
    std::vector<CGridTile*> list = grid.GetTilesInRing(start->GetColumn(), start->GetRow(), 1, radius);
    for (std::size_t i = 0; i < list.size();) {
        if (Passable(stack, list[i])) {
            ++i;
        } else {
            // The last entry fills the gap and i stays put, so that entry is tested next. This
            // reorders the list: A B C D without B becomes A D C.
            list[i] = list.back();
            list.pop_back();
        }
    }
    // Added after the filter, since the stack's own tile needn't pass it. Its index n - 1 marks
    // the start from here on.
    list.push_back(start);
    const std::size_t n = list.size();
    const float infinity = std::numeric_limits<float>::infinity();
    std::vector<float> cost(n, infinity);
    std::vector<int> fuel(n, -1);
    std::vector<int> predecessor(n, -1);
    std::vector<bool> visited(n, false);
    cost[n - 1] = 0.0f;
    fuel[n - 1] = 0;
    bool first = true;
    for (;;) {
        int u = -1;
        float best = infinity;
        for (std::size_t i = 0; i < n; ++i) {
            // The strict comparison takes the lowest index among equal costs and never picks a
            // tile that is still at infinity.
            if (!visited[i] && cost[i] < best) {
                best = cost[i];
                u = static_cast<int>(i);
            }
        }
        if (u < 0 || stack.GetMovePoints() < cost[u]) {
            break;
        }
        visited[u] = true;
        for (std::size_t v = 0; v < n; ++v) {
            if (visited[v] || !grid.AreNeighbors(list[u], list[v]) || !Passable(stack, list[v])) {
                continue;
            }
            const float next = cost[u] + list[v]->GetMoveCost(stack.GetPrototype());
            // An equally cheap route doesn't replace the one found first, which settles the path
            // that is recorded.
            if (next < cost[v]) {
                cost[v] = next;
                predecessor[v] = u;
                const int enter = list[v]->GetTerrain()->GetCosts(stack.GetPrototype()->GetUnitType()).fuelEnter;
                // Leaving a container makes the first tile free of fuel, though not of move
                // points. With an entry cost of 1, a tile two steps out needs 1 fuel instead of 2.
                fuel[v] = fuel[u] + (first && inContainer ? 0 : enter);
            }
        }
        first = false;
    }
    // The search spends fractions but a stop must fit the whole points: with 2.5 points a tile at
    // cost 2.25 is visited, yet gets no record.
    const float whole = std::trunc(stack.GetMovePoints());
    for (std::size_t k = 0; k + 1 < n; ++k) {
        // The cost test also drops tiles never reached, whose cost is infinity. A fuel value of -1
        // means the stack has no fuel limit.
        if (!(cost[k] <= whole) || (fuel[k] > stack.GetFuel() && stack.GetFuel() != -1) ||
            !stack.IsValidStop(list[k])) {
            continue;
        }
        SReachableTile record;
        record.destination = list[k];
        record.fuelCost = fuel[k];
        record.moveCost = cost[k];
        std::deque<CGridTile*> path;
        // Walks back to the start without adding it, so a path begins with the first tile entered.
        for (int at = static_cast<int>(k); at != static_cast<int>(n - 1); at = predecessor[at]) {
            path.push_front(list[at]);
        }
        record.path.assign(path.begin(), path.end());
        stack.FillStepFlags(record);
        out.push_back(record);
    }
}

// Costs are compared exactly, so both searches must add them up in the same order to match.
bool SameRecords(const std::vector<SReachableTile>& a, const std::vector<SReachableTile>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const SReachableTile& x = a[i];
        const SReachableTile& y = b[i];
        if (x.destination != y.destination || x.stopTile != y.stopTile || x.path != y.path ||
            x.fuelCost != y.fuelCost || x.moveCost != y.moveCost || x.landing != y.landing ||
            x.secondFlag != y.secondFlag || x.stepFlags != y.stepFlags) {
            return false;
        }
    }
    return true;
}

} // namespace UnitTests
