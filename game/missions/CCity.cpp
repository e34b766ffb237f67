/*
 * Runs a map city: who holds each of its tiles, who sees the land around it, and where its quest
 * marker floats. Tiles are added first, then SetOwner hands them all to one player and gives that
 * player the sight. From then on OnTurnEnd steps the capture of each tile by the stack standing
 * there, and passes the whole city on once its owner holds no tile. Loading restores the records
 * directly, because SetOwner would wipe captures in progress.
 */
#include "game/missions/CCity.h"

#include "engine/archive/CArchive.h"
#include "engine/localization/CLocalizationManager.h"
#include "game/missions/IMapObjectViews.h"
#include "game/missions/IQuestMarker.h"
#include "game/prototypes/CPrototype.h"
#include "game/prototypes/CPrototypeCity.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"

#include <algorithm>
#include <utility>

namespace Korvath::Game {

namespace {

// The marker floats above the map's units.
constexpr float QuestMarkerDepth = -100.0f;

std::string LocalName(const std::string& name)
{
    const std::wstring key = Prototypes::CPrototype::MakeTextId("", name);
    return Localization::CLocalizationManager::GetInstance().GetText(key.c_str());
}

// Null both for an empty tile and for a stack without an owner, so callers treat the two alike.
CPlayer* OccupierOf(const CGridTile* tile)
{
    const CUnitCommander* stack = tile != nullptr ? tile->GetUnit() : nullptr;
    return stack != nullptr ? stack->GetOwner() : nullptr;
}

} // namespace

CCity::CCity(std::string name, const Prototypes::CPrototypeCity* prototype, const CGrid* grid)
    : CGameObject(TypeCity)
    , m_name(std::move(name))
    , m_displayName(LocalName(m_name))
    , m_prototype(prototype)
    , m_grid(grid)
    , m_questMarker(GetMapObjectViews().CreateQuestMarker())
{
    if (m_questMarker != nullptr) {
        m_questMarker->Play(0);
    }
}

CCity::~CCity() = default;

int CCity::RoundsNeeded() const
{
    return m_prototype->GetRoundsNeeded();
}

void CCity::AddTile(CGridTile* tile)
{
    if (tile == nullptr) {
        return;
    }
    // The record starts with no owner, even if the city has one. SetOwner has to follow the last
    // AddTile, both to hand over the tile and to give the owner sight of its area.
    m_tiles.push_back({nullptr, nullptr, tile, RoundsNeeded()});
    tile->SetCity(this);
    AddAreaTiles(*tile);
    // Cities are known on every map from the start.
    if (const CGameWorld* world = CGameWorld::GetInstance()) {
        for (CPlayer* player : world->GetPlayers()) {
            tile->MarkExplored(player);
        }
    }
    PlaceQuestMarker();
}

void CCity::AddAreaTiles(const CGridTile& tile)
{
    if (m_grid == nullptr) {
        return;
    }
    // A negative visual range counts as 0. Neighbouring tiles have overlapping rings, so the same
    // area tile can be entered more than once.
    const int range = std::max(0, m_prototype->GetVisualRange());
    const std::vector<CGridTile*> ring = m_grid->GetTilesInRing(tile.GetColumn(), tile.GetRow(), 0, range);
    m_areaTiles.insert(m_areaTiles.end(), ring.begin(), ring.end());
}

void CCity::SetViewer(CPlayer* player, bool viewing)
{
    if (player == nullptr) {
        return;
    }
    // Repeated area tiles get one call per entry, so adding and removing stay balanced as long as
    // the list does not change in between.
    for (CGridTile* tile : m_areaTiles) {
        if (viewing) {
            tile->AddViewer(player);
        } else {
            tile->RemoveViewer(player);
        }
    }
}

void CCity::SetOwner(CPlayer* owner)
{
    // The old owner must lose sight while m_owner still names it. A null owner, before or after,
    // is skipped by SetViewer.
    SetViewer(m_owner, false);
    m_owner = owner;
    SetViewer(m_owner, true);
    for (SCityTile& record : m_tiles) {
        // Captures in progress end here too, and tiles held by other players go to the new owner.
        record = {owner, nullptr, record.tile, RoundsNeeded()};
    }
}

CPlayer* CCity::GetTileOwner(int index) const
{
    if (index < 0 || index >= GetTileCount()) {
        return nullptr;
    }
    return m_tiles[static_cast<size_t>(index)].owner;
}

CPlayer* CCity::GetTileOwner(const CGridTile* tile) const
{
    if (tile == nullptr) {
        return m_owner;
    }
    // Asks who stands on the tile now, without touching the record, so an enemy counts at once
    // although its capture has yet to finish.
    const auto record =
        std::find_if(m_tiles.begin(), m_tiles.end(), [tile](const SCityTile& entry) { return entry.tile == tile; });
    if (record == m_tiles.end()) {
        return m_owner;
    }
    // An occupied tile counts for the occupier.
    CPlayer* occupier = OccupierOf(tile);
    return occupier != nullptr && occupier != record->owner ? occupier : record->owner;
}

void CCity::StepCapture(SCityTile& record)
{
    CPlayer* occupier = OccupierOf(record.tile);
    // An empty tile or one held by its owner's stack cancels the capture, and the next attempt
    // starts from the full count.
    if (occupier == nullptr || occupier == record.owner) {
        record.capturer = nullptr;
        record.roundsLeft = RoundsNeeded();
        return;
    }
    // The first turn end only notes the capturer and counts nothing down. With 2 rounds needed,
    // the first turn end sets the capturer, the second takes the count from 2 to 1, and the third
    // reaches 0 and the tile changes hands.
    if (record.capturer == nullptr) {
        record.capturer = occupier;
        return;
    }
    // A city type that needs 0 rounds counts past 0 and is never taken.
    if (--record.roundsLeft == 0) {
        // The new record is built in full before it is assigned, so the capturer read here is
        // still the old one.
        record = {record.capturer, nullptr, record.tile, RoundsNeeded()};
    }
}

void CCity::OnTurnEnd()
{
    for (SCityTile& record : m_tiles) {
        StepCapture(record);
    }
    // A city without tiles would fail the test below and then read the front of an empty list.
    if (m_tiles.empty()) {
        return;
    }
    const bool ownerHoldsATile = std::any_of(m_tiles.begin(), m_tiles.end(),
                                             [this](const SCityTile& record) { return record.owner == m_owner; });
    // One tile is enough to keep the city. When the last one falls, the holder of the first tile
    // added gets the whole city, including tiles that a third player holds.
    if (!ownerHoldsATile) {
        SetOwner(m_tiles.front().owner);
    }
}

void CCity::Update(int elapsedMs)
{
    if (m_questMarker != nullptr) {
        m_questMarker->Update(elapsedMs);
    }
}

void CCity::ShowMissionTarget(bool shown)
{
    if (m_questMarker != nullptr) {
        m_questMarker->SetVisible(shown);
    }
}

void CCity::PlaceQuestMarker()
{
    if (m_questMarker == nullptr || m_grid == nullptr) {
        return;
    }
    // The marker goes to the mean of the tile centres: centres at x 10 and 30 put it at 20.
    float sumX = 0.0f;
    float sumY = 0.0f;
    int count = 0;
    for (const SCityTile& record : m_tiles) {
        if (record.tile == nullptr) {
            continue;
        }
        float x = 0.0f;
        float y = 0.0f;
        m_grid->GetTileCenter(record.tile->GetColumn(), record.tile->GetRow(), &x, &y);
        sumX += x;
        sumY += y;
        ++count;
    }
    // Guards the divisions below when no record has a tile.
    if (count == 0) {
        return;
    }
    m_questMarker->SetPosition(sumX / static_cast<float>(count), sumY / static_cast<float>(count), QuestMarkerDepth);
    m_questMarker->AttachToMap();
}

void CCity::Serialize(CArchive& archive)
{
    CGameObject::Serialize(archive);
    archive.SerializeString(m_name);
    archive.SerializeString(m_displayName);
    if (archive.IsWriting()) {
        archive.SerializePlayer(m_owner);
        SerializeRecords(archive);
        SerializeAreaTiles(archive);
        return;
    }
    // The records keep what was read; only the owner's sight is rebuilt.
    SetViewer(m_owner, false);
    // The old owner has lost sight of the old area tiles by now, so both the owner and the list
    // may be replaced.
    archive.SerializePlayer(m_owner);
    SerializeRecords(archive);
    SerializeAreaTiles(archive);
    // Needs the owner and the area tiles just read, so it comes after both.
    SetViewer(m_owner, true);
    PlaceQuestMarker();
}

void CCity::SerializeRecords(CArchive& archive)
{
    unsigned count = static_cast<unsigned>(m_tiles.size());
    archive.SerializeUInt(count);
    if (!archive.IsWriting()) {
        m_tiles.clear();
    }
    // Reading grows the list one record at a time, so a damaged count can
    // take no more memory than the file holds records.
    for (unsigned i = 0; i < count && !archive.Failed(); ++i) {
        // Writing works on a copy of the stored record, reading on an empty one that is filled
        // field by field.
        SCityTile record = archive.IsWriting() ? m_tiles[i] : SCityTile{};
        archive.SerializePlayer(record.owner);
        archive.SerializePlayer(record.capturer);
        archive.SerializeTile(record.tile);
        archive.SerializeInt(record.roundsLeft);
        if (!archive.IsWriting()) {
            // A record without a tile is still kept; capture and marker placement both cope with a
            // null tile.
            if (record.tile != nullptr) {
                record.tile->SetCity(this);
            }
            m_tiles.push_back(record);
        }
    }
}

void CCity::SerializeAreaTiles(CArchive& archive)
{
    unsigned count = static_cast<unsigned>(m_areaTiles.size());
    archive.SerializeUInt(count);
    if (!archive.IsWriting()) {
        m_areaTiles.clear();
    }
    for (unsigned i = 0; i < count && !archive.Failed(); ++i) {
        CGridTile* tile = archive.IsWriting() ? m_areaTiles[i] : nullptr;
        archive.SerializeTile(tile);
        // Null tiles are dropped here, unlike in the records, because SetViewer uses each area
        // tile without a test.
        if (!archive.IsWriting() && tile != nullptr) {
            m_areaTiles.push_back(tile);
        }
    }
}

} // namespace Korvath::Game
