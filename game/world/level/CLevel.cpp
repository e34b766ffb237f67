#include "game/world/level/CLevel.h"

#include "game/prototypes/CPrototypeDatabase.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/IWorldCity.h"
#include "game/world/IWorldUnit.h"
#include "game/world/level/CLevelFileReader.h"
#include "game/world/level/CLevelFileResolver.h"
#include "game/world/services/ILevelObjectFactory.h"

#include <algorithm>
#include <map>

namespace Korvath::Game {

namespace {

using Prototypes::CPrototypeDatabase;

CPlayer* FindPlayer(int id)
{
    CGameWorld* world = CGameWorld::GetInstance();
    return world != nullptr ? world->FindPlayer(id) : nullptr;
}

template <class TEvent>
void PostContainerEvent(IWorldUnit* stack)
{
    if (CEventManager* events = CEventManager::GetInstance()) {
        TEvent* event = events->CreateEvent<TEvent>();
        event->stack = stack->GetStack();
        event->carrier = stack->GetCarrier();
        events->Dispatch(event);
    }
}

std::string TilePlace(int column, int row)
{
    return "tile (" + std::to_string(column) + ", " + std::to_string(row) + "): ";
}

} // namespace

CLevel::CLevel() = default;

CLevel::~CLevel() = default;

bool CLevel::LoadFile(const char* path, bool createObjects, ILevelObjectFactory* factory, std::string& error)
{
    m_fileName = path;
    const CPrototypeDatabase* database = CPrototypeDatabase::GetInstance();
    if (database == nullptr) {
        error = std::string(path) + ": no prototype database";
        return false;
    }
    SLevelFile file;
    SLevelContent content;
    if (!CLevelFileReader::ReadFile(path, file, error)) {
        return false;
    }
    if (!CLevelFileResolver::Resolve(file, *database, content, error)) {
        error = std::string(path) + ": " + error;
        return false;
    }
    m_picture = content.picture;
    BuildGrid(content);
    if (createObjects && factory != nullptr && !CreateObjects(content, *factory, error)) {
        error = std::string(path) + ": " + error;
        return false;
    }
    return true;
}

void CLevel::BuildGrid(const SLevelContent& content)
{
    m_grid = std::make_unique<CGrid>(content.columns + 1, content.rows + 1, content.tileWidth, content.sideHeight,
                                     content.capHeight, content.yOffset);
    for (int row = 0; row <= content.rows; ++row) {
        for (int column = 0; column <= content.columns; ++column) {
            CGridTile* tile = m_grid->GetTile(column, row);
            if (row == content.rows || column == content.columns) {
                tile->SetTerrain(content.blockedTerrain);
                continue;
            }
            const SLevelTile& stored = content.Tile(column, row);
            tile->SetTerrain(stored.terrain);
            tile->SetRoadId(stored.roadId);
            tile->SetCityIndex(stored.cityIndex);
        }
    }
}

bool CLevel::CreateObjects(const SLevelContent& content, ILevelObjectFactory& factory, std::string& error)
{
    const CPrototypeDatabase& database = *CPrototypeDatabase::GetInstance();
    std::map<int, IWorldCity*> cities; // by city index, made on their first tile
    std::vector<std::pair<int, IWorldCity*>> cityOrder;
    for (int row = 0; row < content.rows; ++row) {
        for (int column = 0; column < content.columns; ++column) {
            const SLevelTile& stored = content.Tile(column, row);
            CGridTile* tile = m_grid->GetTile(column, row);
            if (stored.bridge != nullptr) {
                factory.CreateBridge(*this, *tile, *stored.bridge, stored.bridgeFrame);
            }
            if (stored.cityIndex != 0) {
                auto found = cities.find(stored.cityIndex);
                if (found == cities.end()) {
                    const auto* mapping = database.GetCityMapping(stored.cityIndex);
                    IWorldCity* city =
                        mapping != nullptr ? factory.CreateCity(*this, mapping->name, mapping->type) : nullptr;
                    found = cities.emplace(stored.cityIndex, city).first;
                    cityOrder.emplace_back(stored.cityIndex, city);
                }
                if (found->second != nullptr) {
                    found->second->AddTile(tile);
                }
            }
            if (stored.unit == nullptr) {
                continue;
            }
            SUnitPlacement placement;
            placement.tile = tile;
            m_grid->GetTileCenter(column, row, &placement.x, &placement.y);
            placement.z = content.version == SLevelFile::OlderLayout ? 0.0f : -static_cast<float>(row);
            placement.unit = stored.unit;
            placement.owner = FindPlayer(stored.owner);
            placement.facing = stored.facing;
            placement.stackSize = stored.stackSize;
            placement.cargo = stored.cargo;
            if (!factory.CreateUnits(*this, placement)) {
                error = TilePlace(column, row) + "the stack or its cargo cannot be placed";
                return false;
            }
        }
    }
    for (const auto& [index, city] : cityOrder) {
        const int owner = database.GetInitialOwner(index);
        if (city != nullptr && owner != -1) {
            city->SetOwner(FindPlayer(owner));
        }
    }
    return true;
}

void CLevel::Update(int elapsedMs)
{
    static_cast<void>(elapsedMs);
}

void CLevel::OnTurnEnd()
{
    if (m_grid == nullptr) {
        return;
    }
    for (int row = 0; row < m_grid->GetRows(); ++row) {
        for (int column = 0; column < m_grid->GetColumns(); ++column) {
            m_grid->GetTile(column, row)->SetReserved(false);
        }
    }
}

void CLevel::OnStackMoved(IWorldUnit* stack)
{
    static_cast<void>(stack);
}

void CLevel::RegisterUnit(IWorldUnit* stack)
{
    m_units.push_back(stack);
}

void CLevel::UnregisterUnit(IWorldUnit* stack)
{
    Unlist(stack);
    if (m_selectedTile != nullptr && stack->GetTile() == m_selectedTile) {
        ClearSelection();
    }
}

void CLevel::AddUnit(IWorldUnit* stack)
{
    m_units.push_back(stack);
    PostContainerEvent<SContainerLeaveEvent>(stack);
}

void CLevel::RemoveUnit(IWorldUnit* stack)
{
    if (std::find(m_units.begin(), m_units.end(), stack) == m_units.end()) {
        return;
    }
    PostContainerEvent<SContainerEnterEvent>(stack);
    Unlist(stack);
}

void CLevel::AddBridge(CBridge* bridge, CGridTile* tile, const Prototypes::CPrototypeBridge* prototype)
{
    tile->SetBridge(bridge, prototype);
    m_bridges.emplace_back(bridge, tile);
}

bool CLevel::Unlist(IWorldUnit* stack)
{
    const auto found = std::find(m_units.begin(), m_units.end(), stack);
    if (found == m_units.end()) {
        return false;
    }
    *found = m_units.back();
    m_units.pop_back();
    return true;
}

} // namespace Korvath::Game
