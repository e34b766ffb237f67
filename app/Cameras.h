// The application's three cameras for a display of w x h pixels: the map
// and the GUI look through pixel-sized orthographic volumes with map y
// growing downwards; the perspective camera is kept but draws nothing.
#pragma once

class CCamera;

namespace Cameras {

void SetupWorld(CCamera& camera, int width, int height);
void SetupPerspective(CCamera& camera, int width, int height);
void SetupGui(CCamera& camera, int width, int height);

} // namespace Cameras
