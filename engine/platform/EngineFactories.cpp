#include "engine/platform/EngineFactories.h"

#include "engine/os/CWindow.h"
#include "engine/platform/CWindowManager.h"
#include "engine/rendering/CRenderer.h"

namespace Application {
namespace {

// The renderer on the main window.
class CRendererService final : public IRendererService {
public:
    bool Init(const Os::SDisplayConfig& config) override { return m_renderer.Init(config, Os::GetActiveWindow()); }
    void Release() override { static_cast<void>(m_renderer.Release()); }
    Rendering::CRenderer* Renderer() override { return &m_renderer; }

private:
    Rendering::CRenderer m_renderer;
};

std::unique_ptr<IWindowManager> MakeWindowManager()
{
    return std::make_unique<CWindowManager>();
}

std::unique_ptr<IRendererService> MakeRenderer()
{
    return std::make_unique<CRendererService>();
}

std::unique_ptr<IAudioService> MakeAudio(bool)
{
    return nullptr;
}

SEngineFactories installed = DefaultEngineFactories();

} // namespace

SEngineFactories DefaultEngineFactories()
{
    return {MakeWindowManager, MakeRenderer, MakeAudio};
}

void SetEngineFactories(const SEngineFactories& factories)
{
    installed = factories;
}

const SEngineFactories& GetEngineFactories()
{
    return installed;
}

} // namespace Application
