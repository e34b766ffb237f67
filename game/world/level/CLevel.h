// The loaded map: the grid built from a level file, the starting objects the
// file places, the unit stacks and bridges on the map, the selected tile and
// the view objects that draw them. The level picture, overlay, markers,
// arrows and minimap are its presentation, made by the installed factory.
#pragma once

#include "game/world/level/CViewObject.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct CVector3;

namespace Rendering {
class CRenderer;
}

namespace Korvath::Prototypes {
class CPrototypeBridge;
}

namespace Korvath::Game {

class CBridge;
class CGrid;
class CGridTile;
class CPlayer;
class ILevelObjectFactory;
class ILevelPresentation;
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

    // Markers, then finished view objects deleted, then the others updated.
    void Update(int elapsedMs);
    // Clears every tile's move reservation; markers and view objects count
    // the turn.
    void OnTurnEnd();
    // The world pass: RefreshVisibility, then the level picture drawn.
    void Render(Rendering::CRenderer& renderer);
    // The changed tiles of the viewer refreshed; each view object enabled
    // exactly when its tile is visible to the viewer and it hides no stack
    // of another owner.
    void RefreshVisibility();
    // The level picture's size (0 x 0 when nothing is drawn).
    void GetMapSize(int* width, int* height) const;
    // The position of the first listed stack of side 0, else the origin.
    CVector3 GetStartPosition() const;

    CGridTile* GetSelectedTile() const { return m_selectedTile; }
    void SetSelectedTile(CGridTile* tile) { m_selectedTile = tile; }
    // No tile selected.
    void ClearSelection() { m_selectedTile = nullptr; }
    void UpdateHover(float x, float y);
    void RefreshSelection();
    void RefreshAttackMarkers();
    void RefreshSkillTargetMarkers();
    void HideSelectionMarker();
    // A stack finished a step of a move.
    void OnStackMoved(IWorldUnit* stack);
    CPlayer* GetViewingPlayer() const { return m_viewingPlayer; }
    // Every tile is refreshed for the new viewer.
    void SetViewingPlayer(CPlayer* player);
    // Never null once a file was loaded.
    ILevelPresentation* GetPresentation() const { return m_presentation.get(); }

    // A stack placed on the map. The level takes its view object (a stack
    // registered again keeps the view it gave) and deletes it once it has
    // finished, or with itself.
    void RegisterUnit(IWorldUnit* stack, std::unique_ptr<CViewObject> view = nullptr);
    // A stack removed from the game; the selection goes with its tile. Its
    // view object stays until it has finished.
    void UnregisterUnit(IWorldUnit* stack);
    // A stack leaving its container onto the map (posts the leave event).
    void AddUnit(IWorldUnit* stack);
    // A stack entering a container (posts the enter event when it was
    // listed); its view object stays listed, undrawn without a tile.
    void RemoveUnit(IWorldUnit* stack);
    const std::vector<IWorldUnit*>& GetUnits() const { return m_units; }

    // The tile's bridge becomes the bridge; its view object (owned by the
    // bridge) goes onto the tile.
    void AddBridge(CBridge* bridge, CGridTile* tile, const Prototypes::CPrototypeBridge* prototype,
                   CViewObject* view = nullptr);
    const std::vector<CViewObject*>& GetViewObjects() const { return m_viewObjects; }
    const std::vector<std::pair<CBridge*, CGridTile*>>& GetBridges() const { return m_bridges; }

private:
    void BuildGrid(const SLevelContent& content);
    bool CreateObjects(const SLevelContent& content, ILevelObjectFactory& factory, std::string& error);
    // Takes the stack out of the list; false when it was not listed.
    bool Unlist(IWorldUnit* stack);
    void AddView(CViewObject* view, IWorldUnit* stack, bool owned);
    // The view object a listed stack gave; null for none.
    CViewObject* FindView(const IWorldUnit* stack) const;
    void DeleteViewAt(std::size_t index);
    void ShowIfVisible(CViewObject& view) const;

    struct SViewOwner {
        IWorldUnit* stack; // null for bridges and once the stack left the game
        bool owned;        // unit views; bridges delete their own
    };

    std::string m_fileName;
    std::string m_picture;
    std::unique_ptr<CGrid> m_grid;
    CGridTile* m_selectedTile = nullptr;
    CPlayer* m_viewingPlayer = nullptr;
    std::vector<IWorldUnit*> m_units;                       // not owned: game objects
    std::vector<std::pair<CBridge*, CGridTile*>> m_bridges; // not owned: game objects
    std::vector<CViewObject*> m_viewObjects;                // see m_viewOwners
    std::vector<SViewOwner> m_viewOwners;                   // one per view object
    std::unique_ptr<ILevelPresentation> m_presentation;
};

} // namespace Korvath::Game
