#include "engine/rendering/quads/CQuadBatch.h"

#include "engine/rendering/CRenderer.h"
#include "engine/rendering/effects/CBaseEffect.h"
#include "engine/rendering/effects/CEffectParameter.h"
#include "engine/rendering/quads/CQuad.h"
#include "engine/rendering/quads/SpritePasses.h"
#include "engine/rendering/resources/CIndexBuffer.h"
#include "engine/rendering/resources/CTexture.h"
#include "engine/rendering/resources/CVertexBuffer.h"

#include <algorithm>
#include <cstdint>

namespace Rendering {
namespace {

constexpr std::size_t SmallestCapacity = 16;

} // namespace

CQuadBatch::CQuadBatch(CRenderer* renderer, CTexture* texture, EPasses passes)
    : m_texture(texture)
{
    const CImage* image = texture != nullptr ? texture->GetImage() : nullptr;
    CBaseEffect* first = MakeSpriteEffect(renderer, texture);
    AddEffect(first);
    if (passes == EPasses::OneBlended) {
        first->blend.blendEnabled = true;
        first->overrideBlend = true;
        return;
    }
    if (HasAlpha(image)) {
        SetOpaqueTexelsPass(*first);
    }
    if (HasSoftEdges(image)) {
        CBaseEffect* second = MakeSpriteEffect(renderer, texture);
        SetSoftEdgesPass(*second);
        AddEffect(second);
    }
}

CQuadBatch::CQuadBatch(CRenderer* renderer, const CColor& colour)
    : m_colour(colour)
{
    auto* effect = new CBaseEffect("data/shaders/VertexColor.cg", "data/shaders/FragmentColor.cg", renderer);
    effect->blend.blendEnabled = true;
    effect->overrideBlend = true;
    if (CEffectParameter* inColor = effect->GetFragmentParameter("InColor")) {
        const float values[4] = {colour.r, colour.g, colour.b, colour.a};
        inColor->SetVector4(values);
    }
    AddEffect(effect);
}

CQuadBatch::~CQuadBatch() = default;

void CQuadBatch::Clear()
{
    m_staged.clear();
}

void CQuadBatch::Add(const CQuad& quad, const float model[16], CVector2 frameOffset)
{
    const CVertexBuffer* corners = quad.GetVertexBuffer();
    if (corners == nullptr || corners->GetVertexCount() < 4) {
        return;
    }
    const bool textured = corners->GetFormat().HasTexCoord(0);
    for (unsigned i = 0; i < 4; ++i) {
        const CVertex& vertex = corners->GetVertex(i);
        const float* p = vertex.position;
        for (int row = 0; row < 3; ++row) {
            const float* m = model + row * 4;
            m_staged.push_back(m[0] * p[0] + m[1] * p[1] + m[2] * p[2] + m[3]);
        }
        m_staged.push_back(textured ? vertex.texCoords[0][0] + frameOffset.x : 0.0f);
        m_staged.push_back(textured ? vertex.texCoords[0][1] + frameOffset.y : 0.0f);
    }
}

bool CQuadBatch::IsVisible(const SPlane*) const
{
    return !m_staged.empty();
}

void CQuadBatch::Reserve(std::size_t quads)
{
    if (quads <= m_capacity) {
        return;
    }
    m_capacity = std::max({quads, 2 * m_capacity, SmallestCapacity});
    CVertexFormat format;
    format.SetPosition(1);
    format.SetTexCoord(0, 2);
    format.clientMemory = true;
    SetVertexBuffer(new CVertexBuffer(format, static_cast<unsigned>(m_capacity * 4), true));
    auto* indices = new CIndexBuffer(static_cast<unsigned>(m_capacity * 6), true);
    static constexpr std::uint32_t order[6] = {0, 1, 2, 0, 2, 3};
    for (std::size_t quad = 0; quad < m_capacity; ++quad) {
        for (std::size_t k = 0; k < 6; ++k) {
            indices->GetIndices()[quad * 6 + k] = static_cast<std::uint32_t>(quad * 4 + order[k]);
        }
    }
    SetIndexBuffer(indices);
}

void CQuadBatch::Render(CRenderer* renderer)
{
    const std::size_t quads = GetQuadCount();
    if (quads == 0) {
        return;
    }
    Reserve(quads);
    CVertexBuffer& vertices = *GetVertexBuffer();
    const float* from = m_staged.data();
    for (unsigned i = 0; i < quads * 4; ++i, from += FloatsPerVertex) {
        CVertex& vertex = vertices.GetVertex(i);
        std::copy(from, from + 3, vertex.position);
        std::copy(from + 3, from + 5, vertex.texCoords[0]);
    }
    GetIndexBuffer()->SetDrawCount(static_cast<unsigned>(quads * 6));
    CRenderableBase::Render(renderer);
}

} // namespace Rendering
