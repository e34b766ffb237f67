// The end-turn command without a window: the game world's EndTurn, called
// at once on the calling thread (nesting as the real command does).
#pragma once

#include "game/world/services/ITurnCommand.h"

namespace Korvath::Game {

class CDirectTurnCommand final : public ITurnCommand {
public:
    // Nothing without a game world.
    void SendEndTurn() override;
};

} // namespace Korvath::Game
