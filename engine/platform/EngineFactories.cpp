/*
 * Wraps the concrete renderer and audio manager in the small interfaces the engine start works
 * with, and keeps the set of functions that make the services. The engine start reads the
 * installed set and calls its functions, so replacing the set changes what the next start makes,
 * while services already made stay as they are.
 */
#include "engine/platform/EngineFactories.h"

#include "engine/audio/CAudioManager.h"
#include "engine/audio/openal/CSampleManagerOpenAL.h"
#include "engine/os/window/CWindow.h"
#include "engine/platform/CWindowManager.h"
#include "engine/rendering/CRenderer.h"

namespace Application {
namespace {

// The renderer on the main window.
class CRendererService final : public IRendererService {
public:
    // Takes whichever window is active at the time of the call, so the window must be shown before
    // Init.
    bool Init(const Os::SDisplayConfig& config) override { return m_renderer.Init(config, Os::GetActiveWindow()); }
    void Release() override { static_cast<void>(m_renderer.Release()); }
    Rendering::CRenderer* Renderer() override { return &m_renderer; }

private:
    Rendering::CRenderer m_renderer;
};

// The audio manager over the OpenAL back end, or over none with noAudio.
// The application initialises it (it reads the channel file).
class CAudioService final : public IAudioService {
public:
    explicit CAudioService(bool noAudio)
        : m_manager(noAudio ? nullptr : std::make_unique<Audio::CSampleManagerOpenAL>())
    {}
    void PauseAll() override
    {
        // The lock lives to the end of the function and so covers the call into the sample manager
        // as well.
        const auto lock = m_manager.Lock();
        m_manager.GetSampleManager()->PauseAll();
    }
    void ResumeAll() override
    {
        const auto lock = m_manager.Lock();
        m_manager.GetSampleManager()->ResumeAll();
    }
    void Commit() override { m_manager.Commit(); }
    void Shutdown() override { static_cast<void>(m_manager.Shutdown()); }
    Audio::CAudioManager* Manager() override { return &m_manager; }

private:
    Audio::CAudioManager m_manager;
};

std::unique_ptr<IWindowManager> MakeWindowManager()
{
    return std::make_unique<CWindowManager>();
}

std::unique_ptr<IRendererService> MakeRenderer()
{
    return std::make_unique<CRendererService>();
}

std::unique_ptr<IAudioService> MakeAudio(bool noAudio)
{
    return std::make_unique<CAudioService>(noAudio);
}

// Starts with the real services. Replace the set from main onwards: a call made during static
// initialisation may run before this line and be overwritten by it.
SEngineFactories installed = DefaultEngineFactories();

} // namespace

SEngineFactories DefaultEngineFactories()
{
    return {MakeWindowManager, MakeRenderer, MakeAudio};
}

void SetEngineFactories(const SEngineFactories& factories)
{
    // Copies the three function pointers, so the caller's structure need not stay alive.
    installed = factories;
}

const SEngineFactories& GetEngineFactories()
{
    return installed;
}

} // namespace Application
