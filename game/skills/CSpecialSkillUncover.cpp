/*
 * Spends the owner stack's move points and then clears the hidden state of enemy stacks from range
 * 1 up to the "range" parameter.
 */
#include "game/skills/CSpecialSkillUncover.h"

#include "game/units/CUnitCommander.h"
#include "game/world/CGridTile.h"

namespace Korvath::Game {

void CSpecialSkillUncover::Activate(CGridTile* tile, CUnitCommander* stack)
{
    if (!Start(tile, stack)) {
        return;
    }
    Deactivate(false);
    CUnitCommander* owner = GetOwnerStack();
    if (owner == nullptr) {
        return;
    }
    owner->SetMovePoints(0.0f);
    for (CGridTile* around : TilesInRange(1.0f, GetParameter("range"))) {
        CUnitCommander* hidden = around->GetUnit();
        // IsEnemy comes first because it has to reject a tile's null stack before IsHidden is
        // called.
        if (IsEnemy(hidden) && hidden->IsHidden()) {
            hidden->SetHidden(false);
        }
    }
}

} // namespace Korvath::Game
