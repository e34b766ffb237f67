// A texture over an image, with its filter and wrap codes.
#pragma once

#include "engine/core/CSmartPointer.h"
#include "engine/rendering/images/CImage.h"

namespace Rendering {

class CTexture : public CRenderResource {
public:
    CTexture() = default;

    CImage* GetImage() const { return m_image.Get(); }
    void SetImage(CImage* image) { m_image = image; }
    // Codes: filter 0..5 (nearest .. linear mipmap linear), wrap 0..4
    // (clamp, repeat, mirrored repeat, clamp to border, clamp to edge).
    int GetMinFilter() const { return m_minFilter; }
    int GetWrap(int index) const { return index >= 0 && index < 3 ? m_wraps[index] : 1; }

private:
    Service::CSmartPointer<CImage> m_image;
    int m_minFilter = 5;
    int m_wraps[3] = {1, 1, 1};
};

} // namespace Rendering
