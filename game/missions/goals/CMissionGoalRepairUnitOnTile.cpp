/*
 * Takes hit points from the target members when the goal becomes active, then reports whether they
 * have all been repaired. The share comes from Load, so that must run before activation reaches
 * OnTargetsTaken. Progress is not stored but worked out from the members' present hit points on
 * each query.
 */
#include "game/missions/goals/CMissionGoalRepairUnitOnTile.h"

#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/IUnitView.h"

#include <algorithm>

namespace Korvath::Game {

namespace {

bool IsDamaged(const CUnitMember& member)
{
    return member.GetHitPoints() < member.GetPrototype()->GetHitPoints();
}

} // namespace

void CMissionGoalRepairUnitOnTile::Load(CXmlDocument& xml)
{
    CMissionGoalOnTile::Load(xml);
    m_lifeDrain = xml.GetInt("life_drain_percentage_at_start");
}

void CMissionGoalRepairUnitOnTile::OnTargetsTaken()
{
    for (CUnitMember* member : GetLiveTargets()) {
        // Worked out from the prototype's full value, so a member listed twice ends up the same:
        // 10 points with a drain of 25 lose 10 * 25 / 100 = 2 and leave 8, while a drain of 100
        // leaves 0, which is raised to 1.
        const int full = member->GetPrototype()->GetHitPoints();
        // The file is not trusted: a drain of 100 or more must not leave a
        // living member without hit points, nor a negative one heal it.
        member->SetHitPoints(std::max(1, std::min(full, full - full * m_lifeDrain / 100)));
        if (member->GetStack() != nullptr && member->GetStack()->GetView() != nullptr) {
            member->GetStack()->GetView()->SetHitTime(0);
        }
    }
}

bool CMissionGoalRepairUnitOnTile::IsAchieved() const
{
    // Tested first because GetLiveTargets leaves lost members out, and the loop alone would pass
    // once the survivors were repaired.
    if (IsAnyTargetGone()) {
        return false;
    }
    for (const CUnitMember* member : GetLiveTargets()) {
        if (IsOtherPlayer(OwnerOf(*member)) || IsDamaged(*member)) {
            return false;
        }
    }
    return true;
}

bool CMissionGoalRepairUnitOnTile::IsTargetUnit(const CUnitCommander& stack) const
{
    for (const CUnitMember* member : GetLiveTargets()) {
        if (member->GetStack() == &stack && IsDamaged(*member)) {
            return true;
        }
    }
    return false;
}

} // namespace Korvath::Game
