// A rectangle in the node's plane z = 0 around a pivot (fractions of the
// width and height). Vertices: 0 lower left, 1 lower right, 2 upper right,
// 3 upper left.
#pragma once

#include "engine/rendering/CRenderableBase.h"
#include "engine/rendering/math/CVector2.h"

namespace Rendering {

class CQuad : public CRenderableBase {
public:
    ~CQuad() override;

    void SetWidth(float width);
    void SetHeight(float height);
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    const CVector2& GetPivot() const { return m_pivot; }

protected:
    CQuad(CRenderer* renderer, const CVector2& pivot);
    // Writes the four corners of the current size (texture coordinates stay).
    void PlaceCorners();

    CVector2 m_pivot;
    CRenderer* m_renderer;
    float m_width = 0.0f;
    float m_height = 0.0f;
};

} // namespace Rendering
