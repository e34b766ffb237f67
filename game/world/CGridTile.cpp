/*
 * Keeps a map tile's movement data and its fog of war per player. Changes to terrain, road, city
 * or bridge pass through setters that end by recomputing the cost class, so a search can reuse one
 * cost for equal tiles. Visibility follows the viewer counts: the first viewer makes a tile
 * visible, and the last one to leave turns it back to explored. Visibility changes made through
 * viewers or exploring also queue the tile in the player's changed tiles, while loading a save
 * does not.
 */
#include "game/world/CGridTile.h"

#include "engine/archive/CArchive.h"
#include "game/prototypes/CPrototypeBridge.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/world/CGrid.h"
#include "game/world/CPlayer.h"

namespace Korvath::Game {

void CGridTile::SetTerrain(const Prototypes::CPrototypeTerrain* terrain)
{
    m_terrain = terrain;
    UpdateCostClass();
}

void CGridTile::SetRoadId(int roadId)
{
    m_roadId = roadId;
    UpdateCostClass();
}

void CGridTile::SetCityIndex(int cityIndex)
{
    m_cityIndex = cityIndex;
    UpdateCostClass();
}

void CGridTile::SetBridge(CBridge* bridge, const Prototypes::CPrototypeBridge* prototype)
{
    m_bridge = bridge;
    // Without a bridge the prototype is dropped too, so GetMoveCost cannot use a stale one. Later
    // changes of the intact flag need no new class, as a tile with a bridge stays in class 0
    // whether or not it stands.
    m_bridgePrototype = bridge != nullptr ? prototype : nullptr;
    m_bridgeIntact = bridge != nullptr;
    UpdateCostClass();
}

void CGridTile::PlaceAt(CGrid* grid, int column, int row)
{
    m_grid = grid;
    m_column = column;
    m_row = row;
    // Needs m_grid set first. In a new grid every tile has no terrain and road 0, so all of them
    // start in class 1.
    UpdateCostClass();
}

void CGridTile::UpdateCostClass()
{
    const bool ownCost = m_grid == nullptr || m_cityIndex != 0 || m_bridge != nullptr;
    // The grid adds a class for a new pair of terrain and road, so this call can raise its class
    // count.
    m_costClass = ownCost ? 0 : m_grid->CostClassOf(m_terrain, m_roadId);
}

int CGridTile::GetVisibility(const CPlayer* player) const
{
    return player != nullptr ? GetVisibilityOfId(player->GetId()) : Unknown;
}

int CGridTile::OtherVisibility(int playerId) const
{
    const auto entry = m_otherVisibility.find(playerId);
    return entry != m_otherVisibility.end() ? entry->second : Unknown;
}

void CGridTile::SetVisibility(int playerId, int state)
{
    if (IsFirstPlayer(playerId)) {
        m_firstVisibility[static_cast<unsigned>(playerId)] = static_cast<std::uint8_t>(state);
    } else {
        m_otherVisibility[playerId] = state;
    }
}

std::vector<int> CGridTile::SeenPlayerIds() const
{
    // Ids come out ascending by joining three sorted runs: negative ids from the map, the array's
    // 0 to 3, then the map's rest. Seen by -2, 1 and 7, the tile gives -2, 1, 7.
    std::vector<int> ids;
    auto other = m_otherVisibility.begin();
    for (; other != m_otherVisibility.end() && other->first < 0; ++other) {
        ids.push_back(other->first);
    }
    for (int id = 0; id < FirstPlayers; ++id) {
        if (m_firstVisibility[static_cast<unsigned>(id)] != Unknown) {
            ids.push_back(id);
        }
    }
    for (; other != m_otherVisibility.end(); ++other) {
        ids.push_back(other->first);
    }
    return ids;
}

int CGridTile::GetViewerCount(const CPlayer* player) const
{
    if (player == nullptr) {
        return 0;
    }
    const auto entry = m_viewerCounts.find(player->GetId());
    return entry != m_viewerCounts.end() ? entry->second : 0;
}

void CGridTile::AddViewer(CPlayer* player)
{
    if (player == nullptr) {
        return;
    }
    const int id = player->GetId();
    ++m_viewerCounts[id];
    SetVisibility(id, Visible);
    player->GetChangedTiles().push_back(this);
}

void CGridTile::RemoveViewer(CPlayer* player)
{
    if (player == nullptr) {
        return;
    }
    const int id = player->GetId();
    const auto entry = m_viewerCounts.find(id);
    // An entry stays in the map at 0 after the last viewer leaves, so a surplus call must stop
    // here or the count would turn negative.
    if (entry == m_viewerCounts.end() || entry->second <= 0) {
        return;
    }
    if (--entry->second == 0) {
        SetVisibility(id, Explored);
        player->GetChangedTiles().push_back(this);
    }
}

void CGridTile::MarkExplored(CPlayer* player)
{
    if (player == nullptr) {
        return;
    }
    // A visible tile is left as it is, so exploring never lowers its state.
    if (GetVisibilityOfId(player->GetId()) == Unknown) {
        SetVisibility(player->GetId(), Explored);
        player->GetChangedTiles().push_back(this);
    }
}

// A city is entered as on open ground; a bridge carries what the terrain
// alone would not, as long as it stands.
float CGridTile::GetMoveCost(const Prototypes::CPrototypeUnit* unit) const
{
    const Prototypes::CPrototypeDatabase* database = Prototypes::CPrototypeDatabase::GetInstance();
    if (unit == nullptr || database == nullptr || (m_terrain == nullptr && m_cityIndex == 0)) {
        return -1.0f;
    }
    const int unitType = unit->GetUnitType();
    float base = 1.0f;
    if (m_cityIndex == 0) {
        base = m_terrain->GetCosts(unitType).movement;
        // The bridge counts only where the terrain bars the unit: terrain -1 with an intact bridge
        // of cost 2 gives 2, but terrain 3 stays 3.
        if (base < 0.0f && m_bridgePrototype != nullptr && m_bridgeIntact) {
            base = m_bridgePrototype->GetMovementCost(unitType);
        }
    }
    return database->ApplyRoadFactor(base, unitType, m_roadId);
}

void CGridTile::SerializeVisibility(CArchive& archive)
{
    if (archive.IsWriting()) {
        std::vector<int> ids = SeenPlayerIds();
        unsigned count = static_cast<unsigned>(ids.size());
        archive.SerializeUInt(count);
        for (int& id : ids) {
            archive.SerializeInt(id);
        }
        return;
    }
    unsigned count = 0;
    archive.SerializeUInt(count);
    m_firstVisibility.fill(Unknown);
    m_otherVisibility.clear();
    m_viewerCounts.clear();
    // A failed read ends the loop, however large the count, and its id is not recorded.
    for (unsigned i = 0; i < count && !archive.Failed(); ++i) {
        int playerId = 0;
        archive.SerializeInt(playerId);
        if (!archive.Failed()) {
            SetVisibility(playerId, Explored);
        }
    }
}

} // namespace Korvath::Game
