/*
 * Draws one frame of a picture laid out as a grid of frames. Construction derives the frame's
 * size, builds a quad whose texture coordinates cover the first frame, and makes one or two
 * effects depending on the picture's alpha. SetFrame then leaves the vertices alone and only
 * shifts the coordinates through each effect's offset parameter, so both passes must receive the
 * same offset.
 */
#include "engine/rendering/quads/CTexturedQuad.h"

#include "engine/rendering/CRenderer.h"
#include "engine/rendering/effects/CBaseEffect.h"
#include "engine/rendering/effects/CEffectParameter.h"
#include "engine/rendering/quads/SpritePasses.h"
#include "engine/rendering/resources/CIndexBuffer.h"
#include "engine/rendering/resources/CTexture.h"
#include "engine/rendering/resources/CVertexBuffer.h"

#include <utility>

namespace Rendering {

CTexturedQuad::CTexturedQuad(const std::string& texturePath, CRenderer* renderer, const CVector2& pivot, SGrid grid,
                             bool flipX, bool flipY, CVector2 frameSize)
    : CTexturedQuad(renderer->GetTexture(texturePath), renderer, pivot, grid, flipX, flipY, frameSize)
{}

CTexturedQuad::CTexturedQuad(CTexture* texture, CRenderer* renderer, const CVector2& pivot, SGrid grid, bool flipX,
                             bool flipY, CVector2 frameSize)
    : CQuad(renderer, pivot)
    , m_texture(texture)
{
    BuildGeometry(renderer, grid, flipX, flipY, frameSize);
}

CTexturedQuad::~CTexturedQuad() = default;

CBaseEffect* CTexturedQuad::MakeEffect(CRenderer* renderer, CEffectParameter*& offset)
{
    CBaseEffect* effect = MakeSpriteEffect(renderer, m_texture.Get());
    // The caller keeps this parameter beside its effect, because SetFrame has to update it for
    // each pass.
    offset = effect->GetVertexParameter("TexCoordOffset");
    AddEffect(effect);
    return effect;
}

void CTexturedQuad::BuildGeometry(CRenderer* renderer, SGrid grid, bool flipX, bool flipY, CVector2 frameSize)
{
    // A grid of 0 would divide by zero; it means a single frame.
    grid.columns = grid.columns == 0 ? 1 : grid.columns;
    grid.rows = grid.rows == 0 ? 1 : grid.rows;
    m_grid = grid;
    // Without a texture or image the quad gets a size of 0 by 0, while the frame fractions are
    // still set.
    const CImage* image = m_texture ? m_texture->GetImage() : nullptr;
    const float pictureWidth = image ? static_cast<float>(image->GetSize(0)) : 0.0f;
    const float pictureHeight = image ? static_cast<float>(image->GetSize(1)) : 0.0f;
    // A size of 0 (or one that is no fraction of the picture) is the grid's.
    const bool ownWidth = frameSize.x > 0.0f && frameSize.x <= 1.0f;
    const bool ownHeight = frameSize.y > 0.0f && frameSize.y <= 1.0f;
    // Fractions of the picture serve both as texture extent and as the step between frames. Across
    // a picture 512 wide, four columns give 0.25 and a quad 128 wide; an own size of 0.125 gives
    // 64.
    m_frameU = ownWidth ? frameSize.x : 1.0f / static_cast<float>(grid.columns);
    m_frameV = ownHeight ? frameSize.y : 1.0f / static_cast<float>(grid.rows);
    m_width = ownWidth ? pictureWidth * m_frameU : pictureWidth / static_cast<float>(grid.columns);
    m_height = ownHeight ? pictureHeight * m_frameV : pictureHeight / static_cast<float>(grid.rows);
    m_frameCount = static_cast<int>(grid.columns * grid.rows);

    CIndexBuffer* indices = renderer->CreateIndexBuffer(6);
    static constexpr std::uint32_t order[6] = {0, 1, 2, 0, 2, 3};
    for (unsigned i = 0; i < 6; ++i) {
        indices->GetIndices()[i] = order[i];
    }
    SetIndexBuffer(indices);

    // The picture's first row has v = 0, so the upper corners take top = 0 and the lower ones
    // m_frameV.
    float left = 0.0f, right = m_frameU, bottom = m_frameV, top = 0.0f;
    // Swapping within the first frame mirrors the image but keeps the coordinates in the same
    // cell, so the offsets of SetFrame work unchanged for flipped quads.
    if (flipX) {
        std::swap(left, right);
    }
    if (flipY) {
        std::swap(bottom, top);
    }

    CVertexFormat format;
    format.SetPosition(1);
    format.SetTexCoord(0, 2);
    format.clientMemory = true;
    CVertexBuffer* vertices = renderer->CreateVertexBuffer(format, 4);
    SetVertexBuffer(vertices);
    const float uv[4][2] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    for (unsigned i = 0; i < 4; ++i) {
        vertices->GetVertex(i).texCoords[0][0] = uv[i][0];
        vertices->GetVertex(i).texCoords[0][1] = uv[i][1];
    }
    // This fills in the positions and needs m_width, m_height and the vertex buffer, all set
    // above; the texture coordinates just written stay as they are.
    PlaceCorners();

    m_firstEffect = MakeEffect(renderer, m_firstOffset);
    if (HasAlpha(image)) {
        SetOpaqueTexelsPass(*m_firstEffect);
    }
    // Only pictures with soft edges pay for a second pass, which is added after the opaque one.
    if (HasSoftEdges(image)) {
        m_secondEffect = MakeEffect(renderer, m_secondOffset);
        SetSoftEdgesPass(*m_secondEffect);
    }
}

void CTexturedQuad::SetFrame(int frame)
{
    m_frame = frame;
    // A negative frame shows cell 0, although m_frame keeps the number as given.
    const auto n = static_cast<unsigned>(frame < 0 ? 0 : frame);
    // Frames run along a row first, then down: with 4 columns and 2 rows, frame 5 is column 1 of
    // row 1, an offset of 0.25 and 0.5.
    m_offset[0] = static_cast<float>(n % m_grid.columns) * m_frameU;
    m_offset[1] = static_cast<float>(n / m_grid.columns) * m_frameV;
    if (m_firstOffset) {
        m_firstOffset->SetVector2(m_offset);
    }
    // Pictures without soft edges have no second effect to update.
    if (m_secondEffect && m_secondOffset) {
        m_secondOffset->SetVector2(m_offset);
    }
}

} // namespace Rendering
