// The drawable nodes of a tree in depth-first pre-order, collected once per pass.
#pragma once

#include "engine/rendering/math/CTransform.h"

#include <cstddef>
#include <vector>

namespace Rendering {
class CNode;
class CRenderableBase;
}

class CRenderList {
public:
    // Empties the list, writes the world transforms of every enabled node
    // below root and collects the renderables; nodes are not owned.
    void Build(Rendering::CNode* root);

    std::size_t GetCount() const { return m_renderables.size(); }
    Rendering::CRenderableBase* Get(std::size_t index) const { return m_renderables[index]; }

private:
    void Visit(Rendering::CNode* node);

    std::vector<Rendering::CRenderableBase*> m_renderables;
    CTransform m_scratch;
};
