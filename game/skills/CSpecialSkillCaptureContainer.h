// "capture_container": the owner stack (a saboteur) moves onto a neighbouring
// enemy carrier and captures its container from inside; the skill lasts as
// long as the capture.
#pragma once

#include "game/skills/CSpecialSkillBase.h"

namespace Korvath::Game {

class CSpecialSkillCaptureContainer final : public CSpecialSkillBase {
public:
    using CSpecialSkillBase::CSpecialSkillBase;

    bool OnGameEvent(SGameEvent* event) override;
    void Activate(CGridTile* tile, CUnitCommander* stack) override;

protected:
    void UpdateTargetTiles() override;
};

} // namespace Korvath::Game
