// The fog-of-war overlay over the level picture: one quad per tile,
// coloured by visibility, hover and reachability, showing the left (mask)
// or right (fog) half of the fog picture. Only the tiles that show
// something are drawn. The picture's margin beyond the grid lies under fog
// for good: it is no part of the map.
#pragma once

#include "engine/rendering/CRenderableBase.h"
#include "game/view/level/SOverlayColours.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Rendering {
class CRenderer;
}

namespace Korvath::Game {

class CGrid;
class CGridTile;
class CPlayer;

class CLevelOverlay final : public Rendering::CRenderableBase {
public:
    // The colours come from ini/colors.xml; the quads are written for an
    // empty viewer (every tile unknown) until SetViewingPlayer. The margin
    // reaches out to the picture's size.
    CLevelOverlay(const CGrid& grid, float pictureWidth, float pictureHeight, const std::string& fogPicturePath,
                  Rendering::CRenderer* renderer);
    ~CLevelOverlay() override;

    // Hover, then visibility, then reachability. Tiles outside the grid are ignored.
    virtual void UpdateTile(CGridTile* tile);
    void UpdateTiles(const std::vector<CGridTile*>& tiles);
    // The old and the new tiles are refreshed.
    void SetReachableTiles(const std::vector<CGridTile*>& tiles);
    // Refreshes the tile left and the tile entered.
    void SetHoveredTile(CGridTile* tile);
    CGridTile* GetHoveredTile() const { return m_hoveredTile; }
    // Every tile is refreshed.
    void SetViewingPlayer(CPlayer* player);

    // Draws only the tiles that show something.
    void Render(Rendering::CRenderer* renderer) override;
    // The tiles drawn at the next render.
    unsigned GetDrawnTileCount();
    // Changes whenever what the overlay draws changes.
    std::uint64_t GetRevision() const { return m_revision; }

private:
    void WriteQuad(int quad, int column, int row);
    void RebuildIndices();
    int QuadOf(const CGridTile* tile) const;

    const CGrid& m_grid;
    CGridTile* m_hoveredTile = nullptr;
    CPlayer* m_viewingPlayer = nullptr;
    std::vector<CGridTile*> m_reachableTiles;
    SOverlayColours m_colours;
    std::vector<bool> m_shows; // per quad: drawn
    bool m_indicesChanged = true;
    std::uint64_t m_revision = 0;
};

} // namespace Korvath::Game
