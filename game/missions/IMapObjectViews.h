// The presentation cities and bridges reach out to: the bridge's view
// object and the city's quest marker. The defaults show nothing and keep
// only what the game logic reads back.
#pragma once

#include <memory>

namespace Korvath::Game {

class CBridge;
class IBridgeView;
class IQuestMarker;

class IMapObjectViews {
public:
    virtual ~IMapObjectViews() = default;

    // Called in the constructors, possibly on the game-building worker: no
    // GL or AL calls.
    virtual std::unique_ptr<IBridgeView> CreateBridgeView(CBridge& bridge) = 0;
    // Null when the effect cannot be made; the city then shows no marker.
    virtual std::unique_ptr<IQuestMarker> CreateQuestMarker() = 0;
};

// The installed views (never null: silent ones by default). Set before the
// game is built; not owned.
IMapObjectViews& GetMapObjectViews();
void SetMapObjectViews(IMapObjectViews* views);

} // namespace Korvath::Game
