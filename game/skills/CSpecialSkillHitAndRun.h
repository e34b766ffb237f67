// "hit_and_run": from activation to the end of the owner stack's next
// combat, every shot of the owning member is perfectly accurate.
#pragma once

#include "game/skills/CSpecialSkillBase.h"

namespace Korvath::Game {

class CSpecialSkillHitAndRun final : public CSpecialSkillBase {
public:
    using CSpecialSkillBase::CSpecialSkillBase;

    bool OnGameEvent(SGameEvent* event) override;
    void Activate(CGridTile* tile, CUnitCommander* stack) override;
    void Serialize(CArchive& archive) override;

private:
    bool m_waitingForFirstShot = false;
};

} // namespace Korvath::Game
