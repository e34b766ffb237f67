// "recon": a stack that has not moved yet sees further until its player's
// next turn begin, and stays where it is.
#pragma once

#include "game/skills/CSpecialSkillBase.h"

namespace Korvath::Game {

class CSpecialSkillRecon final : public CSpecialSkillBase {
public:
    CSpecialSkillRecon(const std::string& name, CUnitMember* owner);

    bool OnGameEvent(SGameEvent* event) override;
    bool CanActivate() const override;
    void Activate(CGridTile* tile, CUnitCommander* stack) override;
    void Deactivate(bool dropAllTargets) override;

    float GetVisualRangeFactor() const { return m_visualRangeFactor; }

private:
    float m_visualRangeFactor = 1.0f;
};

} // namespace Korvath::Game
