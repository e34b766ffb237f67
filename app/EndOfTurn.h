// Ending a turn and the autosave that follows when the human's turn comes
// back. Opponents end their turns through the same button command, nested
// inside the world's end of the previous turn.
#pragma once

#include <functional>

namespace Korvath::Game {
class CGameWorld;
class IWorldUi;
} // namespace Korvath::Game

namespace Korvath::App {

// Ends the turn of whoever is on turn. Only the end of an opponent's turn
// that hands the turn to the human autosaves (through autosave, when given),
// so nested commands save once per round, and an end of turn that did not
// pass the turn (a won mission) or that showed the mission's end saves
// nothing. True when it autosaved.
bool EndTurnAndAutosave(Game::CGameWorld& world, const Game::IWorldUi& ui, const std::function<void()>& autosave);

} // namespace Korvath::App
