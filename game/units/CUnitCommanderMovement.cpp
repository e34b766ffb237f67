// The unit stack on the move: tile changes, sight, uncovering, facing, the
// view's place and the tile tests that searches share.
#include "game/units/CUnitCommander.h"

#include "engine/os/Random.h"
#include "engine/rendering/math/CVector3.h"
#include "game/prototypes/CPrototypeCity.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/IUnitServices.h"
#include "game/units/IUnitView.h"
#include "game/units/RuleRound.h"
#include "game/units/UnitEvents.h"
#include "game/units/movement/CMoveAction.h"
#include "game/units/movement/CPathSearch.h"
#include "game/units/movement/CReachableTileSearch.h"
#include "game/units/movement/HexRing.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"

#include <cmath>
#include <cstdlib>

namespace Korvath::Game {

namespace {
// CanEnterTile and IsValidStop compare for exactly this value, so a tile at any other visibility
// level fails them.
constexpr int Visible = 2;
constexpr float ShipDepth = 3.0f;
} // namespace

// Owners are compared by pointer, so a stack without an owner counts as an enemy of an owned one.
// The stack itself never matches, because its owner equals its own.
bool CUnitCommander::HasHiddenEnemy(const CGridTile* tile) const
{
    const CUnitCommander* occupant = tile->GetUnit();
    return occupant != nullptr && occupant->m_owner != m_owner && occupant->m_hidden;
}

bool CUnitCommander::HasVisibleEnemy(const CGridTile* tile) const
{
    const CUnitCommander* occupant = tile->GetUnit();
    return occupant != nullptr && occupant->m_owner != m_owner && !occupant->m_hidden;
}

// An index of 0 or below means no city. A city whose mapping or type cannot be found does not
// block the stop; otherwise the city type decides by unit type whether this stack could capture
// it.
bool CUnitCommander::MayStopOnCity(const CGridTile* tile) const
{
    if (tile->GetCityIndex() <= 0) {
        return true;
    }
    const Prototypes::SCityMapping* city =
        Prototypes::CPrototypeDatabase::GetInstance()->GetCityMapping(tile->GetCityIndex());
    return city == nullptr || city->type == nullptr || city->type->GetCanBeCaptured().Get(m_prototype->GetUnitType());
}

// Tells whether the move may end here. An own stack on the tile is acceptable only if the two can
// merge or it can load this one. A hidden enemy does not fail the test, so a caller that minds one
// must ask HasHiddenEnemy as well, as FillStepFlags does.
bool CUnitCommander::IsValidStop(const CGridTile* tile) const
{
    if (tile->IsReserved() || tile->GetMoveCost(m_prototype) < 0.0f || tile->GetVisibility(m_owner) != Visible) {
        return false;
    }
    const CUnitCommander* occupant = tile->GetUnit();
    if (occupant != nullptr && occupant != this) {
        if (occupant->m_owner != m_owner) {
            if (!occupant->m_hidden) {
                return false;
            }
        } else if (!CanMergeWith(*occupant) && !occupant->CanLoadUnit(*this)) {
            return false;
        }
    }
    return MayStopOnCity(tile);
}

// Works backwards because a step's flag depends on the one after it: a tile only passed through
// needs no hidden enemy, but where the next step is blocked the stack must be able to stop. With
// three tiles and a hidden enemy on the middle one, the flags are true, false, true if the first
// tile is a valid stop, and stopTile is the first tile. If it is not, stopTile stays null and
// StartMove does nothing.
void CUnitCommander::FillStepFlags(SReachableTile& record) const
{
    const std::size_t count = record.path.size();
    record.stepFlags.assign(count, false);
    record.stopTile = nullptr;
    if (count == 0) {
        return;
    }
    record.stepFlags[count - 1] = !HasHiddenEnemy(record.path[count - 1]);
    // The test decrements before the body runs, so the loop starts at count - 2 and ends after 0
    // without the unsigned index wrapping; a path of one tile skips it.
    for (std::size_t i = count - 1; i-- > 0;) {
        const CGridTile* tile = record.path[i];
        const bool clear = !HasHiddenEnemy(tile);
        record.stepFlags[i] = record.stepFlags[i + 1] ? clear : clear && IsValidStop(tile);
    }
    // Ends at the first false flag, so true flags beyond a blocked step do not move the stop
    // further.
    for (std::size_t i = 0; i < count && record.stepFlags[i]; ++i) {
        record.stopTile = record.path[i];
    }
}

// ignoreOwnStacks lets the stack through its owner's other stacks, plainTileOnly rules out
// boarding and every city, and ignoreVisibility drops the sight test. A visible enemy blocks
// whatever the flags; a hidden one does not.
bool CUnitCommander::CanEnterTile(const CGridTile* tile, bool ignoreOwnStacks, bool plainTileOnly,
                                  bool ignoreVisibility) const
{
    if (tile->IsReserved() || tile->GetMoveCost(m_prototype) < 0.0f) {
        return false;
    }
    if (!ignoreVisibility && tile->GetVisibility(m_owner) != Visible) {
        return false;
    }
    const CUnitCommander* occupant = tile->GetUnit();
    if (occupant != nullptr && occupant != this) {
        if (occupant->m_owner != m_owner) {
            if (!occupant->m_hidden) {
                return false;
            }
        } else if (!ignoreOwnStacks && !CanMergeWith(*occupant) && !(occupant->CanLoadUnit(*this) && !plainTileOnly)) {
            return false;
        }
    }
    if (tile->GetCityIndex() > 0) {
        // Passing through needs no right to capture the city, so MayStopOnCity is asked only when
        // own stacks count as obstacles.
        if (ignoreOwnStacks && !plainTileOnly) {
            return true;
        }
        return !plainTileOnly && MayStopOnCity(tile);
    }
    return true;
}

void CUnitCommander::ComputeReachableTiles(std::vector<SReachableTile>& out) const
{
    CReachableTileSearch::Run(*this, out);
}

void CUnitCommander::RefreshReachableTiles()
{
    ComputeReachableTiles(m_reachableTiles);
}

bool CUnitCommander::FindPath(CGridTile* target, SReachableTile& out) const
{
    return CPathSearch::Run(*this, target, out);
}

// Charges fuel and move points only when going from one tile to another; with either tile null the
// change is free. It does not touch the occupant of either tile, so a stack can cross a tile that
// another one holds. SetTile is the call that claims a tile.
void CUnitCommander::EnterTile(CGridTile* tile)
{
    if (m_tile != nullptr && tile != nullptr) {
        if (UsesFuel() && tile->GetTerrain() != nullptr) {
            m_fuel -= tile->GetTerrain()->GetCosts(m_prototype->GetUnitType()).fuelEnter;
            ClampFuel();
        }
        m_movePoints -= tile->GetMoveCost(m_prototype);
    }
    m_tile = tile;
    UpdateVisibility(tile, 1.0f);
    if (tile != nullptr) {
        UncoverNeighbours(tile);
    }
}

// Adjacent stacks of different owners uncover each other. This stack loses its cover even when the
// neighbour was already visible, while own neighbours change nothing.
void CUnitCommander::UncoverNeighbours(CGridTile* tile)
{
    if (m_level == nullptr || m_level->GetGrid() == nullptr) {
        return;
    }
    ForEachTileInRing(*m_level->GetGrid(), tile->GetColumn(), tile->GetRow(), 1, 1, [this](CGridTile* near) {
        CUnitCommander* other = near->GetUnit();
        if (other == nullptr || other->m_owner == m_owner) {
            return;
        }
        if (m_hidden) {
            SetHidden(false);
        }
        if (other->m_hidden) {
            other->SetHidden(false);
        }
    });
}

void CUnitCommander::SetTile(CGridTile* tile)
{
    // The old tile is released only if this stack is its occupant; after EnterTile it may belong
    // to another stack, which must stay registered.
    if (m_tile != nullptr && m_tile->GetUnit() == this) {
        m_tile->SetUnit(nullptr);
    }
    m_tile = tile;
    if (tile != nullptr) {
        tile->SetUnit(this);
    }
    UpdateVisibility(tile, 1.0f);
}

// m_seenTiles remembers exactly the tiles where this stack was added as viewer, so each AddViewer
// is matched by one RemoveViewer even if range or factor changed in between. A null tile only
// gives up the old sight.
void CUnitCommander::UpdateVisibility(CGridTile* tile, float factor)
{
    if (m_owner == nullptr) {
        return;
    }
    for (CGridTile* seen : m_seenTiles) {
        seen->RemoveViewer(m_owner);
    }
    m_seenTiles.clear();
    if (tile == nullptr || m_level == nullptr || m_level->GetGrid() == nullptr) {
        return;
    }
    const float scaled = static_cast<float>(m_prototype->GetVisualRange()) * factor;
    // Halves round down: range 5 with factor 0.5 gives 2.5 and a radius of 2. The ring starts at
    // 0, so the stack's own tile is included.
    const int radius = static_cast<int>(std::ceil(scaled - 0.5f));
    ForEachTileInRing(*m_level->GetGrid(), tile->GetColumn(), tile->GetRow(), 0, radius,
                      [this](CGridTile* seen) { m_seenTiles.push_back(seen); });
    for (CGridTile* seen : m_seenTiles) {
        seen->AddViewer(m_owner);
    }
}

void CUnitCommander::StartMove(const SReachableTile& record, bool immediately)
{
    // A record that cannot even take its first step starts nothing.
    if (record.stopTile == nullptr) {
        return;
    }
    // Whatever the stack was doing is dropped first, so the new move is its sole action when the
    // start event goes out.
    ClearActions();
    auto action = std::make_unique<CMoveAction>();
    CMoveAction* move = action.get();
    move->Init(this, m_level, record);
    const auto& sounds = Prototypes::CPrototypeDatabase::GetInstance()->GetDriveSounds(m_prototype->GetUnitType());
    if (!sounds.empty()) {
        PlaySound(sounds[static_cast<std::size_t>(Os::Rand()) % sounds.size()], false);
    }
    // Ownership passes to m_actions, but the action object stays where it is, so the raw pointer
    // kept above can still be used for RunToEnd.
    m_actions.push_back(std::move(action));
    UnitEvents::PostMoveStart(this);
    // After the start event, so that listeners see the start before the end.
    if (immediately) {
        move->RunToEnd();
    }
}

// The six directions come from the sign of x and a dead band of 3 in y. From (10, 50) to (20, 10)
// gives 1, and to (20, 52) gives 0. Equal x takes the second branch, so a purely vertical step
// faces 2 or 4.
int CUnitCommander::GetFacingDirection(int x0, int y0, int x1, int y1)
{
    if (x0 < x1) {
        if (std::abs(y1 - y0) < 3) {
            return 0;
        }
        return y0 > y1 ? 1 : 5;
    }
    if (std::abs(y0 - y1) < 3) {
        return 3;
    }
    return y0 > y1 ? 2 : 4;
}

// Applies the same rule as GetFacingDirection but in floats, so a y difference of 2.9 is still
// level; a change to one must be made in both.
void CUnitCommander::FaceTowards(float x0, float y0, float x1, float y1)
{
    int direction = 0;
    if (x0 < x1) {
        direction = std::fabs(y1 - y0) < 3.0f ? 0 : (y0 > y1 ? 1 : 5);
    } else {
        direction = std::fabs(y0 - y1) < 3.0f ? 3 : (y0 > y1 ? 2 : 4);
    }
    m_view->SetDirection(direction);
}

CVector3 CUnitCommander::GetPosition() const
{
    return m_view->GetLocalTransform()->translation;
}

// Ships are placed ShipDepth further along z than asked. GetPosition returns the shifted place, so
// passing its result back in moves a ship by another 3.
void CUnitCommander::SetPosition(const CVector3& position)
{
    CVector3 placed = position;
    if (m_prototype->GetUnitTypeName() == "ship") {
        placed.z += ShipDepth;
    }
    m_view->GetLocalTransform()->SetTranslation(placed);
}

} // namespace Korvath::Game
