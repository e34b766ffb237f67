/*
 * Walks a stack along its own copy of a path record, one waypoint at a time, by elapsed
 * milliseconds. Init takes the stack out of its container or places it for a landing, reserves the
 * stop tile and loads the first waypoint. Update moves the position on, and when no further step
 * is allowed Arrive frees the reservation and settles what happens on the stop tile. Finish and
 * RunToEnd loop over the same Update, so a hurried move takes the same steps. Tiles entered on the
 * way are kept in order as places to fall back on.
 */
#include "game/units/movement/CMoveAction.h"

#include "engine/archive/CArchive.h"
#include "engine/rendering/math/CVector3.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/UnitEvents.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"

#include <cmath>

namespace Korvath::Game {

namespace {
constexpr float MovingLift = 0.7f;
constexpr float LandingApproach = 20.0f;
// Map units per millisecond: 333 1/3 per second.
constexpr float MsPerUnit = 3.0f;
} // namespace

CGridTile* CMoveAction::TileAt(float x, float y) const
{
    return m_level != nullptr && m_level->GetGrid() != nullptr ? m_level->GetGrid()->GetTileAtPoint(x, y) : nullptr;
}

void CMoveAction::EnterAndRemember(CGridTile* tile)
{
    m_stack->EnterTile(tile);
    if (tile != nullptr) {
        m_entered.push_back(tile);
    }
}

void CMoveAction::Init(CUnitCommander* stack, CLevel* level, const SReachableTile& record)
{
    m_stack = stack;
    m_level = level;
    m_path = record;
    if (m_level != nullptr) {
        m_level->HideSelectionMarker();
    }
    if (m_path.landing) {
        StartLanding();
    } else if (CContainer* container = m_stack->GetContainer()) {
        // The position is read through the container link, so this comes before Unload.
        m_stack->SetPosition(m_stack->GetOutermostStack()->GetPosition());
        container->Unload(m_stack);
        // The search did not count the first step's fuel; entering charges it.
        if (m_stack->UsesFuel() && !m_path.path.empty() && m_path.path.front()->GetTerrain() != nullptr) {
            const int unitType = m_stack->GetPrototype()->GetUnitType();
            // With 10 fuel and an enter cost of 2 the stack holds 12 here, and that charge leaves
            // it at 10.
            m_stack->SetFuel(m_stack->GetFuel() + m_path.path.front()->GetTerrain()->GetCosts(unitType).fuelEnter);
        }
    }
    // The path search skips reserved tiles, so no other stack is routed onto this one while the
    // move runs.
    m_path.stopTile->SetReserved(true);

    const bool ok = NextWaypoint();
    m_done = !ok;
    const CVector3 position = m_stack->GetPosition();
    m_stack->FaceTowards(position.x, position.y, m_targetX, m_targetY);
    if (ok) {
        m_stack->SetTile(nullptr);
        // The tile being left is entered like those to come, which puts it in the list
        // TakeFreeTile can fall back on.
        EnterAndRemember(TileAt(position.x, position.y));
    } else {
        TakeFreeTile(TileAt(position.x, position.y));
    }
}

// Places the stack 20 units short of the destination's centre, on the line from the carrier. With
// the carrier at (0, 0) and a centre at (60, 80) in row 0, the length is 100, the scale 0.2 and
// the start (48, 64).
void CMoveAction::StartLanding()
{
    CContainer* container = m_stack->GetContainer();
    const CVector3 carrier = m_stack->GetOutermostStack()->GetPosition();
    float cx = 0.0f;
    float cy = 0.0f;
    m_level->GetGrid()->GetTileCenter(m_path.destination->GetColumn(), m_path.destination->GetRow(), &cx, &cy);
    const float cz = -static_cast<float>(m_path.destination->GetRow());
    const float dx = cx - carrier.x;
    const float dy = cy - carrier.y;
    const float length = std::sqrt(dx * dx + dy * dy + cz * cz);
    // A length of zero would divide by zero; scale 0 starts the stack on the centre itself.
    const float scale = length > 0.0f ? LandingApproach / length : 0.0f;
    const CVector3 start{cx - dx * scale, cy - dy * scale, cz - cz * scale};
    if (container != nullptr) {
        container->Unload(m_stack);
    }
    EnterAndRemember(TileAt(start.x, start.y));
    m_stack->SetMovePoints(0.0f);
    m_stack->SetPosition(start);
}

// The path and its step flags are parallel lists and must be shortened together. A false flag ends
// the walk before its tile: with flags true, true, false there are two waypoints and the third
// call returns false.
bool CMoveAction::NextWaypoint()
{
    if (m_path.path.empty() || m_path.stepFlags.empty() || !m_path.stepFlags.front()) {
        return false;
    }
    const CGridTile* tile = m_path.path.front();
    m_level->GetGrid()->GetTileCenter(tile->GetColumn(), tile->GetRow(), &m_targetX, &m_targetY);
    m_path.path.erase(m_path.path.begin());
    m_path.stepFlags.erase(m_path.stepFlags.begin());
    return true;
}

bool CMoveAction::Update(int elapsedMs)
{
    if (m_done) {
        return true;
    }
    CVector3 position = m_stack->GetPosition();
    const float dx = m_targetX - position.x;
    const float dy = m_targetY - position.y;
    const float squared = dx * dx + dy * dy;
    // Within 0.01 units counts as there. This also keeps a zero distance out of the divisions
    // below when the elapsed time is 0.
    const bool near = squared <= 0.0001f;
    const float step = static_cast<float>(elapsedMs) / MsPerUnit;
    const float distance = std::sqrt(squared);
    if (!near && distance >= step) {
        position.x += step * dx / distance;
        position.y += step * dy / distance;
        CGridTile* under = TileAt(position.x, position.y);
        // Entering has effects such as the fuel charge, so it happens when the tile changes and
        // not on each update.
        if (m_stack->GetContainer() == nullptr && under != m_stack->GetTile()) {
            EnterAndRemember(under);
        }
    } else {
        // A large step can jump straight to the waypoint, so its tile is entered here if no
        // earlier update did so. With 4 units left and a step of 10 the stack stops on the
        // waypoint and the other 6 are dropped.
        CGridTile* under = TileAt(m_targetX, m_targetY);
        if (m_stack->GetContainer() == nullptr && under != m_stack->GetTile()) {
            EnterAndRemember(under);
        }
        // The position takes the old target first, because NextWaypoint overwrites it.
        position.x = m_targetX;
        position.y = m_targetY;
        if (NextWaypoint()) {
            m_stack->FaceTowards(position.x, position.y, m_targetX, m_targetY);
        } else {
            Arrive();
        }
    }
    const CGridTile* under = TileAt(position.x, position.y);
    const float row = under != nullptr ? static_cast<float>(under->GetRow()) : 0.0f;
    // In row 5 the depth is -5.7 on the way and -5 once Arrive has set m_done.
    position.z = -row - (m_done ? 0.0f : MovingLift);
    // The stack's own depth for ships is added by SetPosition.
    m_stack->SetPosition(CVector3{position.x, position.y, position.z});
    // Runs after the final position is set, and once per move, since later calls return at the
    // top.
    if (m_done) {
        if (m_level != nullptr) {
            m_level->OnStackMoved(m_stack);
        }
        m_stack->RefreshReachableTiles();
        m_stack->RefreshAttackTargets(false, nullptr);
        m_stack->RefreshSkillTargets();
        UnitEvents::PostMoveEnd(m_stack);
    }
    return m_done;
}

// The order of the tests decides: a stack that could both carry and merge with this one carries
// it. m_done is set before the branches, so each outcome ends the move.
void CMoveAction::Arrive()
{
    CGridTile* stop = m_path.stopTile;
    stop->SetReserved(false);
    m_done = true;
    CUnitCommander* other = stop->GetUnit();
    if (other != nullptr && other != m_stack) {
        if (other->CanLoadUnit(*m_stack)) {
            other->LoadInto(m_stack);
        } else if (other->CanMergeWith(*m_stack)) {
            other->MergeInto(m_stack);
            // The other stack went into this one, which lives on and takes over the tile.
            m_stack->SetTile(stop);
        } else if (other->CanBeCapturedBy(*m_stack)) {
            m_stack->StartCapture(other);
        } else {
            TakeFreeTile(nullptr);
        }
        return;
    }
    if (m_stack->IsValidStop(stop)) {
        m_stack->SetTile(stop);
    } else {
        TakeFreeTile(nullptr);
    }
}

void CMoveAction::TakeFreeTile(CGridTile* preferred)
{
    // A tile the stack already holds counts as free; a negative move cost marks ground it cannot
    // enter.
    const auto isFree = [this](const CGridTile* tile) {
        return tile != nullptr && (tile->GetUnit() == nullptr || tile->GetUnit() == m_stack) &&
               tile->GetMoveCost(m_stack->GetPrototype()) >= 0.0f;
    };
    if (isFree(preferred)) {
        m_stack->SetTile(preferred);
        return;
    }
    // Goes backwards to stay close to where the stack got: after entering A, B and C with C taken,
    // B is tried before A.
    for (auto tile = m_entered.rbegin(); tile != m_entered.rend(); ++tile) {
        if (isFree(*tile)) {
            m_stack->SetTile(*tile);
            return;
        }
    }
    // Nowhere free: the stack keeps its tile without the occupant link.
}

void CMoveAction::Finish()
{
    // Each update reaches at most the next waypoint; the path bounds the loop.
    for (std::size_t guard = m_path.path.size() + 2; guard > 0 && !m_done; --guard) {
        // 10000 ms cover about 3333 units, enough for one waypoint per call. With 3 tiles left the
        // guard allows 5 calls: the current target, the 3 tiles and one spare.
        Update(10000);
    }
    if (m_path.stopTile != nullptr) {
        // Also covers a move that Init ended at once, which does not reach Arrive.
        m_path.stopTile->SetReserved(false);
    }
    m_done = true;
}

void CMoveAction::RunToEnd()
{
    // 100 ms steps of 33 units: ample for any path on a map of this game.
    for (int guard = 0; guard < 1000000 && !Update(100); ++guard) {
    }
}

bool CMoveAction::OnTurnEnd()
{
    Finish();
    return true;
}

void CMoveAction::Serialize(CArchive& archive)
{
    archive.SerializeCommanderRef(m_stack);
    // The level is not stored but taken from the running world.
    if (CGameWorld* world = CGameWorld::GetInstance()) {
        m_level = world->GetLevel();
    }
    // The same calls read and write, so their order is the saved format; changing it makes
    // existing saves unreadable.
    archive.SerializeBool(m_done);
    archive.SerializeFloat(m_targetX);
    archive.SerializeFloat(m_targetY);
    m_path.Serialize(archive);
    // Reservations are not saved: a running move claims its stop tile again.
    if (!archive.IsWriting() && !m_done && m_path.stopTile != nullptr) {
        m_path.stopTile->SetReserved(true);
    }
}

void SerializeAction(CArchive& archive, std::unique_ptr<CAction>& action)
{
    int kind = action != nullptr ? action->GetKind() : CAction::KindMove;
    // The kind goes first, because a reader must know which class to build before that object can
    // read its own fields.
    archive.SerializeInt(kind);
    if (!archive.IsWriting()) {
        action = kind == CAction::KindMove ? std::make_unique<CMoveAction>() : nullptr;
    }
    if (action != nullptr) {
        action->Serialize(archive);
    }
}

} // namespace Korvath::Game
