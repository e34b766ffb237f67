// The few calls of the game world and the level into the in-game GUI.
#pragma once

namespace Korvath::Game {

class CUnitCommander;

class IWorldUi {
public:
    virtual ~IWorldUi() = default;

    // The stack selected in the open container menu; null for none.
    virtual CUnitCommander* GetContainerMenuUnit() = 0;
    virtual void OnUnitSelected(CUnitCommander* stack) = 0;
    // Shows the fight log again, scrolled to the entry of that object id.
    virtual void RefreshFightLog(int focusId) = 0;
    virtual void ShowMissionEndDialog(bool won, bool defeated) = 0;
    // Once true the world ends no more turns.
    virtual bool IsMissionEndShown() const = 0;
    virtual void RebuildSwitchUnits() = 0;
};

} // namespace Korvath::Game
