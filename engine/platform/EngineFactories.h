// How the runner makes the window manager, the renderer and the audio manager. The defaults are
// the real services once their areas plug them in (EngineFactories.cpp);
// tests install their own.
#pragma once

#include "engine/platform/IAudioService.h"
#include "engine/platform/IRendererService.h"
#include "engine/platform/IWindowManager.h"

#include <memory>

namespace Application {

struct SEngineFactories {
    std::unique_ptr<IWindowManager> (*makeWindowManager)() = nullptr;
    // A renderer for the active window, not yet initialised.
    std::unique_ptr<IRendererService> (*makeRenderer)() = nullptr;
    // The audio manager, over an OpenAL sample manager unless noAudio.
    // May answer null: the engine then runs without sound.
    std::unique_ptr<IAudioService> (*makeAudio)(bool noAudio) = nullptr;
};

// The factories of the real services.
SEngineFactories DefaultEngineFactories();

// The factories the next engine start uses; for tests.
void SetEngineFactories(const SEngineFactories& factories);
const SEngineFactories& GetEngineFactories();

} // namespace Application
