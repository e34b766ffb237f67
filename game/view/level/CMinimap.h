// The minimap: the level's small picture with city and stack symbols, the
// shown mission targets above them and the outline of the view.
#pragma once

#include "engine/rendering/CNode.h"

#include <memory>
#include <string>
#include <vector>

namespace Rendering {
class CColoredQuad;
class CQuadBatch;
class CRenderer;
class CTexturedQuad;
} // namespace Rendering

namespace Korvath::Game {

class CCity;
class CLevel;

class CMinimap {
public:
    // levelWidth, levelHeight: the level picture's size (above 0); the
    // screen is the display mode's size.
    CMinimap(CLevel& level, const std::string& picturePath, float levelWidth, float levelHeight, int screenWidth,
             int screenHeight, Rendering::CRenderer* renderer);
    ~CMinimap();
    CMinimap(const CMinimap&) = delete;
    CMinimap& operator=(const CMinimap&) = delete;

    // False when the minimap picture cannot be read: the level then has none.
    bool IsUsable() const;
    // One city symbol per city tile, column by column, each new one in front.
    void Build();
    void Update(const int* viewOrigin, bool showMissionTargets);
    void GetViewOriginAt(int x, int y, int* originX, int* originY) const;

    Rendering::CNode* GetRoot() { return &m_root; }
    float GetPictureWidth() const;
    float GetPictureHeight() const;
    const std::vector<Rendering::CTexturedQuad*>& GetCitySymbols() const { return m_citySymbols; }
    const std::vector<Rendering::CTexturedQuad*>& GetUnitSymbols() const { return m_unitSymbols; }
    const Rendering::CNode& GetTopNode() const { return m_top; }
    const Rendering::CColoredQuad& GetViewFrame() const { return *m_viewFrame; }

private:
    Rendering::CTexturedQuad* AddSymbol();
    // The shown symbols in their drawing order into the one draw of them.
    void FillSymbolBatch();

    CLevel& m_level;
    Rendering::CRenderer* m_renderer;
    Rendering::CNode m_root; // owns the picture and the symbols
    Rendering::CNode m_top;  // borrows the shown targets
    Rendering::CTexturedQuad* m_picture;
    std::unique_ptr<Rendering::CColoredQuad> m_viewFrame;
    std::unique_ptr<Rendering::CQuadBatch> m_symbolBatch; // draws the symbols, which do not draw themselves
    std::vector<Rendering::CTexturedQuad*> m_citySymbols;
    std::vector<Rendering::CTexturedQuad*> m_unitSymbols;
    std::vector<CCity*> m_cities;              // one per city tile
    std::vector<Rendering::CNode*> m_borrowed; // scratch of Update
    float m_scaleX = 0.0f;
    float m_scaleY = 0.0f;
    int m_buildingType;
};

} // namespace Korvath::Game
