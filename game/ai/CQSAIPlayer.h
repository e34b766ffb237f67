// The computer opponent of the campaign missions. For now it plays its
// turns with the base player's hooks; its phases build on this class.
#pragma once

#include "game/world/CPlayer.h"

namespace Korvath::Game {

class CQSAIPlayer : public CPlayer {
public:
    explicit CQSAIPlayer(int side) : CPlayer(side) {}
};

} // namespace Korvath::Game
