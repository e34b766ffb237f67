// The tutorial: three missions, each a script of phases. A phase shows its
// pages in the step dialog, then the player acts on the map until the
// phase's goal is reached; each phase's set-up prepares the map for it.
#pragma once

#include "engine/core/GwidHash.h"
#include "game/world/IListener.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Korvath::Game {
class CGameObject;
class CGridTile;
class CUnitCommander;
} // namespace Korvath::Game

namespace Korvath::Game::Gui {
class CGuiMediator;
class IGuiWindows;
} // namespace Korvath::Game::Gui

namespace Korvath::Game::Tutorial {

constexpr int TutorialMissionCount = 3;
constexpr int TutorialPhaseCount = 10;
// The last page shown before a phase is played; -1: the closing phase,
// which shows its page 0 and then ends the mission.
extern const int TutorialPageTable[TutorialMissionCount][TutorialPhaseCount];

enum class ETutorialText {
    Story,
    Info,
    Target
};
// Missions count from 0 in the keys and from 1 in the picture folders.
std::string TutorialTextKey(ETutorialText kind, int missionIndex, int phase, int page);
std::string TutorialPicturePath(int missionIndex, int phase, int page);

// The tutorial progress after finishing the mission: the next mission opens,
// a replay opens nothing further.
int RaisedTutorialProgress(int progress, int missionIndex);

class CTutorial final : public IListener {
public:
    static constexpr int StateShown = 0;
    static constexpr int StateToShow = 1;
    static constexpr int StatePlaying = 2;

    // Neither is owned; the mediator outlives the tutorial.
    CTutorial(Gui::CGuiMediator& mediator, Gui::IGuiWindows& windows);
    // Leaves the event manager when it still exists.
    ~CTutorial() override;
    CTutorial(const CTutorial&) = delete;
    CTutorial& operator=(const CTutorial&) = delete;

    bool OnGameEvent(SGameEvent* event) override;
    bool AfterGameEvent(SGameEvent*) override { return false; }

    // Loads the mission's level (ids 1001..1003) and starts listening; false
    // with GetError() when the level is refused.
    [[nodiscard]] bool Start(int missionId);
    const std::string& GetError() const { return m_error; }

    // The frame step. mapInput drains the frame's map input; it is asked to
    // act on it only while the phase is played, so a page on screen blocks
    // the map.
    void Run(int elapsedMs, const int* viewOffset, const std::function<void(bool act)>& mapInput = {});
    void ShowStepDialog();
    // The step dialog's close button; finished after the closing page.
    void NextPage(bool& finished);
    void ReopenStepDialog(bool reopen);
    void ShowSelectionMenu(bool show, unsigned progress);
    // A button outside the three mission buttons leaves missionId alone.
    void SelectMission(int& missionId, GWID button);

    // The phase script (CTutorialScript.cpp).
    void SetupStep();
    bool IsStepDone();

    int GetMissionIndex() const { return m_missionIndex; }
    int GetPhase() const { return m_phase; }
    int GetPage() const { return m_page; }
    int GetState() const { return m_state; }
    int GetOwnTurnCount() const { return m_ownTurnCount; }
    int GetRememberedTurnCount() const { return m_rememberedTurnCount; }
    bool IsConditionMet() const { return m_conditionMet; }
    const int* GetViewOffset() const { return m_viewOffset; }
    // For tests that start a phase directly.
    void SetMissionIndex(int index) { m_missionIndex = index; }
    void SetPhase(int phase) { m_phase = phase; }

private:
    int PageEntry() const;
    std::string Text(const std::string& key) const;
    void NextPhase();

    // The script's pieces (CTutorialScript.cpp).
    void Hide(CUnitCommander& stack);
    void Restore(CUnitCommander& stack);
    void HoldFirstCargo(CUnitCommander& building);
    // Every held stack (of that name when given) back into the carrier.
    void ReloadHeld(CUnitCommander& carrier, const char* onlyName);
    void SupplyArtillery();
    bool TurnWaited() const;

    Gui::CGuiMediator& m_mediator;
    Gui::IGuiWindows& m_windows;
    int m_missionIndex = 0;
    int m_phase = 0;
    int m_page = 0;
    int m_ownTurnCount = 0;        // turn begins of player 0; never reset
    int m_rememberedTurnCount = 0; // 0: none
    bool m_conditionMet = false;
    bool m_setUp = false;
    bool m_reopened = false;
    int m_state = StateToShow;
    int m_viewOffset[2] = {0, 0};
    std::map<int, CGridTile*> m_hiddenTiles; // first tile kept
    // Every stack taken out of a carrier, in order, under the carrier's id.
    std::map<int, std::vector<CUnitCommander*>> m_heldCargo;
    std::string m_error;
};

// The current tutorial: a new one replaces (deletes) the current one.
CTutorial& CreateTutorial(Gui::CGuiMediator& mediator);
void DestroyTutorial();
CTutorial* GetTutorial();

} // namespace Korvath::Game::Tutorial
