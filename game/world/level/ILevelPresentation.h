// What the level draws on top of its logic: the level picture that every
// drawable of the map hangs under, the fog overlay, the marker effects, the
// path arrows and the minimap. The level forwards to it in its own order;
// the installed factory makes one per loaded level, silent by default.
#pragma once

#include <memory>
#include <string>

namespace Rendering {
class CNode;
class CRenderer;
} // namespace Rendering

namespace Korvath::Game {

class CGridTile;
class CLevel;
class CPlayer;

class ILevelPresentation {
public:
    virtual ~ILevelPresentation() = default;

    // The level picture; null when nothing is drawn.
    virtual Rendering::CNode* GetPicture() = 0;
    // The level picture's size in map pixels, truncated.
    virtual void GetMapSize(int* width, int* height) const = 0;

    // The overlay's viewing player; every tile is refreshed.
    virtual void SetViewingPlayer(CPlayer* player) = 0;
    // Colour and fog half of one tile for the viewing player.
    virtual void UpdateTile(CGridTile* tile) = 0;
    // The map point under the cursor: hover colour and path arrows.
    virtual void UpdateHover(float x, float y) = 0;
    virtual void HideArrows() = 0;

    virtual void RefreshSelection() = 0;
    virtual void RefreshAttackMarkers() = 0;
    virtual void RefreshSkillTargetMarkers() = 0;
    virtual void HideSelectionMarker() = 0;
    // Map pixels; z is the depth under the level picture.
    virtual void MoveSelectionMarker(float x, float y, float z) = 0;

    virtual void UpdateMarkers(int elapsedMs) = 0;
    virtual void OnTurnEnd() = 0;
    // Rebuilds the render list from the level picture and draws it.
    virtual void Draw(Rendering::CRenderer& renderer) = 0;

    // The minimap's symbols, once the level's objects exist.
    virtual void BuildMinimap() = 0;
    // viewOrigin: the camera's map position (x, y).
    virtual void UpdateMinimap(const int* viewOrigin, bool showMissionTargets) = 0;
    // Null when nothing is drawn; the front end hangs it into its GUI pass.
    virtual Rendering::CNode* GetMinimapNode() = 0;
    // The minimap picture's size in pixels; 0 x 0 without a minimap.
    virtual void GetMinimapSize(float* width, float* height) const = 0;
    // The view origin that centres the minimap's view frame on the point
    // (minimap pixels from its top-left corner).
    virtual void GetViewOriginAt(int x, int y, int* originX, int* originY) const = 0;
};

class ILevelPresentationFactory {
public:
    virtual ~ILevelPresentationFactory() = default;

    // Called once the level's grid exists, possibly on the game-building
    // worker. Null with a message naming the file when the level cannot be
    // drawn; the level is then refused.
    virtual std::unique_ptr<ILevelPresentation> Create(CLevel& level, const std::string& picturePath,
                                                       std::string& error) = 0;
};

// The installed factory (never null: a silent one by default). Set before
// the game is built; not owned.
ILevelPresentationFactory& GetLevelPresentationFactory();
void SetLevelPresentationFactory(ILevelPresentationFactory* factory);

} // namespace Korvath::Game
