// Work that needs more than one stack's view: capturers to enemy places,
// merging weak stacks, defending cities and threatened stacks, and a city
// or enemy target for every stack still free.
#include "game/ai/CQSAIPlayer.h"

#include "engine/os/Random.h"
#include "engine/rendering/math/CVector3.h"
#include "game/ai/AIWorld.h"
#include "game/ai/CTileEvaluator.h"
#include "game/missions/CCity.h"
#include "game/prototypes/CPrototypeCity.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"

#include <algorithm>
#include <cmath>

namespace Korvath::Game {

namespace {

// Deals out work to the player's stacks in a chain of phases: capturers, merging, city defence,
// protection of own stacks, then targets for whatever is left. Merging, defence and protection
// take the stacks they use out of m_freeStacks, so a later phase sees only the rest. Merging
// queues its moves at once; the other results are entries in m_assignments (target id and radius)
// or m_cityTargets (tile and radius), which are turned into moves afterwards. Some phases handle
// one stack per call and keep their place in a cursor or index, others finish in a single call.
const AI::STileCell* CellOf(const AI::CTileEvaluator& evaluator, const CGridTile* tile)
{
    return tile != nullptr ? evaluator.GetCell(tile->GetColumn(), tile->GetRow()) : nullptr;
}

// Does nothing when the stack is not in the list. MergeWeakStacks needs that, since a stack that
// receives another need not be free itself.
void EraseFirst(std::vector<CUnitCommander*>& list, const CUnitCommander* stack)
{
    const auto found = std::find(list.begin(), list.end(), stack);
    if (found != list.end()) {
        list.erase(found);
    }
}

} // namespace

// Picks the candidate with the highest attack value times member count: three members at 0.5 give
// 1.5 and beat one member at 1.2. A tie goes to the earlier candidate. A product of 0 never wins,
// so the result is null when no candidate within the distance limit scores above 0.
CUnitCommander* CQSAIPlayer::FindBestAttacker(CUnitCommander* target, const std::vector<CUnitCommander*>& candidates,
                                              float maxRounds) const
{
    const CGridTile* targetTile = target->GetMapTile();
    float bestValue = 0.0f;
    CUnitCommander* result = nullptr;
    for (CUnitCommander* candidate : candidates) {
        // A stack in a hemmed-in container has no tile to measure from.
        const CGridTile* tile = candidate->GetMapTile();
        if (candidate->IsRemoved() || tile == nullptr || targetTile == nullptr) {
            continue;
        }
        const float value = m_evaluator->GetAttackValue(candidate->GetPrototype(), target->GetPrototype()) *
                            static_cast<float>(candidate->GetMembers().size());
        // The limit is distance divided by the prototype's range: with maxRounds 3 and range 2, up
        // to 6 tiles pass. A range of 0 gives infinity or NaN, and both fail the comparison.
        if (value > bestValue &&
            maxRounds >= TileDistance(*tile, *targetTile) / candidate->GetPrototype()->GetRange()) {
            bestValue = value;
            result = candidate;
        }
    }
    return result;
}

// Handles one capturer per call. It either gets an enemy place to go to or falls back to
// HandleUnit, which may put it on the free list for the later phases.
void CQSAIPlayer::AssignCapturers()
{
    if (m_capturerCursor == m_capturers.end()) {
        m_freeStackIndex = 0;
        m_phase = MergingStacks;
        return;
    }
    CUnitCommander* stack = m_capturerCursor->second;
    ++m_capturerCursor;
    // An instant move may have merged it away since the map was built.
    if (stack->IsRemoved() || m_assignments.count(stack->GetId()) != 0) {
        return;
    }
    const std::size_t enemyPlaces = m_enemyBuyingPlaces.size();
    const std::size_t ownPlaces = m_ownBuyingPlaces.size();
    // True below 1.5 own buying places per enemy one: 4 against 3 is 1.33 and counts, 3 against 2
    // is exactly 1.5 and does not. Testing enemyPlaces first avoids a division by zero.
    const bool fewerPlaces = enemyPlaces > 0 && static_cast<float>(ownPlaces) / static_cast<float>(enemyPlaces) < 1.5f;
    // With enough own places, a remainder of 30 or more means ordinary handling; only 0 to 29 goes
    // on to look for a target.
    if (!fewerPlaces && Os::Rand() % 100 >= 30) {
        HandleUnit(stack);
        return;
    }
    CUnitCommander* target = nullptr;
    FindNearestSupplier(stack, m_enemyBuyingPlaces, target, false, nullptr);
    std::map<int, CUnitCommander*>* from = &m_enemyBuyingPlaces;
    // Other enemy containers are a second choice, tried only when own buying places are not short.
    if (target == nullptr && !fewerPlaces) {
        FindNearestSupplier(stack, m_enemyContainers, target, false, nullptr);
        from = &m_enemyContainers;
    }
    if (target == nullptr) {
        HandleUnit(stack);
        return;
    }
    // Once out of its map, the target cannot be picked again by the next capturer.
    from->erase(target->GetId());
    Assign(stack, target->GetId(), 1);
}

void CQSAIPlayer::MergeWeakStacks()
{
    // Stacks that receive another one. They must stay where they are, so they may neither move
    // themselves nor be picked a second time.
    std::vector<CUnitCommander*> merged;
    for (std::size_t j = 0; j < m_freeStacks.size();) {
        CUnitCommander* stack = m_freeStacks[j];
        // Integer division: a maximum of 5 gives 2, so only a single member is weak, and a maximum
        // of 1 gives 0, so such stacks never merge.
        const int half = stack->GetPrototype()->GetMaxStackSize() / 2;
        bool moved = false;
        if (!stack->IsRemoved() && static_cast<int>(stack->GetMembers().size()) < half &&
            std::find(merged.begin(), merged.end(), stack) == merged.end()) {
            // A local copy, so the record handed to QueueMove stays valid even if the move changes
            // the stack's own list.
            const std::vector<SReachableTile> records = stack->GetReachableTiles();
            for (const SReachableTile& record : records) {
                CUnitCommander* other = record.destination != nullptr ? record.destination->GetUnit() : nullptr;
                if (other == nullptr || other == stack || !other->CanMergeWith(*stack) ||
                    std::find(merged.begin(), merged.end(), other) != merged.end()) {
                    continue;
                }
                QueueMove(stack, record);
                merged.push_back(other);
                // The last entry fills the gap, so j must not advance: the stack now at j has not
                // been looked at yet.
                m_freeStacks[j] = m_freeStacks.back();
                m_freeStacks.pop_back();
                moved = true;
                break;
            }
        }
        if (!moved) {
            ++j;
        }
    }
    // Receivers leave the free list only now, because erasing them inside the loop would shift the
    // entries that j counts through.
    for (const CUnitCommander* stack : merged) {
        EraseFirst(m_freeStacks, stack);
    }
}

void CQSAIPlayer::DefendCities()
{
    for (CCity* city : AI::GetCities()) {
        DefendCity(city);
    }
    m_phase = ProtectingStacks;
}

// Rounds ten times the value to a whole number, halves down, with a minimum of 1: 0.25 gives 2,
// 0.26 gives 3 and 0 gives 1.
int CQSAIPlayer::DefenderCount(float cityValue)
{
    const int n = static_cast<int>(std::ceil(cityValue * 10.0f - 0.5f));
    return n < 1 ? 1 : n;
}

void CQSAIPlayer::DefendCity(CCity* city)
{
    if (city->GetOwner() != this || city->GetTiles().empty()) {
        return;
    }
    const AI::STileCell* first = CellOf(*m_evaluator, city->GetTiles().front().tile);
    const float value = first != nullptr ? first->cityValue : 0.0f;
    int n = DefenderCount(value);
    std::vector<CUnitCommander*> candidates;
    // Only stacks whose unit type can capture this city are considered. The separate list also
    // lets take() shrink m_freeStacks without disturbing the loops below.
    for (CUnitCommander* stack : m_freeStacks) {
        if (city->GetPrototype()->GetCanBeCaptured().Get(stack->GetPrototype()->GetUnitType())) {
            candidates.push_back(stack);
        }
    }
    // Removes the attacker from both lists, so it cannot be sent against a second enemy here or be
    // used by a later phase.
    const auto take = [&](CUnitCommander* attacker, CUnitCommander* enemy) {
        Assign(attacker, enemy->GetId(), 2);
        RemoveFreeStack(attacker);
        EraseFirst(candidates, attacker);
    };
    for (const SCityTile& record : city->GetTiles()) {
        if (n <= 0) {
            break;
        }
        CUnitCommander* capturer = record.tile != nullptr ? record.tile->GetUnit() : nullptr;
        // Another player is already capturing this tile, so the stack standing on it is the
        // target. Enemies that merely reach the tile are then left aside, even if no attacker was
        // found.
        if (record.capturer != nullptr && record.capturer != this && capturer != nullptr && !capturer->IsRemoved()) {
            if (CUnitCommander* attacker = FindBestAttacker(capturer, candidates, 3.0f)) {
                --n;
                take(attacker, capturer);
            }
            continue;
        }
        const AI::STileCell* cell = CellOf(*m_evaluator, record.tile);
        if (cell == nullptr) {
            continue;
        }
        for (CUnitCommander* enemy : cell->enemyReach) {
            if (CUnitCommander* attacker = FindBestAttacker(enemy, candidates, 3.0f)) {
                take(attacker, enemy);
            }
        }
    }
}

// Looks at each enemy that can reach an own stack and sends a free stack if no own shooter is
// listed against that enemy where it stands.
void CQSAIPlayer::ProtectOwnStacks()
{
    for (CUnitCommander* own : m_ownStacks) {
        const AI::STileCell* cell = own->IsRemoved() ? nullptr : CellOf(*m_evaluator, own->GetTile());
        if (cell == nullptr) {
            continue;
        }
        for (CUnitCommander* enemy : cell->enemyReach) {
            const AI::STileCell* enemyCell = enemy->IsRemoved() ? nullptr : CellOf(*m_evaluator, enemy->GetTile());
            if (enemyCell == nullptr) {
                continue;
            }
            // "No own shooter" is no list, or an empty one, for the enemy's prototype.
            const auto shooters = enemyCell->ownShooters.find(enemy->GetPrototype()->GetId());
            if (shooters != enemyCell->ownShooters.end() && !shooters->second.empty()) {
                continue;
            }
            if (CUnitCommander* attacker = FindBestAttacker(enemy, m_freeStacks, 2.0f)) {
                RemoveFreeStack(attacker);
                // The assignment names the own stack, not the enemy: the helper moves to within 3
                // tiles of the stack it protects.
                Assign(attacker, own->GetId(), 3);
            }
        }
    }
    m_freeStackIndex = 0;
    m_phase = PlanningAttacks;
}

void CQSAIPlayer::PlanAttacks()
{
    if (m_freeStackIndex >= m_freeStacks.size()) {
        m_assignmentCursor = m_assignments.begin();
        m_phase = ExecutingAssignments;
        return;
    }
    CUnitCommander* stack = m_freeStacks[m_freeStackIndex++];
    if (!stack->IsRemoved()) {
        PlanStackTarget(stack);
    }
}

// Prefers a city and turns to enemy stacks only when no city qualifies. Stacks without weapons or
// a map tile get no target.
void CQSAIPlayer::PlanStackTarget(CUnitCommander* stack)
{
    const CGridTile* here = stack->GetMapTile();
    if (stack->GetPrototype()->GetWeapons().empty() || here == nullptr) {
        return;
    }
    const float movePoints = stack->GetMovePoints();
    std::vector<CCity*> cities = AI::GetCities();
    // Maps without cities still get enemy targets.
    if (!cities.empty()) {
        const CGrid* grid = stack->GetLevel() != nullptr ? stack->GetLevel()->GetGrid() : nullptr;
        const CVector3 position = stack->GetPosition();
        // Squared distance is enough, as it serves only for sorting. Cities without a tile, or all
        // of them without a grid, count as infinitely far and go last.
        const auto distance = [&](const CCity* city) {
            const CGridTile* tile = city->GetTiles().empty() ? nullptr : city->GetTiles().front().tile;
            if (tile == nullptr || grid == nullptr) {
                return INFINITY;
            }
            float x = 0.0f;
            float y = 0.0f;
            grid->GetTileCenter(tile->GetColumn(), tile->GetRow(), &x, &y);
            return (x - position.x) * (x - position.x) + (y - position.y) * (y - position.y);
        };
        std::stable_sort(cities.begin(), cities.end(),
                         [&](const CCity* a, const CCity* b) { return distance(a) < distance(b); });
        const CGridTile* nearest =
            cities.front()->GetTiles().empty() ? nullptr : cities.front()->GetTiles().front().tile;
        const float d0 = nearest != nullptr ? TileDistance(*here, *nearest) : 0.0f;
        float best = 0.0f;
        CGridTile* target = nullptr;
        for (const CCity* city : cities) {
            CGridTile* tile = city->GetTiles().empty() ? nullptr : city->GetTiles().front().tile;
            if (tile == nullptr ||
                !city->GetPrototype()->GetCanBeCaptured().Get(stack->GetPrototype()->GetUnitType()) ||
                city->GetOwner() == this) {
                continue;
            }
            const AI::STileCell* cell = CellOf(*m_evaluator, tile);
            const float d = TileDistance(*here, *tile);
            // Nearness scales the city's value. With the nearest city at 4 tiles, one at 8 tiles
            // worth 0.6 scores 0.3, or 0.45 if another player owns it.
            float score = (d0 / d) * (cell != nullptr ? cell->cityValue : 0.0f);
            score *= city->GetOwner() != nullptr ? 1.5f : 1.0f;
            // At most five times the move points away: 4 points allow 20 tiles. With 0 points the
            // quotient is infinite or NaN and the city is refused.
            if (score > best && d / movePoints <= 5.0f) {
                best = score;
                target = tile;
            }
        }
        if (target != nullptr) {
            m_cityTargets[stack->GetId()] = {target, 3};
            return;
        }
    }
    float best = 0.0f;
    CUnitCommander* chosen = nullptr;
    for (CUnitCommander* enemy : m_enemyStacks) {
        if (enemy->IsRemoved() || enemy->GetTile() == nullptr) {
            continue;
        }
        const auto attackers = m_attackersPerEnemy.find(enemy->GetId());
        // Four attackers are enough for one enemy; further stacks look for another.
        if (attackers != m_attackersPerEnemy.end() && attackers->second.size() >= 4) {
            continue;
        }
        const float value = m_evaluator->GetAttackValue(stack->GetPrototype(), enemy->GetPrototype());
        if (value > best) {
            best = value;
            chosen = enemy;
        }
    }
    // Distance plays no part in the choice above. If the best enemy is too far away the stack gets
    // no target, and the second best is not tried.
    if (chosen == nullptr || TileDistance(*here, *chosen->GetTile()) / movePoints > 5.0f) {
        return;
    }
    // Move points rounded to a whole number, halves down: 3.5 gives 3, 3.6 gives 4. The stack may
    // therefore stop about one move short of the enemy.
    const int radius = static_cast<int>(std::ceil(movePoints - 0.5f));
    // insert leaves an existing assignment alone. The stack is listed as an attacker only if the
    // new one went in, which keeps both maps in agreement.
    if (m_assignments.insert({stack->GetId(), {chosen->GetId(), radius}}).second) {
        std::vector<int>& ids = m_attackersPerEnemy[chosen->GetId()];
        if (std::find(ids.begin(), ids.end(), stack->GetId()) == ids.end()) {
            ids.push_back(stack->GetId());
        }
    }
}

} // namespace Korvath::Game
