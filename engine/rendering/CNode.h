// A scene-graph node: local and world transforms and owned or borrowed children.
#pragma once

#include "engine/rendering/math/CTransform.h"

#include <vector>

namespace Rendering {

class CNode {
public:
    // Kinds: what a render list collects (renderables) and what the audio code places.
    enum : int {
        KindPlain = 0,
        KindRenderable = 1,
        KindAudio = 2
    };

    CNode();
    explicit CNode(int kind);
    // Deletes the owned children and leaves the parent, so no parent keeps a
    // pointer to a deleted node.
    virtual ~CNode();
    CNode(const CNode&) = delete;
    CNode& operator=(const CNode&) = delete;

    // Appends the child and returns its index. A child already under another
    // parent stays in that parent's list too (the GUI relies on it).
    int AddChild(CNode* child, bool owned);
    // Forgets the child without deleting it; the last child takes its place.
    void RemoveChild(CNode* child);
    // Deletes the owned children and forgets the borrowed ones.
    void RemoveAllChildren();

    unsigned GetChildCount() const { return static_cast<unsigned>(m_children.size()); }
    CNode* GetChild(unsigned index) const { return m_children[index].child; }
    CNode* GetParent() const { return m_parent; }

    CTransform* GetLocalTransform() { return &m_local; }
    CTransform* GetWorldTransform() { return &m_world; }
    const CTransform* GetLocalTransform() const { return &m_local; }
    const CTransform* GetWorldTransform() const { return &m_world; }
    void SetLocalTransform(const CTransform& transform) { m_local = transform; }
    void SetWorldTransform(const CTransform& transform) { m_world = transform; }
    // World transform from the chain of local transforms up to the root;
    // the ancestors' world transforms stay as they are.
    void UpdateWorldTransform();

    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    // A disabled node leaves itself and its whole subtree out of render lists.
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

private:
    struct SChild {
        CNode* child;
        bool owned;
    };

    CNode* m_parent = nullptr;
    std::vector<SChild> m_children;
    int m_kind;
    CTransform m_local;
    CTransform m_world;
    bool m_enabled = true;
};

} // namespace Rendering
