/*
 * Collects quads that are already transformed and draws them with one set of buffers. Place moves
 * a quad's corners and finds their extent, Add appends both to parallel arrays, and Render copies
 * the staged floats into vertex buffers that grow on demand before handing over to the base class.
 * Render leaves the staged quads alone, so the same set is drawn again until Clear starts a new
 * one. The effects are fixed at construction, by texture and pass choice or by colour.
 */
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
    // One blended pass covers opaque and soft texels alike, so the picture's alpha need not be
    // examined.
    if (passes == EPasses::OneBlended) {
        first->blend.blendEnabled = true;
        first->overrideBlend = true;
        return;
    }
    if (HasAlpha(image)) {
        SetOpaqueTexelsPass(*first);
    }
    // The second pass is added after the first because the soft edges are blended over the opaque
    // texels.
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

bool CQuadBatch::Place(const CQuad& quad, const float model[16], CVector2 frameOffset, SPlacedQuad& placed)
{
    const CVertexBuffer* corners = quad.GetVertexBuffer();
    if (corners == nullptr || corners->GetVertexCount() < 4) {
        return false;
    }
    const bool textured = corners->GetFormat().HasTexCoord(0);
    float* to = placed.vertices.data();
    for (unsigned i = 0; i < 4; ++i, to += FloatsPerVertex) {
        const CVertex& vertex = corners->GetVertex(i);
        const float* p = vertex.position;
        // Only the top three rows of model are used and there is no divide by w, so model must be
        // affine.
        for (int row = 0; row < 3; ++row) {
            const float* m = model + row * 4;
            to[row] = m[0] * p[0] + m[1] * p[1] + m[2] * p[2] + m[3];
        }
        // Quads without texture coordinates get zeros, which keeps the stride at five floats for
        // every vertex.
        to[3] = textured ? vertex.texCoords[0][0] + frameOffset.x : 0.0f;
        to[4] = textured ? vertex.texCoords[0][1] + frameOffset.y : 0.0f;
    }
    const float* v = placed.vertices.data();
    // The extent starts at corner 0 rather than at zero, which would wrongly pull the origin into
    // it. After a rotation it is the box around the quad, larger than the quad itself.
    placed.area = {v[0], v[1], v[0], v[1]};
    for (std::size_t corner = 1; corner < 4; ++corner) {
        const float x = v[corner * FloatsPerVertex];
        const float y = v[corner * FloatsPerVertex + 1];
        placed.area = {std::min(placed.area.minX, x), std::min(placed.area.minY, y), std::max(placed.area.maxX, x),
                       std::max(placed.area.maxY, y)};
    }
    return true;
}

void CQuadBatch::Clear()
{
    // Both arrays are emptied together, since each quad has one entry in m_areas for its 20 floats
    // in m_staged. The vertex and index buffers stay for reuse.
    m_staged.clear();
    m_areas.clear();
}

void CQuadBatch::Add(const SPlacedQuad& placed)
{
    m_staged.insert(m_staged.end(), placed.vertices.begin(), placed.vertices.end());
    m_areas.push_back(placed.area);
}

void CQuadBatch::Add(const CQuad& quad, const float model[16], CVector2 frameOffset)
{
    SPlacedQuad placed;
    if (Place(quad, model, frameOffset, placed)) {
        Add(placed);
    }
}

bool CQuadBatch::Overlaps(const SQuadArea& area) const
{
    // Extents are compared, not exact shapes: a rotated quad may report an overlap it does not
    // have, and touching edges count too.
    return std::any_of(m_areas.begin(), m_areas.end(), [&](const SQuadArea& own) { return own.Overlaps(area); });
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
    // Doubling keeps rebuilds rare while a batch grows: from a capacity of 16, 17 quads lead to
    // 32, but 40 lead straight to 40.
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
            // Each quad owns four consecutive vertices: quad 2 gets 8, 9, 10, 8, 10, 11. The
            // pattern never depends on the quads' content, so it is written once per capacity.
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
    // This must come before the buffers are fetched, as it creates them on first use and replaces
    // them when they are too small.
    Reserve(quads);
    CVertexBuffer& vertices = *GetVertexBuffer();
    const float* from = m_staged.data();
    for (unsigned i = 0; i < quads * 4; ++i, from += FloatsPerVertex) {
        CVertex& vertex = vertices.GetVertex(i);
        std::copy(from, from + 3, vertex.position);
        std::copy(from + 3, from + 5, vertex.texCoords[0]);
    }
    // The buffers may hold more quads than are staged; the count keeps leftovers of an earlier,
    // larger set from being drawn.
    GetIndexBuffer()->SetDrawCount(static_cast<unsigned>(quads * 6));
    CRenderableBase::Render(renderer);
}

} // namespace Rendering
