// "stop_capture_container": ends an enemy capture of a neighbouring own
// container; the saboteur inside dies or is thrown out.
#pragma once

#include "game/skills/CSpecialSkillBase.h"

namespace Korvath::Game {

class CSpecialSkillStopCaptureContainer final : public CSpecialSkillBase {
public:
    using CSpecialSkillBase::CSpecialSkillBase;

    void Activate(CGridTile* tile, CUnitCommander* stack) override;

protected:
    void UpdateTargetTiles() override;
};

} // namespace Korvath::Game
