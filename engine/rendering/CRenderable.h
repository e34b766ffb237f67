// The abstract drawable node: what a render list collects.
#pragma once

#include "engine/rendering/CNode.h"

namespace Rendering {

class CRenderer;
struct SPlane;

class CRenderable : public CNode {
public:
    virtual void Render(CRenderer* renderer) = 0;
    // planes: the six frustum planes of the current camera.
    virtual bool IsVisible(const SPlane* planes) const = 0;

protected:
    CRenderable()
        : CNode(KindRenderable)
    {}
};

} // namespace Rendering
