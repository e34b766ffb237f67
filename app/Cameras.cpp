/*
 * Sets up the camera passed in for a given display size. World and GUI use the same pixel setup,
 * while the perspective one derives its view volume from the aspect ratio, so height must not be
 * zero.
 */
#include "app/Cameras.h"

#include "engine/rendering/CCamera.h"
#include "engine/rendering/PixelCamera.h"

#include <cmath>
#include <numbers>

namespace Cameras {

void SetupWorld(CCamera& camera, int width, int height)
{
    Rendering::SetupPixelCamera(camera, width, height);
}

void SetupPerspective(CCamera& camera, int width, int height)
{
    constexpr float nearPlane = 0.1f;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Half of a 45 degree vertical field of view: 0.1 * tan(22.5 degrees) is about 0.0414, which
    // at 16:9 puts the right edge near 0.0736.
    const float top = nearPlane * std::tan(22.5f * std::numbers::pi_v<float> / 180.0f);
    CViewVolume volume;
    volume.top = top;
    volume.bottom = -top;
    volume.right = top * aspect;
    volume.left = -volume.right;
    volume.nearPlane = nearPlane;
    volume.farPlane = 1000.0f;
    camera.SetPerspective(true);
    camera.SetViewVolume(volume);
    camera.SetAxes({0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    camera.SetPosition({0.0f, 0.0f, 0.0f});
    camera.LookAt({0.0f, 0.0f, 1.0f});
}

void SetupGui(CCamera& camera, int width, int height)
{
    Rendering::SetupPixelCamera(camera, width, height);
}

} // namespace Cameras
