// The scene node through which the level draws a unit stack or a bridge.
// The level updates it every frame, tells it of turn ends, draws it only
// while its tile is visible, and deletes it once it has finished.
#pragma once

#include "engine/rendering/CNode.h"

namespace Korvath::Game {

class CGridTile;
class CPlayer;

class CViewObject : public Rendering::CNode {
public:
    // The level deletes the view object once this holds.
    virtual bool IsFinished() const = 0;
    virtual void Update(int elapsedMs) = 0;
    virtual void OnTurnPassed() = 0;
    // Null while it stands on no tile (a stack in a container).
    virtual CGridTile* GetTile() const = 0;
    // Whether its own stack is hidden from the viewer (a camouflaged enemy);
    // views of bridges and wrecks have no stack to hide.
    virtual bool IsHiddenFrom(const CPlayer* viewer) const
    {
        static_cast<void>(viewer);
        return false;
    }
};

} // namespace Korvath::Game
