/*
 * Ends the current turn, then runs the autosave if the turn passed from an opponent to side 0.
 */
#include "app/EndOfTurn.h"

#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "game/world/services/IWorldUi.h"

namespace Korvath::App {

namespace {

bool IsHuman(const Game::CPlayer* player)
{
    return player != nullptr && player->GetSide() == 0;
}

} // namespace

bool EndTurnAndAutosave(Game::CGameWorld& world, const Game::IWorldUi& ui, const std::function<void()>& autosave)
{
    // Read before EndTurn, which can change the current player and so lose who ended the turn.
    const bool humanBefore = IsHuman(world.GetCurrentPlayer());
    world.EndTurn();
    if (humanBefore || !IsHuman(world.GetCurrentPlayer()) || ui.IsMissionEndShown() || !autosave) {
        return false;
    }
    autosave();
    return true;
}

} // namespace Korvath::App
