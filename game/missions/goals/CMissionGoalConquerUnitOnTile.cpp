/*
 * Judges the goal by who owns the target units now.
 */
#include "game/missions/goals/CMissionGoalConquerUnitOnTile.h"

#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"

namespace Korvath::Game {

bool CMissionGoalConquerUnitOnTile::IsAchieved() const
{
    // Must come before the loop, which sees live targets alone and would otherwise pass when the
    // survivors belong to the goal's player.
    if (IsAnyTargetGone()) {
        return false;
    }
    for (const CUnitMember* member : GetLiveTargets()) {
        if (IsOtherPlayer(OwnerOf(*member))) {
            return false;
        }
    }
    return true;
}

bool CMissionGoalConquerUnitOnTile::IsTargetUnit(const CUnitCommander& stack) const
{
    return IsOtherPlayer(stack.GetOwner()) && HoldsLiveTarget(stack);
}

} // namespace Korvath::Game
