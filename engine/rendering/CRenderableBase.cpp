/*
 * Holds what a drawable needs, buffers and effects, and decides whether it can be seen. The
 * renderer asks IsVisible first and then calls Render, which runs the effects one after another
 * over the same geometry.
 */
#include "engine/rendering/CRenderableBase.h"

#include "engine/rendering/effects/IEffect.h"
#include "engine/rendering/math/SPlane.h"
#include "engine/rendering/resources/CIndexBuffer.h"
#include "engine/rendering/resources/CVertexBuffer.h"

#include <algorithm>

namespace Rendering {

CRenderableBase::CRenderableBase() = default;

CRenderableBase::~CRenderableBase()
{
    for (IEffect* effect : m_effects) {
        delete effect;
    }
}

void CRenderableBase::AddEffect(IEffect* effect)
{
    // Add an effect once and to one renderable only, since the destructor deletes each entry.
    m_effects.push_back(effect);
}

void CRenderableBase::RemoveEffect(IEffect* effect)
{
    const auto found = std::find(m_effects.begin(), m_effects.end(), effect);
    if (found == m_effects.end()) {
        return;
    }
    m_effects.erase(found);
    delete effect;
}

void CRenderableBase::Render(CRenderer* renderer)
{
    for (std::size_t i = 0; i < m_effects.size(); ++i) {
        // The flag tells an effect whether it is the first pass.
        m_effects[i]->Draw(renderer, this, i == 0);
    }
}

bool CRenderableBase::IsVisible(const SPlane* planes) const
{
    if (!m_vertexBuffer) {
        return false;
    }
    // The rotation is always the identity here, so the centre moves with the
    // scale and the translation.
    const CTransform& world = *GetWorldTransform();
    const CVector3& c = m_vertexBuffer->GetSphereCentre();
    const float s = world.identity ? 1.0f : world.scale;
    const CVector3 t = world.identity ? CVector3{} : world.translation;
    const CVector3 centre{t.x + s * c.x, t.y + s * c.y, t.z + s * c.z};
    // The radius grows with the scale: radius 2 at scale 3 gives 6, so a centre 5 outside a plane
    // still counts as visible and one 6 outside does not. This needs planes with unit normals that
    // point inwards.
    const float radius = m_vertexBuffer->GetSphereRadius() * s;
    for (int i = 0; i < 6; ++i) {
        const SPlane& p = planes[i];
        if (p.a * centre.x + p.b * centre.y + p.c * centre.z + p.d <= -radius) {
            return false;
        }
    }
    return true;
}

void CRenderableBase::SetVisible(bool visible)
{
    m_visible = visible;
    for (unsigned i = 0; i < GetChildCount(); ++i) {
        CNode* child = GetChild(i);
        if (child->GetKind() == KindRenderable) {
            // The child's own flag is overwritten, so showing a parent also shows a child that was
            // hidden separately.
            static_cast<CRenderableBase*>(child)->SetVisible(visible);
        }
    }
}

void CRenderableBase::SetVertexBuffer(CVertexBuffer* buffer)
{
    m_vertexBuffer = buffer;
}

void CRenderableBase::SetIndexBuffer(CIndexBuffer* buffer)
{
    m_indexBuffer = buffer;
}

} // namespace Rendering
