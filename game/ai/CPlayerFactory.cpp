/*
 * Picks the player class: side 0 is a plain CPlayer in any mission, and for other sides the
 * mission id decides against FirstTutorialMission.
 */
#include "game/ai/CPlayerFactory.h"

#include "game/ai/CDummyPlayer.h"
#include "game/ai/CQSAIPlayer.h"

namespace Korvath::Game {

std::unique_ptr<CPlayer> CPlayerFactory::CreatePlayer(int side, int missionId)
{
    if (side == 0) {
        return std::make_unique<CPlayer>(side);
    }
    if (missionId >= FirstTutorialMission) {
        return std::make_unique<CDummyPlayer>(side);
    }
    return std::make_unique<CQSAIPlayer>(side);
}

} // namespace Korvath::Game
