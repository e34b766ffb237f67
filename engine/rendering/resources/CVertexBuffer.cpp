/*
 * Stores all vertices interleaved in one zeroed float array and builds a CVertex for each, whose
 * pointers lead into that array. Writing through GetVertex therefore changes what GetData returns.
 * The bounding sphere does not follow such writes; it holds its last values until
 * UpdateBoundingSphere runs again.
 */
#include "engine/rendering/resources/CVertexBuffer.h"

#include <cmath>

namespace Rendering {
namespace {

float* At(float* vertex, int offset)
{
    // Offsets count bytes but the pointer steps in floats: offset 12 becomes vertex + 3, and -1,
    // an absent attribute, becomes null.
    return offset < 0 ? nullptr : vertex + offset / 4;
}

} // namespace

CVertexBuffer::CVertexBuffer(const CVertexFormat& format, unsigned vertexCount, bool autoDelete)
    : CRenderResource(autoDelete)
    , m_format(format)
    , m_count(vertexCount)
    , m_stride(format.ComputeStride())
    , m_data(static_cast<std::size_t>(vertexCount) * static_cast<std::size_t>(format.GetTotalFloats()), 0.0f)
    , m_vertices(vertexCount)
{
    const int floats = format.GetTotalFloats();
    for (unsigned i = 0; i < vertexCount; ++i) {
        // With 3 position and 2 texture floats per vertex, vertex 2 starts at float 10. The array
        // must not be resized later, or these pointers would dangle.
        float* base = m_data.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(floats);
        CVertex& v = m_vertices[i];
        v.position = At(base, format.positionOffset);
        v.normal = At(base, format.normalOffset);
        for (int c = 0; c < 2; ++c) {
            v.colors[c] = At(base, format.colorOffsets[c]);
        }
        for (int t = 0; t < 3; ++t) {
            v.texCoords[t] = At(base, format.texCoordOffsets[t]);
        }
        v.data = reinterpret_cast<unsigned char*>(base);
        v.format = format;
        v.size = m_stride;
    }
}

void CVertexBuffer::UpdateBoundingSphere()
{
    m_centre = {};
    m_radius = 0.0f;
    if (m_count == 0 || !m_format.HasPosition()) {
        return;
    }
    // Summed in double, so that many vertices do not wear away the mean's precision.
    double sum[3] = {0, 0, 0};
    for (const CVertex& v : m_vertices) {
        for (int k = 0; k < 3; ++k) {
            sum[k] += v.position[k];
        }
    }
    m_centre = {static_cast<float>(sum[0] / m_count), static_cast<float>(sum[1] / m_count),
                static_cast<float>(sum[2] / m_count)};
    float largest = 0.0f;
    for (const CVertex& v : m_vertices) {
        const float dx = v.position[0] - m_centre.x;
        const float dy = v.position[1] - m_centre.y;
        const float dz = v.position[2] - m_centre.z;
        // Squared distances order the same way as distances, so one square root at the end is
        // enough.
        const float squared = dx * dx + dy * dy + dz * dz;
        if (squared > largest) {
            largest = squared;
        }
    }
    m_radius = std::sqrt(largest);
}

} // namespace Rendering
