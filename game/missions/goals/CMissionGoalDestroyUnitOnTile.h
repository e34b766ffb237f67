// The goal of destroying the members that stood on the goal tiles when it
// became active; members that changed to the goal's side count as done.
#pragma once

#include "game/missions/goals/CMissionGoalOnTile.h"

namespace Korvath::Game {

class CMissionGoalDestroyUnitOnTile final : public CMissionGoalOnTile {
public:
    using CMissionGoalOnTile::CMissionGoalOnTile;

    // No live target of another player is left (an empty list is achieved).
    bool IsAchieved() const override;
    bool IsTargetUnit(const CUnitCommander& stack) const override;
};

} // namespace Korvath::Game
