/*
 * Lets a stack go on alert only while its move points are at least its range, and ends the alert
 * when that stack opens fire, finishes a combat or starts to move. The cooldown is moved from the
 * start of the skill to its end. Turn counting and targets are left to the base class.
 */
#include "game/skills/CSpecialSkillAlert.h"

#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/world/SGameEvent.h"

namespace Korvath::Game {

bool CSpecialSkillAlert::CanActivate() const
{
    const CUnitCommander* owner = GetOwnerStack();
    return owner != nullptr && !(owner->GetPrototype()->GetRange() > owner->GetMovePoints()) &&
           CSpecialSkillBase::CanActivate();
}

void CSpecialSkillAlert::Activate(CGridTile* tile, CUnitCommander* stack)
{
    // Start has just set the cooldown on the same-named skills of the stack; this resets only this
    // object's own, which Deactivate sets again later.
    if (Start(tile, stack)) {
        SetCooldownLeft(0);
    }
}

bool CSpecialSkillAlert::OnGameEvent(SGameEvent* event)
{
    // Runs first so that cooldowns count down even while the alert is inactive and the code below
    // returns early.
    const bool counted = CSpecialSkillBase::OnGameEvent(event);
    const CUnitCommander* owner = GetOwnerStack();
    if (!IsActive() || owner == nullptr) {
        return counted;
    }
    if (event->type == SOpenFireEvent::TypeId && static_cast<SOpenFireEvent*>(event)->shooter == owner) {
        Deactivate(false);
    } else if ((event->type == SCombatEndEvent::TypeId && static_cast<SCombatEndEvent*>(event)->stack == owner) ||
               (event->type == SMoveStartEvent::TypeId && static_cast<SMoveStartEvent*>(event)->stack == owner)) {
        Deactivate(false);
        return true;
    }
    return counted;
}

void CSpecialSkillAlert::Deactivate(bool dropAllTargets)
{
    CSpecialSkillBase::Deactivate(dropAllTargets);
    SetCooldownLeft(GetRoundsCooldown());
}

} // namespace Korvath::Game
