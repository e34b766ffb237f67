/*
 * Walks a node tree, refreshing world transforms and collecting renderables in drawing order.
 */
#include "engine/rendering/CRenderList.h"

#include "engine/rendering/CRenderableBase.h"

void CRenderList::Build(Rendering::CNode* root)
{
    m_renderables.clear();
    Visit(root);
}

void CRenderList::Visit(Rendering::CNode* node)
{
    if (!node || !node->IsEnabled()) {
        return;
    }
    if (Rendering::CNode* parent = node->GetParent()) {
        // The parent was visited first, so its world transform is current. Only a parent above the
        // starting root is used as it stands.
        m_scratch.Multiply(*parent->GetWorldTransform(), *node->GetLocalTransform());
        node->SetWorldTransform(m_scratch);
    } else {
        node->SetWorldTransform(*node->GetLocalTransform());
    }
    if (node->GetKind() == Rendering::CNode::KindRenderable) {
        // The cast is unchecked: a node of this kind must be a CRenderableBase.
        m_renderables.push_back(static_cast<Rendering::CRenderableBase*>(node));
    }
    for (unsigned i = 0; i < node->GetChildCount(); ++i) {
        Visit(node->GetChild(i));
    }
}
