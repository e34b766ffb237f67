#include "game/ai/CDummyPlayer.h"

#include "game/world/CGameWorld.h"
#include "game/world/services/ITurnCommand.h"

namespace Korvath::Game {

void CDummyPlayer::BeginTurn()
{
    CPlayer::BeginTurn();
    // Sent to the game's own window, whichever window is active.
    if (CGameWorld* world = CGameWorld::GetInstance()) {
        world->GetTurnCommand().SendEndTurn();
    }
}

} // namespace Korvath::Game
