// The goal of taking over the enemy members on the goal tiles (by
// capturing their container); losing one of them fails it.
#pragma once

#include "game/missions/goals/CMissionGoalOnTile.h"

namespace Korvath::Game {

class CMissionGoalConquerUnitOnTile final : public CMissionGoalOnTile {
public:
    using CMissionGoalOnTile::CMissionGoalOnTile;

    // Every target is alive and belongs to the goal's player.
    bool IsAchieved() const override;
    bool IsFailed() const override { return IsAnyTargetGone(); }
    bool IsTargetUnit(const CUnitCommander& stack) const override;
};

} // namespace Korvath::Game
