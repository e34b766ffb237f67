// A picture too large for one texture, cut into tiles of at most the given
// size; the tiles are its children (not marked owned: it deletes them).
#pragma once

#include "engine/rendering/CNode.h"
#include "engine/rendering/math/CVector2.h"

#include <string>
#include <vector>

namespace Rendering {

class CRenderer;
class CTexturedQuad;

class CBigQuad : public CNode {
public:
    // Frees the full picture afterwards through the renderer's sweep.
    CBigQuad(const std::string& path, CRenderer* renderer, const CVector2& pivot, int maxTileWidth, int maxTileHeight,
             bool flipX, bool flipY);
    ~CBigQuad() override;

    const std::vector<CTexturedQuad*>& GetTiles() const { return m_tiles; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }

private:
    std::vector<CTexturedQuad*> m_tiles; // owned
    float m_width = 0.0f;
    float m_height = 0.0f;
};

} // namespace Rendering
