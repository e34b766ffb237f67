// The level as the player sees it: the level picture (every drawable of the
// map hangs under it), the fog overlay, the selection, attack and skill
// markers, the path arrows to the hovered tile and the minimap, with the
// refresh decisions that need the stacks' destinations and targets.
#pragma once

#include "engine/rendering/CQuadBatcher.h"
#include "game/view/level/CMapLayerCopy.h"
#include "game/world/level/ILevelPresentation.h"

#include <memory>
#include <string>
#include <vector>

namespace Rendering {
class CBigQuad;
class CTexturedQuad;
} // namespace Rendering

namespace Korvath::Game {

class CEffect;
class CLevelOverlay;
class CMinimap;
class CUnitCommander;

class CLevelPresentation final : public ILevelPresentation {
public:
    // Null with a message naming the picture when the level picture cannot
    // be read. Without its minimap or fog picture the level has no minimap
    // or an undrawn overlay.
    static std::unique_ptr<CLevelPresentation> Create(CLevel& level, const std::string& picturePath,
                                                      Rendering::CRenderer* renderer, int screenWidth, int screenHeight,
                                                      std::string& error);
    ~CLevelPresentation() override;

    Rendering::CNode* GetPicture() override;
    void GetMapSize(int* width, int* height) const override;
    void SetViewingPlayer(CPlayer* player) override;
    void UpdateTile(CGridTile* tile) override;
    void UpdateHover(float x, float y) override;
    void HideArrows() override;
    void RefreshSelection() override;
    void RefreshAttackMarkers() override;
    void RefreshSkillTargetMarkers() override;
    void HideSelectionMarker() override;
    void MoveSelectionMarker(float x, float y, float z) override;
    void UpdateMarkers(int elapsedMs) override;
    void OnTurnEnd() override;
    void Draw(Rendering::CRenderer& renderer) override;
    void BuildMinimap() override;
    void UpdateMinimap(const int* viewOrigin, bool showMissionTargets) override;
    Rendering::CNode* GetMinimapNode() override;
    void GetMinimapSize(float* width, float* height) const override;
    void GetViewOriginAt(int x, int y, int* originX, int* originY) const override;

    // What the tests read back.
    CLevelOverlay& GetOverlay() { return *m_overlay; }
    CMinimap* GetMinimap() { return m_minimap.get(); }
    const std::vector<Rendering::CTexturedQuad*>& GetArrows() const { return m_arrows; }
    CEffect* GetSelectionMarker() const { return m_selectionMarker; }
    const std::vector<CEffect*>& GetAttackMarkers() const { return m_attackMarkers; }
    const std::vector<CEffect*>& GetSkillMarkers() const { return m_skillMarkers; }

private:
    CLevelPresentation(CLevel& level, Rendering::CRenderer* renderer);

    // The stack the selection shows: the open container menu's, else the
    // selected tile's; null when none or not the viewer's.
    CUnitCommander* ChosenStack() const;
    // The selected tile's stack when it is the viewer's and idle.
    CUnitCommander* IdleSelectedStack() const;
    CEffect* AddMarker(const char* name);
    void GrowPool(std::vector<CEffect*>& pool, std::size_t count, const char* name);
    void ShowPathTo(const std::vector<CGridTile*>& path);
    // The picture's tiles and the overlay lead the drawn list: how many.
    std::size_t CountLayerDrawables() const;
    SMapLayerState LayerState(const Rendering::CRenderer& renderer, std::size_t drawables) const;

    CLevel& m_level;
    Rendering::CRenderer* m_renderer;
    std::unique_ptr<Rendering::CBigQuad> m_picture;
    CLevelOverlay* m_overlay = nullptr; // an owned child of the picture
    std::vector<std::unique_ptr<CEffect>> m_markers;
    CEffect* m_selectionMarker = nullptr; // null without "SelectUnit"
    std::vector<CEffect*> m_attackMarkers;
    std::vector<CEffect*> m_skillMarkers;
    std::vector<Rendering::CTexturedQuad*> m_arrows; // owned children of the picture
    std::unique_ptr<CMinimap> m_minimap;             // null without a minimap picture
    Rendering::CQuadBatcher m_batcher;
    CMapLayerCopy m_layerCopy;
    std::vector<CGridTile*> m_scratchTiles;
};

} // namespace Korvath::Game
