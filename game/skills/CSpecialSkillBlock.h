// "block_weapons", "block_container" and "block_movement": a neighbouring
// enemy stack of a listed unit type loses its weapons, its hold or its
// moves for a number of the owner player's turn begins. A blocked container
// that passes to the owner's side is released early.
#pragma once

#include "game/skills/CSpecialSkillBase.h"

#include <vector>

namespace Korvath::Game {

class CSpecialSkillBlock final : public CSpecialSkillBase {
public:
    enum : int {
        Weapons = 0,
        Container = 1,
        Movement = 2
    };

    CSpecialSkillBlock(const std::string& name, CUnitMember* owner, int kind);

    bool OnGameEvent(SGameEvent* event) override;
    void Activate(CGridTile* tile, CUnitCommander* stack) override;
    void Deactivate(bool dropAllTargets) override;
    void Serialize(CArchive& archive) override;

    int GetRoundsLeft() const { return m_roundsLeft; }

protected:
    void UpdateTargetTiles() override;

private:
    bool IsCandidate(const CUnitCommander& stack) const;
    int GetCounter(const CUnitCommander& stack) const;
    void AddToCounter(CUnitCommander& stack, int delta) const;
    // At the owner's turn begin: one round less, the end at none left.
    bool CountDown();
    // Drops the targets now on the owner's side; true when none is left.
    bool ReleaseCapturedTargets();

    int m_kind;
    int m_roundsLeft = 0;
};

} // namespace Korvath::Game
