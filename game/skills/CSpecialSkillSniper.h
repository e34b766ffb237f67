// "sniper": an attack on an enemy only beyond the owner stack's normal
// reach, with every weapon's maximum range stretched.
#pragma once

#include "game/skills/CSpecialSkillBase.h"
#include "game/units/SAttackTarget.h"

#include <vector>

namespace Korvath::Game {

class CSpecialSkillSniper final : public CSpecialSkillBase {
public:
    using CSpecialSkillBase::CSpecialSkillBase;

    void Activate(CGridTile* tile, CUnitCommander* stack) override;

protected:
    void UpdateTargetTiles() override;

private:
    std::vector<SAttackTarget> m_records; // record i belongs to target tile i
};

} // namespace Korvath::Game
