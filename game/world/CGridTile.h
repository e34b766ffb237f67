// One map tile: terrain, road, city and bridge (and the cost class they
// make), the unit stack on it, the move reservation, and the fog of war per
// player (unknown, explored, visible) with a count of each player's viewers.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class CArchive;

namespace Korvath::Prototypes {
class CPrototypeBridge;
class CPrototypeTerrain;
class CPrototypeUnit;
} // namespace Korvath::Prototypes

namespace Korvath::Game {

class CBridge;
class CCity;
class CGrid;
class CPlayer;
class CUnitCommander;

// Aligned so that everything a scan over many tiles reads (the members up to
// the move reservation) shares one cache line.
class alignas(64) CGridTile {
public:
    // Visibility states of a player.
    enum : int {
        Unknown = 0,
        Explored = 1,
        Visible = 2
    };

    CGridTile(int column, int row)
        : m_row(row)
        , m_column(column)
    {}
    virtual ~CGridTile() = default;
    CGridTile(const CGridTile&) = delete;
    CGridTile& operator=(const CGridTile&) = delete;

    int GetColumn() const { return m_column; }
    int GetRow() const { return m_row; }

    // Null until the level sets it.
    const Prototypes::CPrototypeTerrain* GetTerrain() const { return m_terrain; }
    void SetTerrain(const Prototypes::CPrototypeTerrain* terrain);
    // A rules.xml road id; 0 = no road.
    int GetRoadId() const { return m_roadId; }
    void SetRoadId(int roadId);
    // A mappings.xml city index; 0 = no city.
    int GetCityIndex() const { return m_cityIndex; }
    void SetCityIndex(int cityIndex);
    // Tiles of one grid with the same terrain and road, without city or
    // bridge, share a class from 1 on (see CGrid::GetCostClassCount). 0 for
    // the others, whose move cost is their own, and for tiles of no grid.
    int GetCostClass() const { return m_costClass; }
    // Set while a moving stack is on its way in; cleared at every turn end.
    bool IsReserved() const { return m_reserved; }
    void SetReserved(bool reserved) { m_reserved = reserved; }

    // Not owned: the stack keeps this link itself.
    CUnitCommander* GetUnit() const { return m_unit; }
    void SetUnit(CUnitCommander* unit) { m_unit = unit; }
    // Not owned; set when a city takes the tile.
    CCity* GetCity() const { return m_city; }
    void SetCity(CCity* city) { m_city = city; }
    // Not owned. The tile also keeps what the move cost needs of the bridge:
    // its prototype (given here) and whether it stands (SetBridgeIntact,
    // which the bridge calls whenever its state changes). A new bridge is
    // intact.
    CBridge* GetBridge() const { return m_bridge; }
    void SetBridge(CBridge* bridge, const Prototypes::CPrototypeBridge* prototype);
    void SetBridgeIntact(bool intact) { m_bridgeIntact = intact; }

    // Unknown for a player without an entry, and for null.
    int GetVisibility(const CPlayer* player) const;
    // The same by player id, cheap enough for scans over many tiles.
    int GetVisibilityOfId(int playerId) const
    {
        return IsFirstPlayer(playerId) ? m_firstVisibility[static_cast<unsigned>(playerId)] : OtherVisibility(playerId);
    }
    int GetViewerCount(const CPlayer* player) const;
    // Each change appends the tile to the player's changed tiles; a null
    // player does nothing.
    void AddViewer(CPlayer* player);
    // Visible turns explored when the last viewer goes; a player without
    // viewers is left alone.
    void RemoveViewer(CPlayer* player);
    // Only a tile the player has never seen becomes explored.
    void MarkExplored(CPlayer* player);

    // Move points to enter for the unit type; negative: cannot be entered.
    // Needs the terrain and the prototype database.
    float GetMoveCost(const Prototypes::CPrototypeUnit* unit) const;

    // The ids of the players who have seen the tile, ascending; reading
    // gives each of them explored and no viewers.
    void SerializeVisibility(CArchive& archive);

private:
    friend class CGrid; // keeps its tiles in one block, placing each after

    // The first ids, which the players of a game take, have their fog of war
    // in the tile itself; any other id (a save may hold any) in a map.
    static constexpr int FirstPlayers = 4;

    CGridTile() = default;
    void PlaceAt(CGrid* grid, int column, int row);
    void UpdateCostClass();
    static bool IsFirstPlayer(int playerId) { return playerId >= 0 && playerId < FirstPlayers; }
    int OtherVisibility(int playerId) const;
    void SetVisibility(int playerId, int state);
    // Ascending.
    std::vector<int> SeenPlayerIds() const;

    const Prototypes::CPrototypeTerrain* m_terrain = nullptr;
    CUnitCommander* m_unit = nullptr;
    CBridge* m_bridge = nullptr;
    int m_roadId = 0;
    int m_cityIndex = 0;
    int m_row = 0;
    int m_column = 0;
    int m_costClass = 0;
    std::array<std::uint8_t, FirstPlayers> m_firstVisibility{}; // by player id
    bool m_reserved = false;
    std::map<int, int> m_otherVisibility; // player id -> state, never Unknown
    std::map<int, int> m_viewerCounts;    // player id -> viewers seeing the tile now
    CCity* m_city = nullptr;
    CGrid* m_grid = nullptr; // the owner; null for a tile on its own
    const Prototypes::CPrototypeBridge* m_bridgePrototype = nullptr;
    bool m_bridgeIntact = false;
};

} // namespace Korvath::Game
