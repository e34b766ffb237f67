// Assignments and city targets turned into moves, and the purchases.
#include "game/ai/CQSAIPlayer.h"

#include "engine/os/Random.h"
#include "engine/rendering/math/CVector3.h"
#include "game/ai/CTileEvaluator.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"

#include <algorithm>

namespace Korvath::Game {

namespace {

// Turns the stored assignments and city targets into queued moves and then spends the purchase
// plan. Entries name stacks by id, and FindStack looks each one up again, giving null for an id
// that no longer leads to a stack. Approach does the shared work of bringing a stack near a tile,
// and HandleUnit takes over where it fails. Assignments may outlast the turn when Approach asks
// for it, while city targets are dropped after one try.
CUnitCommander* FindStack(int id)
{
    const CGameWorld* world = CGameWorld::GetInstance();
    CGameObject* object = world != nullptr ? world->FindObject(id) : nullptr;
    IWorldUnit* unit = object != nullptr ? object->AsWorldUnit() : nullptr;
    return unit != nullptr ? unit->GetStack() : nullptr;
}

} // namespace

// Moves the stack onto a tile between 1 and radius tiles from the target, or onto the target tile
// itself when radius is 0. Returns true once a move is queued. keep is true only when the move
// follows a longer path, so the caller must hold on to the assignment.
bool CQSAIPlayer::Approach(CUnitCommander* stack, const CGridTile& target, int radius, bool& keep)
{
    keep = false;
    const CGrid* grid = stack->GetLevel() != nullptr ? stack->GetLevel()->GetGrid() : nullptr;
    if (grid == nullptr) {
        return false;
    }
    const std::vector<CGridTile*> ring =
        grid->GetTilesInRing(target.GetColumn(), target.GetRow(), radius > 0 ? 1 : 0, radius);
    stack->RefreshReachableTiles();
    // The ring is the outer loop, so its order decides: the first ring tile that can be reached
    // now wins, not the one with the shortest way.
    for (const CGridTile* tile : ring) {
        for (const SReachableTile& record : stack->GetReachableTiles()) {
            if (record.destination == tile) {
                // Copied because QueueMove may change the list that record points into.
                const SReachableTile chosen = record;
                QueueMove(stack, chosen);
                return true;
            }
        }
    }
    // Fog, sea or a full ring would keep the stack waiting for good: the
    // first ring tile it could enter with everything seen, else nothing.
    for (CGridTile* tile : ring) {
        if (!stack->CanEnterTile(tile, false, false, true)) {
            continue;
        }
        SReachableTile path;
        if (stack->FindPath(tile, path) && !path.path.empty()) {
            QueueMove(stack, path);
            keep = true;
            return true;
        }
        // Only the first tile that can be entered gets a path search; if that fails, the others
        // are not tried.
        break;
    }
    ++m_counters.assignmentsDropped;
    return false;
}

void CQSAIPlayer::ExecuteAssignments()
{
    if (m_assignmentCursor == m_assignments.end()) {
        m_cityTargetCursor = m_cityTargets.begin();
        m_phase = ExecutingCityTargets;
        return;
    }
    // The cursor moves on before the entry is erased, since erasing from a map invalidates the
    // iterator to that entry.
    const auto current = m_assignmentCursor++;
    CUnitCommander* stack = FindStack(current->first);
    const CUnitCommander* target = FindStack(current->second.target);
    bool keep = false;
    if (stack != nullptr && !stack->IsRemoved()) {
        // A target inside a carrier has no tile of its own and is given up.
        const CGridTile* tile = target != nullptr && !target->IsRemoved() ? target->GetTile() : nullptr;
        if (tile == nullptr) {
            HandleUnit(stack);
        } else if (!Approach(stack, *tile, current->second.radius, keep)) {
            HandleUnit(stack);
        }
    }
    // A finished or hopeless assignment goes, as does one whose stack is gone. One kept by
    // Approach stays in the map for a later pass.
    if (!keep) {
        m_assignments.erase(current);
    }
}

void CQSAIPlayer::ExecuteCityTargets()
{
    if (m_cityTargetCursor == m_cityTargets.end()) {
        m_phase = ExecutingMoves;
        return;
    }
    const auto current = m_cityTargetCursor++;
    CUnitCommander* stack = FindStack(current->first);
    bool keep = false;
    if (stack != nullptr && !stack->IsRemoved()) {
        if (current->second.tile == nullptr || !Approach(stack, *current->second.tile, current->second.radius, keep)) {
            HandleUnit(stack);
        }
    }
    // Erased whatever keep says, because PrepareTurn clears city targets and they are planned
    // afresh.
    m_cityTargets.erase(current);
}

// Negative, because the result is added to the credits. Side 0 pays the full price, any other side
// a tenth, cut toward zero: 255 costs 25 and 9 costs nothing. Multiplying before dividing keeps
// the tenth from becoming 0.
int CQSAIPlayer::PurchaseCost(int side, int price)
{
    return side == 0 ? -price : price * -10 / 100;
}

// Works through the plan in order, one unit per entry. An entry without a usable place is counted
// as refused and the next one is still tried.
void CQSAIPlayer::BuyUnits()
{
    const CGameWorld* world = CGameWorld::GetInstance();
    if (world == nullptr) {
        return;
    }
    if (m_evaluator->GetPurchasePlan().empty()) {
        ++m_counters.plansEmpty;
    }
    const Prototypes::CPrototypeUnit* lastPrototype = nullptr;
    CUnitCommander* lastPlace = nullptr;
    std::vector<CUnitCommander*> candidates;
    for (const Prototypes::CPrototypeUnit* prototype : m_evaluator->GetPurchasePlan()) {
        // Places were found at turn start; since then one may be gone,
        // captured or unwilling to take the unit.
        candidates.clear();
        for (CUnitCommander* place : m_evaluator->GetPurchasePlaces()) {
            const CUnitMember* member = place->GetMembers().empty() ? nullptr : place->GetMembers().front();
            // The order of the tests matters: the member must be known to exist before its
            // container is asked for room.
            if (place->IsRemoved() || place->GetOwner() != this || member == nullptr ||
                member->GetContainer() == nullptr || member->GetContainer()->GetFreeCapacity() <= 0 ||
                !world->CanBuyUnitAt(place->GetPrototype()->GetName(), prototype)) {
                continue;
            }
            candidates.push_back(place);
        }
        CUnitCommander* place =
            candidates.empty() ? nullptr : candidates[static_cast<std::size_t>(Os::Rand()) % candidates.size()];
        // Units of the same prototype in a row go to the same place for as long as it stays
        // usable. The random pick counts only for a new prototype or when that place has dropped
        // out.
        if (prototype == lastPrototype &&
            std::find(candidates.begin(), candidates.end(), lastPlace) != candidates.end()) {
            place = lastPlace;
        }
        if (place == nullptr) {
            ++m_counters.purchasesRefused;
            continue;
        }
        auto* member = new CUnitMember(prototype, world->GetCurrentPlayer());
        CUnitCommander* stack = member->GetStack();
        // The new stack takes the position of the buying place before it is put on the map.
        stack->SetPosition(place->GetPosition());
        if (!place->CanLoadUnit(*stack) || !stack->PlaceOnMap(world->GetLevel(), false)) {
            // Not placed, not paid.
            stack->Remove();
            ++m_counters.purchasesRefused;
            continue;
        }
        // Payment comes after every check and the placing itself, so a refused unit costs nothing.
        AddCredits(PurchaseCost(GetSide(), prototype->GetPrice()));
        ++m_counters.unitsBought;
        // Remembered only after a success, so a refused purchase does not change the preferred
        // place.
        lastPrototype = prototype;
        lastPlace = place;
    }
}

} // namespace Korvath::Game
