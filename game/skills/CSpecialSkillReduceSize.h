// The skills that change how large a stack is to enemy fire: "cover" (kind
// Cover: the owner stack, until it moves), "wild_mustang" and "outmaneuver"
// (the owner stack), "tracer" and "mark" (targeted: an enemy stack), the
// last four until the owner player's next turn begin.
#pragma once

#include "game/skills/CSpecialSkillBase.h"

namespace Korvath::Game {

class CSpecialSkillReduceSize final : public CSpecialSkillBase {
public:
    enum : int {
        Cover = 0,
        UntilTurnBegin = 1
    };

    CSpecialSkillReduceSize(const std::string& name, CUnitMember* owner, int kind);

    bool OnGameEvent(SGameEvent* event) override;
    void Activate(CGridTile* tile, CUnitCommander* stack) override;
    void RemoveTarget(CGridTile* tile, CUnitCommander* stack) override;
    void Deactivate(bool dropAllTargets) override;
    void Serialize(CArchive& archive) override;
    bool IsAttackSkill() const override;

    float GetSizeFactor() const { return m_sizeFactor; }
    CUnitCommander* GetAffectedStack() const { return m_affected; }

protected:
    void UpdateTargetTiles() override;

private:
    float m_sizeFactor = 1.0f;
    int m_kind;
    CUnitCommander* m_affected = nullptr; // also a target: cleared with it
};

} // namespace Korvath::Game
