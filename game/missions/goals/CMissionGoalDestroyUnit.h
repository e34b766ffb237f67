// The goal of destroying a number of enemy members of one unit prototype
// (or of any, with "all"); a negative number means every such unit.
#pragma once

#include "game/missions/goals/CMissionGoal.h"

#include <string>

namespace Korvath::Game {

class CMissionGoalDestroyUnit final : public CMissionGoal {
public:
    using CMissionGoal::CMissionGoal;

    // Counts the members of other players destroyed.
    bool OnGameEvent(SGameEvent* event) override;
    void Load(CXmlDocument& xml) override;
    bool IsAchieved() const override;
    // The credited flag, then the destroyed count.
    void Serialize(CArchive& archive) override;
    bool IsTargetUnit(const CUnitCommander& stack) const override;

    int GetDestroyedCount() const { return m_destroyed; }

private:
    bool Matches(const std::string& prototypeName) const;

    std::string m_unitType; // a unit prototype name or "all"
    int m_number = 0;       // -1: every unit of the type
    int m_destroyed = 0;
};

} // namespace Korvath::Game
