/*
 * Owns the engine services as file-level objects and fixes the order in which they start and stop.
 * Start-up makes the window manager, then the renderer on its window, then the input mapper over
 * its devices, and last the audio. Shutdown lets the application finish while the services are
 * still there, then stops the renderer, the window and the audio, and only then destroys the
 * objects.
 */
#include "engine/platform/Engine.h"

#include "engine/os/gl/GlAttributes.h"
#include "engine/os/window/DisplayModes.h"
#include "engine/os/window/Video.h"
#include "engine/platform/CInputMapper.h"
#include "engine/platform/CWindowManager.h"
#include "engine/platform/EngineFactories.h"

#include <cstdlib>
#include <memory>

namespace Application {
namespace {

// Not owned, unlike the services below.
IApplication* application = nullptr;
std::unique_ptr<IRendererService> renderer;
std::unique_ptr<IWindowManager> windowManager;
std::unique_ptr<Input::CInputMapper> inputMapper;
std::unique_ptr<IAudioService> audio;

SWindowParams WindowParamsOf(IApplication& app, const SDisplayConfig& config)
{
    SWindowParams params;
    params.width = config.width;
    params.height = config.height;
    params.fullScreen = config.fullScreen;
    params.title = app.GetTitle();
    return params;
}

// Only the real window manager pauses sounds with activation.
void HandAudioToWindowManager(IAudioService* service)
{
    // Another implementation from the factories fails the cast and is skipped, as is a null window
    // manager.
    if (auto* manager = dynamic_cast<CWindowManager*>(windowManager.get())) {
        manager->SetAudio(service);
    }
}

// The renderer that drives the frames; a failure ends the process.
void StartRenderer(const SDisplayConfig& config, const SWindowParams& params)
{
    const SEngineFactories& factories = GetEngineFactories();
    // Windows needed a first context to learn the multisample and swap
    // extensions; the sequence is kept so the window is made as before.
    if (config.multisampleIndex != 0 || !config.verticalSync) {
        // With multisample index 0 and vertical sync on, this block is skipped and the first
        // window is kept.
        windowManager->Show();
        std::unique_ptr<IRendererService> first = factories.makeRenderer();
        if (first) {
            // The result is ignored because this renderer is thrown away at once; only a failure
            // of the second one ends the process.
            static_cast<void>(first->Init(config));
            first->Release();
        }
        first.reset();
        // No application is attached to the window manager during the engine start, so the real
        // one drops just the window here and leaves the display mode alone.
        windowManager->Destroy();
        windowManager->Create(params);
    }
    windowManager->Show();
    renderer = factories.makeRenderer();
    if (!renderer || !renderer->Init(config)) {
        std::exit(-1);
    }
}

} // namespace

Rendering::CRenderer* GetRenderer()
{
    return renderer ? renderer->Renderer() : nullptr;
}

IWindowManager* GetWindowManager()
{
    return windowManager.get();
}

IApplication* GetApplication()
{
    return application;
}

Input::CInputMapper* GetInputMapper()
{
    return inputMapper.get();
}

Audio::CAudioManager* GetAudioManager()
{
    return audio ? audio->Manager() : nullptr;
}

int RunApplication(int argc, char** argv, IApplication* app, bool noRenderer, bool noAudio)
{
    static_cast<void>(Os::StartVideo());
    const std::vector<SDisplayMode> modes = Os::EnumerateDisplayModes();
    if (app->Configure(argc, argv, modes)) {
        InitEngine(app, noRenderer, noAudio);
        // Attached only after the engine start, so messages that arrive during it get default
        // handling instead of reaching an application that is not initialised yet.
        windowManager->SetApplication(app);
        app->Initialize();
        windowManager->Run();
        ShutdownEngine();
    }
    Os::StopVideo();
    return 0;
}

bool InitEngine(IApplication* app, bool noRenderer, bool noAudio)
{
    application = app;
    // The application must have its display config ready by now, as the pointer is used without a
    // check. In RunApplication, Configure comes first.
    const SDisplayConfig& config = *app->GetDisplayConfig();
    const SWindowParams params = WindowParamsOf(*app, config);
    // X11 fixes the visual when the window is made, so the GL wishes go first.
    Os::SetGlAttributes(config);
    const SEngineFactories& factories = GetEngineFactories();
    windowManager = factories.makeWindowManager();
    windowManager->Create(params);
    if (!noRenderer) {
        StartRenderer(config, params);
    }
    inputMapper = std::make_unique<Input::CInputMapper>(windowManager->GetKeyboard(), windowManager->GetMouse());
    // The mouse device moves the cursor device as it steps its records, and the input mapper gets
    // the same cursor device, so both work on one position.
    if (Input::CMouseDevice* mouse = windowManager->GetMouse()) {
        mouse->SetCursorDevice(windowManager->GetCursorDevice());
    }
    inputMapper->SetCursorDevice(windowManager->GetCursorDevice());
    audio = factories.makeAudio(noAudio);
    // A null service is passed on as well; the window manager then skips the sound calls on
    // activation.
    HandAudioToWindowManager(audio.get());
    return true;
}

bool ShutdownEngine()
{
    // Runs first so that the application can still reach the renderer, the input and the audio
    // through the accessors.
    if (application) {
        application->Shutdown();
    }
    if (renderer) {
        renderer->Release();
    }
    if (windowManager) {
        windowManager->Destroy();
    }
    // The window manager holds a plain pointer to the audio service, so it is cleared before the
    // service shuts down and while the manager still exists.
    HandAudioToWindowManager(nullptr);
    if (audio) {
        audio->Shutdown();
    }
    renderer.reset();
    windowManager.reset();
    inputMapper.reset();
    audio.reset();
    return true;
}

} // namespace Application
