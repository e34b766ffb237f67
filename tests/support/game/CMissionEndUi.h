// A game interface that only records the mission-end dialog: whether it
// was shown, and as a win or a defeat.
#pragma once

#include "game/world/services/IWorldUi.h"

namespace Support {

class CMissionEndUi final : public Korvath::Game::IWorldUi {
public:
    Korvath::Game::CUnitCommander* GetContainerMenuUnit() override { return nullptr; }
    void OnUnitSelected(Korvath::Game::CUnitCommander*) override {}
    void RefreshFightLog(int) override {}
    void ShowMissionEndDialog(bool isWon, bool isDefeated) override
    {
        shown = true;
        won = isWon;
        defeated = isDefeated;
    }
    bool IsMissionEndShown() const override { return shown; }
    void RebuildSwitchUnits() override {}

    bool shown = false;
    bool won = false;
    bool defeated = false;
};

} // namespace Support
