/*
 * Looks up the voice sample by the owner's side and the unit type name and plays it on the stack;
 * a stack without an owner stays silent, as it has no side.
 */
#include "game/skills/SkillVoices.h"

#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/units/IUnitServices.h"
#include "game/world/CPlayer.h"

namespace Korvath::Game {

void PlayVoice(CUnitCommander* stack, const std::string& voice)
{
    if (stack == nullptr || stack->GetOwner() == nullptr) {
        return;
    }
    const int party = stack->GetOwner()->GetSide();
    stack->PlaySound(GetUnitServices().GetVoiceSample(party, stack->GetPrototype()->GetUnitTypeName(), voice), false);
}

} // namespace Korvath::Game
