// Where the viewer is, how it looks (orthographic box or perspective
// frustum) and which part of the window it covers. Applied by the renderer.
#pragma once

#include "engine/rendering/math/CVector3.h"

namespace Rendering {
struct SPlane;
}

struct CViewVolume {
    float left = -0.5f;
    float right = 0.5f;
    float bottom = -0.5f;
    float top = 0.5f;
    float nearPlane = 1.0f;
    float farPlane = 2.0f;
};

class CCamera {
public:
    // Changed flags: what the next ApplyCamera must send again.
    enum : unsigned {
        ChangedView = 1,
        ChangedProjection = 2,
        ChangedViewport = 4,
        ChangedDepthRange = 8
    };

    void SetPosition(const CVector3& position);
    // Turns the forward axis to the target and rebuilds up and right from it.
    void LookAt(const CVector3& target);
    void MoveUp(float distance);
    void MoveRight(float distance);
    // Taken as given, not normalised.
    void SetAxes(const CVector3& forward, const CVector3& right, const CVector3& up);
    void SetViewVolume(const CViewVolume& volume);
    void SetPerspective(bool perspective);
    // True when every bit of mask is set.
    bool IsDirty(unsigned mask) const { return (changed & mask) == mask; }

    // Row-major view and projection matrices of the current fields.
    void BuildViewMatrix(float* out) const;
    void BuildProjectionMatrix(float* out) const;

    CVector3 position{0.0f, 0.0f, 20.0f};
    CVector3 forward{0.0f, 0.0f, 1.0f};
    CVector3 right{1.0f, 0.0f, 0.0f};
    CVector3 up{0.0f, 1.0f, 0.0f};
    CViewVolume volume;
    // Fractions of the window; whoever writes these sets ChangedViewport.
    float viewportLeft = 0.0f;
    float viewportRight = 1.0f;
    float viewportTop = 1.0f;
    float viewportBottom = 0.0f;
    // Whoever writes these sets ChangedDepthRange.
    float depthNear = 0.0f;
    float depthFar = 1.0f;
    unsigned changed = 0;
    bool perspective = true;
};

// a x b divided by its length.
CVector3 NormalizedCross(const CVector3& a, const CVector3& b);

// The planes right, left, top, bottom, near, far of C = P x V, normalised;
// points inside give positive values.
void ComputeFrustumPlanes(const float* projection, const float* view, Rendering::SPlane* planes);
