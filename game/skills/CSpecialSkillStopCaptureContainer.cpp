/*
 * Offers the tiles at range 1 whose stack has a hold with an enemy capturer, and on activation
 * ends that capture. Activate first deactivates the capture skills that affect the carrier and
 * then aborts the capture in the hold itself. Both steps find the hold through FirstHold.
 */
#include "game/skills/CSpecialSkillStopCaptureContainer.h"

#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGridTile.h"

namespace Korvath::Game {

namespace {

// The first member's hold, when the stack's prototype has one.
CContainer* FirstHold(const CUnitCommander* stack)
{
    // Members are checked before front(), which is undefined on an empty list. Callers still test
    // the result for null.
    if (stack == nullptr || stack->GetPrototype()->GetContainerRules() == nullptr || stack->GetMembers().empty()) {
        return nullptr;
    }
    return stack->GetMembers().front()->GetContainer();
}

} // namespace

void CSpecialSkillStopCaptureContainer::UpdateTargetTiles()
{
    for (CGridTile* tile : TilesInRange(1.0f, 1.0f)) {
        const CContainer* hold = FirstHold(tile->GetUnit());
        if (hold != nullptr && hold->GetCapturer() != nullptr && IsEnemy(hold->GetCapturer())) {
            TargetTiles().push_back(tile);
        }
    }
}

void CSpecialSkillStopCaptureContainer::Activate(CGridTile* tile, CUnitCommander* stack)
{
    if (!Start(tile, stack)) {
        return;
    }
    Deactivate(false);
    // A tile takes precedence over the stack passed in; the stack counts only without a tile.
    CUnitCommander* carrier = tile != nullptr ? tile->GetUnit() : stack;
    if (carrier == nullptr) {
        return;
    }
    // A copy: each capture skill that ends leaves the carrier's list.
    const std::vector<CSpecialSkill*> affecting = carrier->GetAffectingSkills();
    for (CSpecialSkill* skill : affecting) {
        if (skill->GetName() == "capture_container") {
            skill->Deactivate(false);
        }
    }
    // The hold is fetched after the skills have ended, so no pointer from before their
    // deactivation is used.
    if (CContainer* hold = FirstHold(carrier)) {
        hold->AbortCapture();
    }
}

} // namespace Korvath::Game
