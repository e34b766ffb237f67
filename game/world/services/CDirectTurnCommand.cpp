/*
 * Ends the turn on the game world looked up at each call, keeping no pointer.
 */
#include "game/world/services/CDirectTurnCommand.h"

#include "game/world/CGameWorld.h"

namespace Korvath::Game {

void CDirectTurnCommand::SendEndTurn()
{
    if (CGameWorld* world = CGameWorld::GetInstance()) {
        world->EndTurn();
    }
}

} // namespace Korvath::Game
