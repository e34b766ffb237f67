#include "game/world/CGridTile.h"

#include "engine/archive/CArchive.h"
#include "game/prototypes/CPrototypeBridge.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/world/CPlayer.h"

namespace Korvath::Game {

void CGridTile::SetBridge(CBridge* bridge, const Prototypes::CPrototypeBridge* prototype)
{
    m_bridge = bridge;
    m_bridgePrototype = bridge != nullptr ? prototype : nullptr;
    m_bridgeIntact = bridge != nullptr;
}

int CGridTile::GetVisibility(const CPlayer* player) const
{
    if (player == nullptr) {
        return Unknown;
    }
    const auto entry = m_visibility.find(player->GetId());
    return entry != m_visibility.end() ? entry->second : Unknown;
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
    m_visibility[id] = Visible;
    player->GetChangedTiles().push_back(this);
}

void CGridTile::RemoveViewer(CPlayer* player)
{
    if (player == nullptr) {
        return;
    }
    const int id = player->GetId();
    const auto entry = m_viewerCounts.find(id);
    if (entry == m_viewerCounts.end() || entry->second <= 0) {
        return;
    }
    if (--entry->second == 0) {
        m_visibility[id] = Explored;
        player->GetChangedTiles().push_back(this);
    }
}

void CGridTile::MarkExplored(CPlayer* player)
{
    if (player == nullptr) {
        return;
    }
    if (m_visibility.emplace(player->GetId(), Explored).second) {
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
        if (base < 0.0f && m_bridgePrototype != nullptr && m_bridgeIntact) {
            base = m_bridgePrototype->GetMovementCost(unitType);
        }
    }
    return database->ApplyRoadFactor(base, unitType, m_roadId);
}

void CGridTile::SerializeVisibility(CArchive& archive)
{
    unsigned count = static_cast<unsigned>(m_visibility.size());
    archive.SerializeUInt(count);
    if (archive.IsWriting()) {
        for (const auto& [id, state] : m_visibility) {
            int playerId = id;
            archive.SerializeInt(playerId);
        }
        return;
    }
    m_visibility.clear();
    m_viewerCounts.clear();
    for (unsigned i = 0; i < count && !archive.Failed(); ++i) {
        int playerId = 0;
        archive.SerializeInt(playerId);
        if (!archive.Failed()) {
            m_visibility[playerId] = Explored;
        }
    }
}

} // namespace Korvath::Game
