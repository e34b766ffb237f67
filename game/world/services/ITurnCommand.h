// The end-turn button command as the opponents send it. The handler runs
// inside the call, so a turn may end nested inside another end of turn.
#pragma once

namespace Korvath::Game {

class ITurnCommand {
public:
    virtual ~ITurnCommand() = default;
    virtual void SendEndTurn() = 0;
};

} // namespace Korvath::Game
