/*
 * Turns a viewer's position, axes and view volume into matrices and frustum planes. The methods
 * that change the camera store their values and mark the affected part in changed; nothing is sent
 * to GL here. CRenderer::ApplyCamera reads those marks, calls the Build methods for the parts that
 * need it and passes both matrices to ComputeFrustumPlanes. Matrices are row-major: the element at
 * row r and column c is m[4 * r + c].
 */
#include "engine/rendering/CCamera.h"

#include "engine/rendering/math/Matrix4.h"
#include "engine/rendering/math/SPlane.h"

#include <cmath>

namespace {

float Dot(const CVector3& a, const CVector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

CVector3 Normalized(const CVector3& v)
{
    const float length = std::sqrt(Dot(v, v));
    if (length == 0.0f) {
        // A zero vector has no direction; returning it unchanged avoids a division by zero.
        return v;
    }
    return {v.x / length, v.y / length, v.z / length};
}

CVector3 Moved(const CVector3& p, const CVector3& axis, float distance)
{
    return {p.x + distance * axis.x, p.y + distance * axis.y, p.z + distance * axis.z};
}

} // namespace

CVector3 NormalizedCross(const CVector3& a, const CVector3& b)
{
    return Normalized({a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x});
}

void CCamera::SetPosition(const CVector3& value)
{
    position = value;
    changed |= ChangedView;
}

void CCamera::LookAt(const CVector3& target)
{
    forward = Normalized({target.x - position.x, target.y - position.y, target.z - position.z});
    // The old right axis seeds the new up, so these steps must keep their order. Forward must not
    // be parallel to that right axis, or the cross product, and with it up and right, becomes
    // zero.
    up = NormalizedCross(forward, right);
    right = NormalizedCross(up, forward);
    changed |= ChangedView;
}

void CCamera::MoveUp(float distance)
{
    position = Moved(position, up, distance);
    changed |= ChangedView;
}

void CCamera::MoveRight(float distance)
{
    position = Moved(position, right, distance);
    changed |= ChangedView;
}

void CCamera::SetAxes(const CVector3& newForward, const CVector3& newRight, const CVector3& newUp)
{
    forward = newForward;
    right = newRight;
    up = newUp;
    changed |= ChangedView;
}

void CCamera::SetViewVolume(const CViewVolume& value)
{
    volume = value;
    changed |= ChangedProjection;
}

void CCamera::SetPerspective(bool value)
{
    perspective = value;
    changed |= ChangedProjection;
}

void CCamera::BuildViewMatrix(float* m) const
{
    const CVector3& r = right;
    const CVector3& u = up;
    const CVector3& f = forward;
    // The last column brings the camera to the origin. With the default axes and position (0, 0,
    // 20) the third row is (0, 0, -1, 20), so a point at z = 25 lands at -5, in front of an eye
    // that looks along negative z.
    const float rows[16] = {r.x,  r.y,  r.z,  -Dot(r, position), u.x, u.y, u.z, -Dot(u, position),
                            -f.x, -f.y, -f.z, Dot(f, position),  0,   0,   0,   1};
    for (int i = 0; i < 16; ++i) {
        m[i] = rows[i];
    }
}

void CCamera::BuildProjectionMatrix(float* m) const
{
    const float l = volume.left, r = volume.right, b = volume.bottom, t = volume.top;
    const float n = volume.nearPlane, f = volume.farPlane;
    for (int i = 0; i < 16; ++i) {
        m[i] = 0.0f;
    }
    // Opposite sides of the volume must differ, as their differences are divisors. With near 1 and
    // far 2, m[10] is -3 and m[11] is -4, so eye depths -1 and -2 map to -1 and 1 after the
    // division by w.
    if (perspective) {
        m[0] = 2 * n / (r - l);
        m[2] = (r + l) / (r - l);
        m[5] = 2 * n / (t - b);
        m[6] = (t + b) / (t - b);
        m[10] = -(f + n) / (f - n);
        m[11] = -2 * f * n / (f - n);
        m[14] = -1;
    } else {
        m[0] = 2 / (r - l);
        m[3] = -(r + l) / (r - l);
        m[5] = 2 / (t - b);
        m[7] = -(t + b) / (t - b);
        m[10] = -2 / (f - n);
        m[11] = -(f + n) / (f - n);
        m[15] = 1;
    }
}

void ComputeFrustumPlanes(const float* projection, const float* view, Rendering::SPlane* planes)
{
    float c[16];
    Rendering::MultiplyMatrix(projection, view, c);
    const float* row3 = c + 12;
    // right, left, top, bottom, near, far: row 3 minus or plus rows 0, 1, 2.
    for (int i = 0; i < 6; ++i) {
        const float* row = c + 4 * (i / 2);
        // Near comes before far, the reverse of the other pairs, so the last two signs are
        // swapped.
        const float sign = (i == 4) ? 1.0f : (i == 5) ? -1.0f : (i % 2 == 0 ? -1.0f : 1.0f);
        float p[4];
        for (int k = 0; k < 4; ++k) {
            p[k] = row3[k] + sign * row[k];
        }
        // A unit normal makes the plane value a real distance, which CRenderableBase::IsVisible
        // compares with a radius.
        const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        const float scale = length > 0.0f ? 1.0f / length : 1.0f;
        planes[i] = {p[0] * scale, p[1] * scale, p[2] * scale, p[3] * scale};
    }
}
