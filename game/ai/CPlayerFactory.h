// The players of a game: the human as a plain player, the opponent as the
// dummy player in the tutorial missions and as the computer opponent in
// the campaign.
#pragma once

#include "game/world/services/IPlayerFactory.h"

namespace Korvath::Game {

class CPlayerFactory final : public IPlayerFactory {
public:
    std::unique_ptr<CPlayer> CreatePlayer(int side, int missionId) override;
};

} // namespace Korvath::Game
