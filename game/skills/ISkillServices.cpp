/*
 * Keeps the one process-wide pointer to the skill services and falls back to a silent
 * implementation, so callers get a usable reference even before anything is installed.
 */
#include "game/skills/ISkillServices.h"

#include <atomic>

namespace Korvath::Game {

namespace {

class CSilentSkillServices final : public ISkillServices {
public:
    std::uint64_t AttachUnitEffect(CUnitCommander&, const std::string&) override { return 0; }
    void DetachUnitEffect(CUnitCommander&, std::uint64_t) override {}
    int GetBridgeState(const CBridge*) override { return NoBridge; }
    int GetBridgeRounds(const CBridge&, bool) override { return 0; }
    void SetBridgeState(CBridge&, int) override {}
    int AttachBridgeEffect(CBridge&, const std::string&) override { return 0; }
    void DetachBridgeEffect(CBridge&, int) override {}
};

CSilentSkillServices g_silent;
// Not owning: an installed object must outlive its use or be replaced first.
std::atomic<ISkillServices*> g_services{nullptr};

} // namespace

ISkillServices& GetSkillServices()
{
    // Loaded once, so the null test and the dereference see the same pointer even if another
    // thread stores a new one. Storing null brings the silent services back.
    ISkillServices* services = g_services.load();
    return services != nullptr ? *services : g_silent;
}

void SetSkillServices(ISkillServices* services)
{
    g_services.store(services);
}

} // namespace Korvath::Game
