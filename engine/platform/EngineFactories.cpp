#include "engine/platform/EngineFactories.h"

#include "engine/platform/CWindowManager.h"

namespace Application {
namespace {

// Stand-ins until the renderer and the audio manager are plugged in: the
// engine runs its window and input with nothing drawn and nothing heard.
class CNoRenderer final : public IRendererService {
public:
    bool Init(const Os::SDisplayConfig&) override { return true; }
    void Release() override {}
    Rendering::CRenderer* Renderer() override { return nullptr; }
};

std::unique_ptr<IWindowManager> MakeWindowManager()
{
    return std::make_unique<CWindowManager>();
}

std::unique_ptr<IRendererService> MakeRenderer()
{
    return std::make_unique<CNoRenderer>();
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
