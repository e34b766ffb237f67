/*
 * Links nodes into a tree and keeps both directions of each link consistent when nodes are added,
 * removed or destroyed. A parent's entry says whether it deletes the child, while the child stores
 * only its latest parent.
 */
#include "engine/rendering/CNode.h"

namespace Rendering {

CNode::CNode()
    : CNode(KindPlain)
{}

CNode::CNode(int kind)
    : m_kind(kind)
{}

CNode::~CNode()
{
    // Children go first, with their parent links cleared, so a deleted child does not call back
    // into this half-destroyed node.
    RemoveAllChildren();
    if (m_parent) {
        m_parent->RemoveChild(this);
    }
}

int CNode::AddChild(CNode* child, bool owned)
{
    // The index holds only until a removal reorders the list. An owned child needs a single owning
    // entry, since each such entry deletes it.
    m_children.push_back({child, owned});
    child->m_parent = this;
    return static_cast<int>(m_children.size()) - 1;
}

void CNode::RemoveChild(CNode* child)
{
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].child != child) {
            continue;
        }
        // A node added to a second parent points there; leave that link alone.
        if (child->m_parent == this) {
            child->m_parent = nullptr;
        }
        m_children[i] = m_children.back();
        m_children.pop_back();
        return;
    }
}

void CNode::RemoveAllChildren()
{
    // Take the list first: a child deleted below must not find itself in it.
    std::vector<SChild> children;
    children.swap(m_children);
    for (const SChild& entry : children) {
        if (entry.child->m_parent == this) {
            entry.child->m_parent = nullptr;
        }
    }
    for (const SChild& entry : children) {
        if (entry.owned) {
            delete entry.child;
        }
    }
}

void CNode::UpdateWorldTransform()
{
    std::vector<const CNode*> chain;
    for (const CNode* node = this; node; node = node->m_parent) {
        chain.push_back(node);
    }
    // The chain runs from this node to the root, so it is never empty and its last element starts
    // the product.
    CTransform world = chain.back()->m_local;
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        world.Multiply(world, (*it)->m_local);
    }
    m_world = world;
}

} // namespace Rendering
