// The engine's life: the runner that drives an application from start-up
// to shutdown, and the accessors of the engine services it makes.
#pragma once

#include "engine/platform/IApplication.h"
#include "engine/platform/IWindowManager.h"

namespace Rendering {
class CRenderer;
}
namespace Audio {
class CAudioManager;
}
namespace Input {
class CInputMapper;
}

namespace Application {

// Valid from the engine start to its shutdown, null otherwise; read from
// any thread (they do not change in between). The application stays.
Rendering::CRenderer* GetRenderer();
IWindowManager* GetWindowManager();
IApplication* GetApplication();
Input::CInputMapper* GetInputMapper();
Audio::CAudioManager* GetAudioManager();

// Lists the display modes, lets the application configure itself, starts
// the engine, runs the message loop and shuts everything down. A renderer
// that cannot be initialised ends the process with exit code -1. Returns 0.
int RunApplication(int argc, char** argv, IApplication* application, bool noRenderer, bool noAudio);

// The engine start and shutdown of RunApplication; both answer true.
bool InitEngine(IApplication* application, bool noRenderer, bool noAudio);
bool ShutdownEngine();

} // namespace Application
