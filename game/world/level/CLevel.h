// The loaded map as the game logic sees it: the grid built from a level
// file, the starting objects the file places, the unit stacks and bridges on
// the map and the selected tile. The level picture, overlay, markers and
// minimap draw on top of this.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Korvath::Prototypes {
class CPrototypeBridge;
}

namespace Korvath::Game {

class CBridge;
class CGrid;
class CGridTile;
class CPlayer;
class ILevelObjectFactory;
class IWorldUnit;
struct SLevelContent;

class CLevel {
public:
    CLevel();
    ~CLevel();
    CLevel(const CLevel&) = delete;
    CLevel& operator=(const CLevel&) = delete;

    // Reads the level file at the path (relative to the installation) and
    // builds the grid, one row and column larger than the file, the added
    // ones blocked. With createObjects the factory places the bridges,
    // cities and stacks (a null factory places none) and the cities get
    // their initial owners. False with a message when the file or one of its
    // objects is refused; the level is then unusable.
    [[nodiscard]] bool LoadFile(const char* path, bool createObjects, ILevelObjectFactory* factory, std::string& error);

    // The path given to LoadFile; saves store it.
    const std::string& GetFileName() const { return m_fileName; }
    const std::string& GetPicture() const { return m_picture; }
    // Null before a file was loaded.
    CGrid* GetGrid() const { return m_grid.get(); }

    void Update(int elapsedMs);
    // Clears every tile's move reservation.
    void OnTurnEnd();

    CGridTile* GetSelectedTile() const { return m_selectedTile; }
    void SetSelectedTile(CGridTile* tile) { m_selectedTile = tile; }
    // No tile selected.
    void ClearSelection() { m_selectedTile = nullptr; }
    void HideSelectionMarker() {}
    // A stack finished a step of a move.
    void OnStackMoved(IWorldUnit* stack);
    CPlayer* GetViewingPlayer() const { return m_viewingPlayer; }
    void SetViewingPlayer(CPlayer* player) { m_viewingPlayer = player; }

    // A stack placed on the map.
    void RegisterUnit(IWorldUnit* stack);
    // A stack removed from the game; the selection goes with its tile.
    void UnregisterUnit(IWorldUnit* stack);
    // A stack leaving its container onto the map (posts the leave event).
    void AddUnit(IWorldUnit* stack);
    // A stack entering a container (posts the enter event when it was listed).
    void RemoveUnit(IWorldUnit* stack);
    const std::vector<IWorldUnit*>& GetUnits() const { return m_units; }

    // The tile's bridge becomes the bridge.
    void AddBridge(CBridge* bridge, CGridTile* tile, const Prototypes::CPrototypeBridge* prototype);
    const std::vector<std::pair<CBridge*, CGridTile*>>& GetBridges() const { return m_bridges; }

private:
    void BuildGrid(const SLevelContent& content);
    bool CreateObjects(const SLevelContent& content, ILevelObjectFactory& factory, std::string& error);
    // Takes the stack out of the list; false when it was not listed.
    bool Unlist(IWorldUnit* stack);

    std::string m_fileName;
    std::string m_picture;
    std::unique_ptr<CGrid> m_grid;
    CGridTile* m_selectedTile = nullptr;
    CPlayer* m_viewingPlayer = nullptr;
    std::vector<IWorldUnit*> m_units;                       // not owned: game objects
    std::vector<std::pair<CBridge*, CGridTile*>> m_bridges; // not owned: game objects
};

} // namespace Korvath::Game
