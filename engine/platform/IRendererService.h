// What the runner needs of the renderer. The rendering area's renderer is
// plugged in behind it (see EngineFactories.h); a stand-in serves until then
// and in tests.
#pragma once

#include "engine/os/window/SDisplayConfig.h"

namespace Rendering {
class CRenderer;
}

namespace Application {

class IRendererService {
public:
    virtual ~IRendererService() = default;
    // Creates the rendering context on the active window. False ends the
    // process with exit code -1.
    virtual bool Init(const Os::SDisplayConfig& config) = 0;
    // Releases the rendering context (before the window goes).
    virtual void Release() = 0;
    // What GetRenderer() answers; null for a stand-in.
    virtual Rendering::CRenderer* Renderer() = 0;
};

} // namespace Application
