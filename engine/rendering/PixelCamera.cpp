/*
 * Sets a camera up so that one world unit in x and y covers one pixel of a width x height
 * viewport.
 */
#include "engine/rendering/PixelCamera.h"

#include "engine/rendering/CCamera.h"

namespace Rendering {

void SetupPixelCamera(CCamera& camera, int width, int height)
{
    CViewVolume volume;
    volume.left = 0.0f;
    volume.right = static_cast<float>(width);
    volume.bottom = 0.0f;
    volume.top = static_cast<float>(height);
    volume.nearPlane = 0.1f;
    volume.farPlane = 1001.0f;
    camera.SetPerspective(false);
    camera.SetViewVolume(volume);
    camera.SetAxes({0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    // View height is height - y: with a height of 600, y 0 lands on the top edge at 600 and y 600
    // on the bottom at 0.
    camera.SetPosition({0.0f, static_cast<float>(height), 0.0f});
}

} // namespace Rendering
