// "camouflage": the owner stack hides until an enemy uncovers it.
#pragma once

#include "game/skills/CSpecialSkillBase.h"

namespace Korvath::Game {

class CSpecialSkillCamouflage final : public CSpecialSkillBase {
public:
    using CSpecialSkillBase::CSpecialSkillBase;

    bool OnGameEvent(SGameEvent* event) override;
    void Activate(CGridTile* tile, CUnitCommander* stack) override;
};

} // namespace Korvath::Game
