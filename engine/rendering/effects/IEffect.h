// A way of drawing a renderable: programs, parameters and state overrides.
#pragma once

namespace Rendering {

class CRenderer;
class CRenderableBase;

class IEffect {
public:
    virtual ~IEffect() = default;
    // first: true only for the renderable's first effect.
    virtual void Draw(CRenderer* renderer, CRenderableBase* renderable, bool first) = 0;
};

} // namespace Rendering
