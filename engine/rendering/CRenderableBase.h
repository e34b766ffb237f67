// A drawable node with a vertex buffer, an index buffer and owned effects,
// tested against the view frustum before it is drawn.
#pragma once

#include "engine/core/CSmartPointer.h"
#include "engine/rendering/CRenderable.h"

#include <vector>

namespace Rendering {

class CIndexBuffer;
class CVertexBuffer;
class IEffect;

class CRenderableBase : public CRenderable {
public:
    CRenderableBase();
    ~CRenderableBase() override;

    // Takes ownership of the effect; effects draw in the order they were added.
    void AddEffect(IEffect* effect);
    // Deletes the effect if this renderable holds it.
    void RemoveEffect(IEffect* effect);
    std::size_t GetEffectCount() const { return m_effects.size(); }
    IEffect* GetEffect(std::size_t index) const { return m_effects[index]; }

    void Render(CRenderer* renderer) override;
    bool IsVisible(const SPlane* planes) const override;

    bool GetVisible() const { return m_visible; }
    // Also sets the flag of renderable children; a plain child ends the branch.
    void SetVisible(bool visible);

    CVertexBuffer* GetVertexBuffer() const { return m_vertexBuffer.Get(); }
    CIndexBuffer* GetIndexBuffer() const { return m_indexBuffer.Get(); }
    void SetVertexBuffer(CVertexBuffer* buffer);
    void SetIndexBuffer(CIndexBuffer* buffer);

private:
    bool m_visible = true;
    Service::CSmartPointer<CVertexBuffer> m_vertexBuffer;
    Service::CSmartPointer<CIndexBuffer> m_indexBuffer;
    std::vector<IEffect*> m_effects; // owned
};

} // namespace Rendering
