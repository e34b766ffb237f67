// Many quads in one draw: sprites of one texture, or filled rectangles of
// one colour. Each quad is copied in already placed (corners moved by the
// matrix it is added with, texture coordinates shifted to its frame), so
// the batch draws with its own world transform, normally the identity.
// Quads drawn in one draw keep their order, as separate draws would.
#pragma once

#include "engine/core/CSmartPointer.h"
#include "engine/rendering/CRenderableBase.h"
#include "engine/rendering/math/CColor.h"
#include "engine/rendering/math/CVector2.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Rendering {

class CQuad;
class CRenderer;
class CTexture;

// The x-y extent of a placed quad, edges included.
struct SQuadArea {
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;

    bool Overlaps(const SQuadArea& other) const
    {
        return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
    }
};

class CQuadBatch final : public CRenderableBase {
public:
    static constexpr std::size_t FloatsPerVertex = 5; // x, y, z, u, v
    static constexpr std::size_t FloatsPerQuad = 4 * FloatsPerVertex;

    // A quad's corners as a batch draws them, and the area they cover.
    struct SPlacedQuad {
        std::array<float, FloatsPerQuad> vertices;
        SQuadArea area;
    };

    enum class EPasses {
        // The passes a single sprite of the texture draws: opaque texels
        // with depth writes, then the soft edges blended without.
        AsSprite,
        // Every texel blended in one pass: the same picture as AsSprite
        // where all quads lie in one plane.
        OneBlended
    };

    CQuadBatch(CRenderer* renderer, CTexture* texture, EPasses passes);
    // Filled rectangles, blended, as a filled coloured quad draws.
    CQuadBatch(CRenderer* renderer, const CColor& colour);
    ~CQuadBatch() override;
    CQuadBatch(const CQuadBatch&) = delete;
    CQuadBatch& operator=(const CQuadBatch&) = delete;

    // The quad's four corners moved by model (row-major), with its texture
    // coordinates plus frameOffset; false for a quad without four corners.
    static bool Place(const CQuad& quad, const float model[16], CVector2 frameOffset, SPlacedQuad& placed);

    void Clear();
    void Add(const SPlacedQuad& placed);
    // Place, then Add.
    void Add(const CQuad& quad, const float model[16], CVector2 frameOffset = {});
    // Whether a quad of the batch covers part of area.
    bool Overlaps(const SQuadArea& area) const;
    std::size_t GetQuadCount() const { return m_staged.size() / FloatsPerQuad; }
    CTexture* GetTexture() const { return m_texture.Get(); }
    const CColor& GetColor() const { return m_colour; }

    // Callers cull what they add: a batch with quads is always drawn.
    bool IsVisible(const SPlane* planes) const override;
    void Render(CRenderer* renderer) override;

private:
    void Reserve(std::size_t quads);

    Service::CSmartPointer<CTexture> m_texture;
    CColor m_colour;
    std::vector<float> m_staged; // the quads added since the last Clear
    std::vector<SQuadArea> m_areas;
    std::size_t m_capacity = 0; // quads the buffers hold
};

} // namespace Rendering
