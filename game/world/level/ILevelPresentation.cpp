/*
 * Keeps the installed factory in one atomic pointer shared by the whole process, and falls back to
 * a silent factory while that pointer is null.
 */
#include "game/world/level/ILevelPresentation.h"

#include "game/world/level/CSilentLevelPresentation.h"

#include <atomic>

namespace Korvath::Game {

namespace {

class CSilentLevelPresentationFactory final : public ILevelPresentationFactory {
public:
    std::unique_ptr<ILevelPresentation> Create(CLevel&, const std::string&, std::string&) override
    {
        return std::make_unique<CSilentLevelPresentation>();
    }
};

CSilentLevelPresentationFactory g_silent;
std::atomic<ILevelPresentationFactory*> g_factory{nullptr};

} // namespace

ILevelPresentationFactory& GetLevelPresentationFactory()
{
    // Loaded once, so the null test and the dereference use the same pointer even if another
    // thread stores a new one.
    ILevelPresentationFactory* factory = g_factory.load();
    return factory != nullptr ? *factory : g_silent;
}

// Null brings the silent factory back.
void SetLevelPresentationFactory(ILevelPresentationFactory* factory)
{
    g_factory.store(factory);
}

} // namespace Korvath::Game
