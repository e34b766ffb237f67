// The goal of repairing the own members on the goal tiles, which lose a
// share of their hit points when the goal becomes active; losing one of
// them fails it.
#pragma once

#include "game/missions/goals/CMissionGoalOnTile.h"

namespace Korvath::Game {

class CMissionGoalRepairUnitOnTile final : public CMissionGoalOnTile {
public:
    using CMissionGoalOnTile::CMissionGoalOnTile;

    void Load(CXmlDocument& xml) override;
    // Every target is alive, the goal player's, and at full hit points.
    bool IsAchieved() const override;
    bool IsFailed() const override { return IsAnyTargetGone(); }
    bool IsTargetUnit(const CUnitCommander& stack) const override;

    int GetLifeDrainPercentage() const { return m_lifeDrain; }

protected:
    // Drains the targets: p - p * drain / 100 of the prototype's p.
    void OnTargetsTaken() override;

private:
    int m_lifeDrain = 0; // percent
};

} // namespace Korvath::Game
