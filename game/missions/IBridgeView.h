// What a bridge asks of its view object: a scene node that shows the
// intact or destroyed picture in one of six directions, and carries the
// effects the bridge skills attach to it. The bridge owns it; the level
// lists and draws it.
#pragma once

#include "game/world/level/CViewObject.h"

#include <string>

namespace Korvath::Game {

class IBridgeView : public CViewObject {
public:
    IBridgeView() = default;

    // Not instantly: a destroyed bridge explodes, then swaps its picture.
    virtual void SetState(bool intact, bool instantly) = 0;
    // Frames 0 to 5, numbered as the facing directions.
    virtual void SetDirection(int frame) = 0;
    virtual int GetDirection() const = 0;
    // A handle to the attached effect, 0 when none was made.
    virtual int AttachEffect(const std::string& name, int turns, float x, float y, float z) = 0;
    // An effect that is no longer attached (ended, or cleared by a state
    // change) is ignored, so the effect is never freed twice.
    virtual void DetachEffect(int handle) = 0;
};

} // namespace Korvath::Game
