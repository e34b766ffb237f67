// The goal of owning the city of a name (a mappings.xml city name).
#pragma once

#include "game/missions/goals/CMissionGoal.h"

#include <string>

namespace Korvath::Game {

class CMissionGoalCaptureCity final : public CMissionGoal {
public:
    using CMissionGoal::CMissionGoal;

    void Load(CXmlDocument& xml) override;
    // The city exists and someone of the goal player's side owns it.
    bool IsAchieved() const override;
    bool IsTargetCity(const CCity& city) const override;

    const std::string& GetCityName() const { return m_cityName; }

private:
    std::string m_cityName;
};

} // namespace Korvath::Game
