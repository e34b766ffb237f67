#include "game/units/CUnitObjectFactory.h"

#include "engine/rendering/math/CVector3.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/IUnitView.h"

namespace Korvath::Game {

namespace {

// One member with its own stack, put where the placement says; null when
// it found no place (and was removed).
CUnitCommander* PlaceMember(CLevel& level, const SUnitPlacement& placement, const Prototypes::CPrototypeUnit* unit)
{
    // Owned by the game world like every game object.
    auto* member = new CUnitMember(unit, placement.owner);
    CUnitCommander* stack = member->GetStack();
    stack->SetPosition(CVector3{placement.x, placement.y, placement.z});
    stack->GetView()->SetDirection(placement.facing);
    if (!stack->PlaceOnMap(&level, false)) {
        stack->Remove();
        return nullptr;
    }
    return stack;
}

} // namespace

bool CUnitObjectFactory::CreateUnits(CLevel& level, const SUnitPlacement& placement)
{
    if (placement.unit == nullptr || placement.stackSize < 1) {
        return false;
    }
    for (int i = 0; i < placement.stackSize; ++i) {
        if (PlaceMember(level, placement, placement.unit) == nullptr) {
            return false;
        }
    }
    for (const Prototypes::CPrototypeUnit* cargo : placement.cargo) {
        CUnitCommander* stack = cargo != nullptr ? PlaceMember(level, placement, cargo) : nullptr;
        // Cargo that merged with or took the tile instead of boarding is refused.
        if (stack == nullptr || (!stack->IsRemoved() && stack->GetContainer() == nullptr)) {
            if (stack != nullptr) {
                stack->Remove();
            }
            return false;
        }
    }
    return true;
}

} // namespace Korvath::Game
