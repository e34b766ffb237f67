// The opponent of the tutorial missions: it ends every turn as soon as it
// begins, by sending the end-turn command.
#pragma once

#include "game/world/CPlayer.h"

namespace Korvath::Game {

class CDummyPlayer final : public CPlayer {
public:
    explicit CDummyPlayer(int side)
        : CPlayer(side)
    {}

    // The turn-begin event, then the end-turn command: the command's
    // handler runs inside this call, nested in the end of turn that began
    // this one.
    void BeginTurn() override;
};

} // namespace Korvath::Game
