// The end-turn command as the opponents send it in the game: the end-turn
// button's command message, sent to the game's main window, whose procedure
// runs the command at once. Without a window the turn ends directly, so the
// command is never lost.
#pragma once

#include "engine/os/window/WindowMessages.h"
#include "game/world/services/ITurnCommand.h"

namespace Korvath::Game {

class CWindowTurnCommand final : public ITurnCommand {
public:
    // The button command (WM_APP + 1) and its widget, as the button sends them.
    static constexpr Os::UINT CommandMessage = Os::WM_APP + 1;
    static Os::WPARAM FinishRoundButton();

    void SendEndTurn() override;
};

} // namespace Korvath::Game
