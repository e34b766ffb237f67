#include "game/world/services/CWindowTurnCommand.h"

#include "engine/core/GwidHash.h"
#include "engine/os/window/MessageQueue.h"
#include "game/world/CGameWorld.h"

namespace Korvath::Game {

Os::WPARAM CWindowTurnCommand::FinishRoundButton()
{
    static const Os::WPARAM id = GwidHash("GWID_SIMPLEBUTTON_FINISHROUND");
    return id;
}

void CWindowTurnCommand::SendEndTurn()
{
    // The main window whatever has the focus: the command must not depend on
    // a window manager's activation.
    if (Os::HWND window = Os::GetActiveWindow()) {
        Os::SendMessage(window, CommandMessage, FinishRoundButton(), 0);
        return;
    }
    if (CGameWorld* world = CGameWorld::GetInstance()) {
        world->EndTurn();
    }
}

} // namespace Korvath::Game
