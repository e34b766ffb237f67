/*
 * Holds the installed map object views and falls back to a silent set, so callers get a usable
 * reference either way.
 */
#include "game/missions/IMapObjectViews.h"

#include "game/missions/CSilentBridgeView.h"
#include "game/missions/CSilentQuestMarker.h"

#include <atomic>

namespace Korvath::Game {

namespace {

class CSilentMapObjectViews final : public IMapObjectViews {
public:
    std::unique_ptr<IBridgeView> CreateBridgeView(CBridge&) override { return std::make_unique<CSilentBridgeView>(); }
    std::unique_ptr<IQuestMarker> CreateQuestMarker() override { return std::make_unique<CSilentQuestMarker>(); }
};

CSilentMapObjectViews g_silent;
// Atomic because lookups may come from the game-building worker.
std::atomic<IMapObjectViews*> g_views{nullptr};

} // namespace

IMapObjectViews& GetMapObjectViews()
{
    // Loaded once, so the null test and the dereference see the same pointer.
    IMapObjectViews* views = g_views.load();
    return views != nullptr ? *views : g_silent;
}

void SetMapObjectViews(IMapObjectViews* views)
{
    g_views.store(views);
}

} // namespace Korvath::Game
