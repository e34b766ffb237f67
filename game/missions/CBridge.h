// A bridge on one map tile (game object type 4), intact or destroyed. The
// bridge skills blow it up and repair it; blowing it up takes the stack on
// it down too. A destroyed bridge stays in the game.
#pragma once

#include "game/world/CGameObject.h"

#include <memory>

namespace Korvath::Prototypes {
class CPrototypeBridge;
}

namespace Korvath::Game {

class CGridTile;
class IBridgeView;

class CBridge final : public CGameObject {
public:
    enum : int {
        Destroyed = 0,
        Intact = 1
    };

    // Intact, with a new view object. The tile may be null for a bridge
    // that a save then places. The game world deletes it after removal.
    CBridge(const Prototypes::CPrototypeBridge* prototype, CGridTile* tile);
    ~CBridge() override;

    // Destroyed (0) removes the stack standing on the tile; any other value
    // is intact.
    void SetState(int state);
    void Serialize(CArchive& archive) override;

    const Prototypes::CPrototypeBridge* GetPrototype() const { return m_prototype; }
    CGridTile* GetTile() const { return m_tile; }
    IBridgeView* GetView() const { return m_view.get(); }
    int GetState() const { return m_state; }
    bool IsIntact() const { return m_state == Intact; }

private:
    const Prototypes::CPrototypeBridge* m_prototype; // never null
    CGridTile* m_tile;
    std::unique_ptr<IBridgeView> m_view; // never null
    int m_state = Intact;
};

} // namespace Korvath::Game
