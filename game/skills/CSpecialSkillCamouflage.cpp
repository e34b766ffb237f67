/*
 * Hides the owner stack once Start succeeds and ends the skill when a hidden-changed event reports
 * that same stack as no longer hidden.
 */
#include "game/skills/CSpecialSkillCamouflage.h"

#include "game/units/CUnitCommander.h"
#include "game/world/SGameEvent.h"

namespace Korvath::Game {

void CSpecialSkillCamouflage::Activate(CGridTile* tile, CUnitCommander* stack)
{
    if (!Start(tile, stack)) {
        return;
    }
    if (CUnitCommander* owner = GetOwnerStack()) {
        owner->SetHidden(true);
    }
}

bool CSpecialSkillCamouflage::OnGameEvent(SGameEvent* event)
{
    const bool counted = CSpecialSkillBase::OnGameEvent(event);
    if (!IsActive() || event->type != SHiddenChangedEvent::TypeId) {
        return counted;
    }
    const auto* change = static_cast<const SHiddenChangedEvent*>(event);
    if (GetOwnerStack() == nullptr || change->stack != GetOwnerStack()) {
        return counted;
    }
    // A change that leaves the stack hidden keeps the skill running.
    if (change->hidden == 0) {
        Deactivate(false);
    }
    return true;
}

} // namespace Korvath::Game
