// The application's GUI camera for a display of width x height pixels: an
// orthographic volume of 0..w x 0..h, up (0, -1, 0), from (0, h, 0), so y
// grows downwards. Header only: the GUI benchmark sets it up too.
#pragma once

#include "engine/rendering/CCamera.h"

namespace GuiTest {

inline void SetupGuiCamera(CCamera& camera, int width, int height)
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
    camera.SetPosition({0.0f, static_cast<float>(height), 0.0f});
}

} // namespace GuiTest
