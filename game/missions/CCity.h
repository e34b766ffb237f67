// A city on the map (game object type 3): one or more tiles, each captured
// separately by an enemy that stays on it for a number of turn ends; the
// whole city changes hands once no tile is held by its owner any more. The
// owner sees the tiles around the city and earns its income.
#pragma once

#include "game/world/CGameObject.h"
#include "game/world/IWorldCity.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvath::Prototypes {
class CPrototypeCity;
}

namespace Korvath::Game {

class CGrid;
class CGridTile;
class CPlayer;
class IQuestMarker;

// One tile of a city and the state of its capture.
struct SCityTile {
    CPlayer* owner = nullptr;    // null: nobody
    CPlayer* capturer = nullptr; // null: no capture running
    CGridTile* tile = nullptr;
    int roundsLeft = 0; // turn ends the capturer must still stay
};

class CCity final : public CGameObject, public IWorldCity {
public:
    // Created by the level (and by loading with an empty name) on the
    // level's grid, which outlives it; the game world deletes it after
    // removal. The type is never null.
    CCity(std::string name, const Prototypes::CPrototypeCity* prototype, const CGrid* grid);
    ~CCity() override;

    void Update(int elapsedMs) override;
    // The capture step, at the end of every player's turn.
    void OnTurnEnd() override;
    void Serialize(CArchive& archive) override;
    IWorldCity* AsWorldCity() override { return this; }

    CCity* GetCity() override { return this; }
    const std::string& GetName() const override { return m_name; }
    const Prototypes::CPrototypeCity* GetCityType() const override { return m_prototype; }
    CPlayer* GetOwner() const override { return m_owner; }
    // Moves the sight of the area tiles to the new owner and resets every
    // tile record to it.
    void SetOwner(CPlayer* owner) override;
    void AddTile(CGridTile* tile) override;
    int GetTileCount() const override { return static_cast<int>(m_tiles.size()); }
    // The owner of the index-th record; null for none or an index outside.
    CPlayer* GetTileOwner(int index) const override;
    // The owner that counts for a tile: an occupier of another player than
    // the record's owner, else the record's owner; the city's owner for a
    // null or foreign tile.
    CPlayer* GetTileOwner(const CGridTile* tile) const;
    void ShowMissionTarget(bool shown) override;

    const std::string& GetDisplayName() const { return m_displayName; }
    const Prototypes::CPrototypeCity* GetPrototype() const { return m_prototype; }
    const std::vector<SCityTile>& GetTiles() const { return m_tiles; }
    const std::vector<CGridTile*>& GetAreaTiles() const { return m_areaTiles; }
    // Null when the effect could not be made.
    IQuestMarker* GetQuestMarker() const { return m_questMarker.get(); }

private:
    int RoundsNeeded() const;
    void AddAreaTiles(const CGridTile& tile);
    void SetViewer(CPlayer* player, bool viewing);
    void StepCapture(SCityTile& record);
    // Moves the marker to the middle of the city's tiles, on the map.
    void PlaceQuestMarker();
    void SerializeRecords(CArchive& archive);
    void SerializeAreaTiles(CArchive& archive);

    std::string m_name;        // a mappings.xml name, also the text key
    std::string m_displayName; // the localised name
    const Prototypes::CPrototypeCity* m_prototype;
    const CGrid* m_grid;
    std::vector<SCityTile> m_tiles;      // in the order they were added
    std::vector<CGridTile*> m_areaTiles; // the owner sees these; repeats allowed
    CPlayer* m_owner = nullptr;
    std::unique_ptr<IQuestMarker> m_questMarker;
};

} // namespace Korvath::Game
