/*
 * Keeps one process-wide pointer to the presentation services and falls back to a built-in set
 * when none is installed.
 */
#include "game/units/IUnitServices.h"

#include "engine/audio/CAudioNode.h"
#include "game/units/CSilentUnitView.h"

#include <atomic>

namespace Korvath::Game {

namespace {

class CDefaultUnitServices final : public IUnitServices {
public:
    std::unique_ptr<IUnitView> CreateView(CUnitCommander&) override { return std::make_unique<CSilentUnitView>(); }
    void PlaySound(AudioHelper::CAudioNode& node, const std::string& path, bool loop) override
    {
        node.PlaySound(path, loop);
    }
    std::string GetVoiceSample(int, const std::string&, const std::string&) override { return {}; }
};

CDefaultUnitServices g_default;
std::atomic<IUnitServices*> g_services{nullptr};

} // namespace

IUnitServices& GetUnitServices()
{
    // Loaded once, so the null test and the returned reference use the same pointer even if
    // another thread installs services meanwhile.
    IUnitServices* services = g_services.load();
    return services != nullptr ? *services : g_default;
}

// Null brings the defaults back. The caller must keep the object alive while it is installed.
void SetUnitServices(IUnitServices* services)
{
    g_services.store(services);
}

} // namespace Korvath::Game
