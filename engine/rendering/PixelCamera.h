// The screen-pixel camera of the map and the GUI: an orthographic volume of
// 0..width x 0..height seen from (0, height, 0) with up (0, -1, 0), so y
// grows downwards as in window coordinates.
#pragma once

class CCamera;

namespace Rendering {

void SetupPixelCamera(CCamera& camera, int width, int height);

} // namespace Rendering
