// "uncover": reveals the hidden enemy stacks around the owner stack, which
// then stands still for the turn.
#pragma once

#include "game/skills/CSpecialSkillBase.h"

namespace Korvath::Game {

class CSpecialSkillUncover final : public CSpecialSkillBase {
public:
    using CSpecialSkillBase::CSpecialSkillBase;

    void Activate(CGridTile* tile, CUnitCommander* stack) override;
};

} // namespace Korvath::Game
