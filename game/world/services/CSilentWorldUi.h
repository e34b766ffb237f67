// The world's GUI when there is none: nothing selected, no fight log, and a
// mission-end dialog that only remembers that it was shown.
#pragma once

#include "game/world/services/IWorldUi.h"

namespace Korvath::Game {

class CSilentWorldUi final : public IWorldUi {
public:
    CUnitCommander* GetContainerMenuUnit() override { return nullptr; }
    void OnUnitSelected(CUnitCommander*) override {}
    void RefreshFightLog(int) override {}
    void ShowMissionEndDialog(bool, bool) override { m_missionEndShown = true; }
    bool IsMissionEndShown() const override { return m_missionEndShown; }
    void RebuildSwitchUnits() override {}

private:
    bool m_missionEndShown = false;
};

} // namespace Korvath::Game
