// A picture, or one frame of a picture grid (frame n: column n mod columns,
// row n div columns, rows from the top). RGBA pictures draw in two passes:
// opaque texels with depth writes, then the soft edges blended over them.
// A frame may also be given as a size in texture coordinates, for pictures
// whose frames do not fill the grid; 0 takes the grid's own 1/columns or
// 1/rows.
#pragma once

#include "engine/core/CSmartPointer.h"
#include "engine/rendering/quads/CQuad.h"

#include <string>

class CEffectParameter;

namespace Rendering {

class CBaseEffect;
class CTexture;

class CTexturedQuad : public CQuad {
public:
    struct SGrid {
        unsigned columns = 1;
        unsigned rows = 1;
    };

    CTexturedQuad(const std::string& texturePath, CRenderer* renderer, const CVector2& pivot, SGrid grid, bool flipX,
                  bool flipY, CVector2 frameSize = {});
    CTexturedQuad(CTexture* texture, CRenderer* renderer, const CVector2& pivot, SGrid grid, bool flipX, bool flipY,
                  CVector2 frameSize = {});
    ~CTexturedQuad() override;

    void SetFrame(int frame);
    int GetFrame() const { return m_frame; }
    int GetFrameCount() const { return m_frameCount; }
    CTexture* GetTexture() const { return m_texture.Get(); }
    SGrid GetGrid() const { return m_grid; }
    // The frame size in texture coordinates.
    CVector2 GetFrameSize() const { return {m_frameU, m_frameV}; }
    // The current frame's offset in texture coordinates.
    CVector2 GetFrameOffset() const { return {m_offset[0], m_offset[1]}; }
    CBaseEffect* GetFirstEffect() const { return m_firstEffect; }
    CBaseEffect* GetSecondEffect() const { return m_secondEffect; }

private:
    void BuildGeometry(CRenderer* renderer, SGrid grid, bool flipX, bool flipY, CVector2 frameSize);
    CBaseEffect* MakeEffect(CRenderer* renderer, CEffectParameter*& offset);

    int m_frameCount = 1;
    int m_frame = 0;
    Service::CSmartPointer<CTexture> m_texture;
    CBaseEffect* m_firstEffect = nullptr;  // owned through the effect list
    CBaseEffect* m_secondEffect = nullptr; // RGBA pictures only
    SGrid m_grid;
    float m_frameU = 1.0f; // frame size in texture coordinates
    float m_frameV = 1.0f;
    float m_offset[2] = {0.0f, 0.0f};
    CEffectParameter* m_firstOffset = nullptr;
    CEffectParameter* m_secondOffset = nullptr;
};

} // namespace Rendering
