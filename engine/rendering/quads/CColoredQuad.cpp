/*
 * Builds a four-corner quad whose indices either fill it or trace its border, and colours it
 * through a shader parameter. The constructor sets up buffers, size and corners, then the effect,
 * and applies the default opaque white last, once the parameter has been looked up. Later colour
 * changes touch only that parameter, not the vertices.
 */
#include "engine/rendering/quads/CColoredQuad.h"

#include "engine/rendering/CRenderer.h"
#include "engine/rendering/effects/CBaseEffect.h"
#include "engine/rendering/resources/CIndexBuffer.h"
#include "engine/rendering/resources/CVertexBuffer.h"

namespace Rendering {

CColoredQuad::CColoredQuad(CRenderer* renderer, float width, float height, const CVector2& pivot, bool outline)
    : CQuad(renderer, pivot)
{
    static constexpr std::uint32_t filled[6] = {0, 1, 2, 0, 2, 3};
    // The fifth index returns to corner 0 and closes the outline.
    static constexpr std::uint32_t border[5] = {0, 1, 2, 3, 0};
    const std::uint32_t* indices = outline ? border : filled;
    const unsigned count = outline ? 5 : 6;
    CIndexBuffer* indexBuffer = renderer->CreateIndexBuffer(count);
    for (unsigned i = 0; i < count; ++i) {
        indexBuffer->GetIndices()[i] = indices[i];
    }
    SetIndexBuffer(indexBuffer);

    CVertexFormat format;
    format.SetPosition(1);
    format.clientMemory = true;
    SetVertexBuffer(renderer->CreateVertexBuffer(format, 4));
    m_width = width;
    m_height = height;
    // Corners can be written only after the vertex buffer and both sizes are set.
    PlaceCorners();

    m_effect = new CBaseEffect("data/shaders/VertexColor.cg", "data/shaders/FragmentColor.cg", renderer);
    m_effect->blend.blendEnabled = true;
    m_effect->overrideBlend = true;
    if (outline) {
        m_effect->primitive = 2;
    }
    m_inColor = m_effect->GetFragmentParameter("InColor");
    AddEffect(m_effect);
    SetColor(CColor());
}

CColoredQuad::~CColoredQuad() = default;

void CColoredQuad::SetColor(const CColor& color)
{
    m_color = color;
    // Without the parameter the colour is still remembered, so GetColor reports it although the
    // shader gets nothing.
    if (!m_inColor) {
        return;
    }
    const float values[4] = {color.r, color.g, color.b, color.a};
    m_inColor->SetVector4(values);
}

} // namespace Rendering
