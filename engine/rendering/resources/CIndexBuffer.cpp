/*
 * Allocates the indices zeroed and starts with the draw count at full capacity.
 */
#include "engine/rendering/resources/CIndexBuffer.h"

namespace Rendering {

CIndexBuffer::CIndexBuffer(unsigned count, bool autoDelete)
    : CRenderResource(autoDelete)
    , m_indices(count, 0u)
    , m_drawCount(count)
{}

} // namespace Rendering
