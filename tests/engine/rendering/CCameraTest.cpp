/*
 * Builds a camera's view and projection matrices, pushes known points through them and compares
 * the results with the edges of the -1 to 1 clip cube. The same matrices are then turned into
 * frustum planes, which are tested with points on either side. The remaining tests cover the
 * changed flags and the axes that LookAt derives.
 */
#include "engine/rendering/CCamera.h"
#include "engine/rendering/math/Matrix4.h"
#include "engine/rendering/math/SPlane.h"

#include <gtest/gtest.h>

namespace {

struct SPoint {
    float x, y, z;
};

// Matrices are stored row by row and multiply column vectors, so the view is applied first and the
// projection second. The final division by out[3] gives perspective its foreshortening; a point in
// the plane of a perspective camera itself would divide by zero.
SPoint Project(const CCamera& camera, SPoint p)
{
    float view[16], projection[16], all[16];
    camera.BuildViewMatrix(view);
    camera.BuildProjectionMatrix(projection);
    Rendering::MultiplyMatrix(projection, view, all);
    const float v[4] = {p.x, p.y, p.z, 1.0f};
    float out[4];
    for (int r = 0; r < 4; ++r) {
        out[r] = all[r * 4] * v[0] + all[r * 4 + 1] * v[1] + all[r * 4 + 2] * v[2] + all[r * 4 + 3] * v[3];
    }
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

CCamera MapCamera(bool perspective)
{
    CCamera camera;
    camera.SetPosition({0, 0, 20});
    // Looks down -z with right on +x and up on +y. The default axes have the same right and up but
    // look along +z, so SetAxes must take its three vectors as given.
    camera.SetAxes({0, 0, -1}, {1, 0, 0}, {0, 1, 0});
    // Left, right, bottom, top, near, far. The volume is off centre on purpose: x maps as (x -
    // 100) / 200, so a projection that lost its offset would fail.
    camera.SetViewVolume({-100, 300, -50, 150, 1, 100});
    camera.SetPerspective(perspective);
    return camera;
}

TEST(CCameraTest, OrthographicVolumeMapsToTheViewportEdges)
{
    const CCamera camera = MapCamera(false);
    // These points lie 20 units ahead, not on the near plane; without perspective, distance does
    // not change x and y.
    const SPoint lowerLeft = Project(camera, {-100, -50, 0});
    const SPoint upperRight = Project(camera, {300, 150, 0});
    EXPECT_FLOAT_EQ(lowerLeft.x, -1.0f);
    EXPECT_FLOAT_EQ(lowerLeft.y, -1.0f);
    EXPECT_FLOAT_EQ(upperRight.x, 1.0f);
    EXPECT_FLOAT_EQ(upperRight.y, 1.0f);
}

TEST(CCameraTest, PerspectiveMapsTheNearPlaneExtents)
{
    const CCamera camera = MapCamera(true);
    // The near plane is one unit in front of the camera at z = 19.
    const SPoint corner = Project(camera, {300, 150, 19});
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.z, -1.0f, 1e-5f);
    const SPoint far = Project(camera, {0, 0, -80});
    EXPECT_NEAR(far.z, 1.0f, 1e-4f);
}

TEST(CCameraTest, FrustumPlanesSeparateInsideFromOutside)
{
    const CCamera camera = MapCamera(false);
    float view[16], projection[16];
    camera.BuildViewMatrix(view);
    camera.BuildProjectionMatrix(projection);
    Rendering::SPlane planes[6];
    ComputeFrustumPlanes(projection, view, planes);
    // One point just inside and one just outside each plane, in plane order:
    // right, left, top, bottom, near, far (near at z = 19, far at z = -80).
    const SPoint inside[6] = {{299, 0, 0}, {-99, 0, 0}, {0, 149, 0}, {0, -49, 0}, {0, 0, 18.9f}, {0, 0, -79.9f}};
    const SPoint outside[6] = {{301, 0, 0}, {-101, 0, 0}, {0, 151, 0}, {0, -51, 0}, {0, 0, 19.1f}, {0, 0, -80.1f}};
    for (int i = 0; i < 6; ++i) {
        const Rendering::SPlane& p = planes[i];
        const auto side = [&p](SPoint q) { return p.a * q.x + p.b * q.y + p.c * q.z + p.d; };
        // Normals point inwards, so a point is inside the volume when all six sides are positive.
        EXPECT_GT(side(inside[i]), 0.0f) << i;
        EXPECT_LT(side(outside[i]), 0.0f) << i;
        // With unit normals the plane equation yields a true distance, which can be compared with
        // a sphere's radius.
        EXPECT_NEAR(p.a * p.a + p.b * p.b + p.c * p.c, 1.0f, 1e-5f);
    }
}

TEST(CCameraTest, SettersRaiseTheirChangedFlags)
{
    CCamera camera;
    // Clears whatever the constructor raised, so that the flags seen below come from the setters.
    camera.changed = 0;
    camera.MoveRight(5);
    EXPECT_TRUE(camera.IsDirty(CCamera::ChangedView));
    // IsDirty asks for all bits of its mask, not any of them: the view bit alone does not satisfy
    // both.
    EXPECT_FALSE(camera.IsDirty(CCamera::ChangedView | CCamera::ChangedProjection));
    EXPECT_FLOAT_EQ(camera.position.x, 5.0f);
    camera.SetPerspective(false);
    EXPECT_TRUE(camera.IsDirty(CCamera::ChangedView | CCamera::ChangedProjection));
}

TEST(CCameraTest, LookingStraightAheadKeepsTheDefaultAxes)
{
    CCamera camera;
    camera.LookAt({0, 0, 50});
    EXPECT_FLOAT_EQ(camera.forward.z, 1.0f);
    EXPECT_FLOAT_EQ(camera.right.x, 1.0f);
    EXPECT_FLOAT_EQ(camera.up.y, 1.0f);
    EXPECT_FLOAT_EQ(camera.up.x, 0.0f);
}

} // namespace
