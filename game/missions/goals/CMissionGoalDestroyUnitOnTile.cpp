/*
 * Judges a destroy goal from the target members recorded when it became active: the dead have
 * already dropped out of the live list, so what remains to test is who owns the others.
 */
#include "game/missions/goals/CMissionGoalDestroyUnitOnTile.h"

#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"

namespace Korvath::Game {

bool CMissionGoalDestroyUnitOnTile::IsAchieved() const
{
    for (const CUnitMember* member : GetLiveTargets()) {
        if (IsOtherPlayer(OwnerOf(*member))) {
            return false;
        }
    }
    return true;
}

bool CMissionGoalDestroyUnitOnTile::IsTargetUnit(const CUnitCommander& stack) const
{
    return IsOtherPlayer(stack.GetOwner()) && HoldsLiveTarget(stack);
}

} // namespace Korvath::Game
