// Unsigned 32-bit indices; callers may draw fewer than they allocated.
#pragma once

#include "engine/rendering/resources/CRenderResource.h"

#include <cstdint>
#include <vector>

namespace Rendering {

class CIndexBuffer : public CRenderResource {
public:
    // autoDelete: see CRenderResource.
    explicit CIndexBuffer(unsigned count, bool autoDelete = false);

    unsigned GetCapacity() const { return static_cast<unsigned>(m_indices.size()); }
    unsigned GetDrawCount() const { return m_drawCount; }
    // Clamped to the capacity, so a draw never reads past the indices.
    void SetDrawCount(unsigned count) { m_drawCount = count < GetCapacity() ? count : GetCapacity(); }
    std::uint32_t* GetIndices() { return m_indices.data(); }
    const std::uint32_t* GetIndices() const { return m_indices.data(); }

private:
    std::vector<std::uint32_t> m_indices;
    unsigned m_drawCount;
};

} // namespace Rendering
