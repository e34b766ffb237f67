// Vertices of one format with accessors per vertex and a bounding sphere.
#pragma once

#include "engine/rendering/math/CVector3.h"
#include "engine/rendering/resources/CRenderResource.h"
#include "engine/rendering/resources/CVertex.h"

#include <vector>

namespace Rendering {

class CVertexBuffer : public CRenderResource {
public:
    // autoDelete: see CRenderResource.
    CVertexBuffer(const CVertexFormat& format, unsigned vertexCount, bool autoDelete = false);

    const CVertexFormat& GetFormat() const { return m_format; }
    unsigned GetVertexCount() const { return m_count; }
    int GetStride() const { return m_stride; }
    std::size_t GetDataSize() const { return m_data.size() * sizeof(float); }
    const float* GetData() const { return m_data.data(); }

    // index below the vertex count.
    CVertex& GetVertex(unsigned index) { return m_vertices[index]; }
    const CVertex& GetVertex(unsigned index) const { return m_vertices[index]; }

    // Mean of the positions and the largest distance from it; zero when empty.
    void UpdateBoundingSphere();
    const CVector3& GetSphereCentre() const { return m_centre; }
    float GetSphereRadius() const { return m_radius; }

private:
    CVertexFormat m_format;
    unsigned m_count;
    int m_stride;
    std::vector<float> m_data;
    std::vector<CVertex> m_vertices;
    CVector3 m_centre;
    float m_radius = 0.0f;
};

} // namespace Rendering
