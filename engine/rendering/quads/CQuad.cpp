/*
 * Keeps a rectangle's size and pivot and rewrites its four corner positions whenever a side
 * changes. Derived classes attach the vertex buffer, and until then a new size is only stored.
 */
#include "engine/rendering/quads/CQuad.h"

#include "engine/rendering/resources/CVertexBuffer.h"

namespace Rendering {

CQuad::CQuad(CRenderer* renderer, const CVector2& pivot)
    : m_pivot(pivot)
    , m_renderer(renderer)
{}

CQuad::~CQuad() = default;

void CQuad::SetWidth(float width)
{
    m_width = width;
    PlaceCorners();
}

void CQuad::SetHeight(float height)
{
    m_height = height;
    PlaceCorners();
}

void CQuad::PlaceCorners()
{
    CVertexBuffer* buffer = GetVertexBuffer();
    if (!buffer || buffer->GetVertexCount() < 4) {
        return;
    }
    // The pivot lands on the node's origin: width 100 with pivot.x 0.25 spans -25 to 75.
    const float left = -m_pivot.x * m_width;
    const float right = m_width - m_pivot.x * m_width;
    const float bottom = -m_pivot.y * m_height;
    const float top = m_height - m_pivot.y * m_height;
    const float corners[4][2] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    for (unsigned i = 0; i < 4; ++i) {
        float* position = buffer->GetVertex(i).position;
        position[0] = corners[i][0];
        position[1] = corners[i][1];
        position[2] = 0.0f;
    }
    // The bounding sphere follows from the positions, so it must be refreshed after them.
    buffer->UpdateBoundingSphere();
}

} // namespace Rendering
