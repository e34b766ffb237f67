// "alert": a stack that has not moved yet fires first in the next combat
// it is drawn into; the skill ends with that combat or when the stack moves.
#pragma once

#include "game/skills/CSpecialSkillBase.h"

namespace Korvath::Game {

class CSpecialSkillAlert final : public CSpecialSkillBase {
public:
    using CSpecialSkillBase::CSpecialSkillBase;

    bool OnGameEvent(SGameEvent* event) override;
    bool CanActivate() const override;
    void Activate(CGridTile* tile, CUnitCommander* stack) override;
    // The cooldown starts only when the alert is over.
    void Deactivate(bool dropAllTargets) override;
};

} // namespace Korvath::Game
