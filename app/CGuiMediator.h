// The one object between the game and the GUI toolkit: it opens, fills and
// closes the front end's windows and keeps the GUI-side state that belongs
// to no game object (the selected campaign mission, the spoken mission
// text, the options dialog's resolution index, the open question).
#pragma once

#include "app/CBuyList.h"
#include "app/CSaveLoadMenu.h"
#include "app/CSwitchUnitLists.h"
#include "app/CTooltipLines.h"
#include "app/TooltipPlacement.h"
#include "app/IGuiWindows.h"
#include "engine/audio/CSample.h"
#include "engine/os/window/SDisplayConfig.h"
#include "game/world/IListener.h"
#include "game/world/services/IWorldUi.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CCamera;
class CSettings;

namespace Audio {
class CAudioManager;
}

namespace Korvath::Game {
class CContainer;
class CGridTile;
class CPlayer;
class CUnitMember;
} // namespace Korvath::Game

namespace Korvath::Game::Gui {

// Where a sliding panel stood when it last slid out.
struct SPanelHome {
    int left = 0;
    int top = 0;
    bool known = false;
};

class CGuiMediator : public IListener, public IWorldUi {
public:
    // Neither is owned; the audio manager may be null (no sound).
    CGuiMediator(CCamera* guiCamera, IGuiWindows& windows, Audio::CAudioManager* audio);
    // Stops and releases the mission speech.
    ~CGuiMediator() override;
    CGuiMediator(const CGuiMediator&) = delete;
    CGuiMediator& operator=(const CGuiMediator&) = delete;

    bool OnGameEvent(SGameEvent* event) override;
    bool AfterGameEvent(SGameEvent* event) override;
    // Listens to the game events while a game exists; nothing without an
    // event manager.
    void SetEventListening(bool on);

    // --- menus outside a game ---
    void ShowMainMenu(bool show);
    void SetVersionLabel(int minor);
    void ShowCredits(bool show);
    // Opens the loading menu with a random tip of 1..30.
    void ShowLoadingMenu(bool show);
    // One button per mission of the menu's definition, enabled up to the
    // progress (all with allMissions); the progress button is pressed.
    void ShowCampaignMenu(bool show, bool allMissions, int progress);
    // Shows the mission's title, description and targets, speaks its
    // description and sets missionId; nothing when it is shown already.
    void SelectCampaignMission(int& missionId, GWID button);
    void ShowOptionsDialog(bool show);
    // button 0 fills the dialog from the settings; OK writes the dialog into
    // the settings and saves them; the arrows step through the modes.
    void UpdateOptionsDialog(const std::vector<Os::SDisplayMode>& modes, CSettings& settings, GWID button);
    void StopMissionSpeech();
    bool IsMissionSpeechPlaying() const;
    GWID GetSelectedCampaignMission() const { return m_selectedCampaignMission; }
    // --- tutorial missions in the campaign menu ---
    // Shows tutorial mission n's title, description and targets and keeps n,
    // so every opening of the campaign menu shows them again; 0 forgets it.
    void SelectTutorialMission(int n);
    int GetSelectedTutorialMission() const { return m_selectedTutorialMission; }

    // --- questions ---
    void AskQuestion(GWID dialog, GWID asking);
    // Closes the dialog; the asking button when OK confirmed, else 0.
    GWID OnQuestionAnswer(GWID button);

    // --- in-game windows ---
    void HideInGameMenus();
    void OnLevelStart(bool tutorial);
    void SetupInGameGui();
    void ReturnToGame();
    void SetViewOffset(int x, int y);
    bool IsTutorialMode() const { return m_tutorialMode; }
    IGuiWindows& GetWindows() const { return m_windows; }
    bool IsMissionEndShown() const override { return m_missionEndShown; }

    // --- in-game panels (controller, tutorial chapters, switch units) ---
    // Shows the side that plays next: called before the world ends a turn,
    // with force when a game is set up.
    void UpdateControllerMenu(bool force);
    void ShowInGameMainMenu(bool show);
    // The unit-info button works only while an own stack is selected.
    void SetUnitInfoEnabled(bool enabled);
    void ShowTutorialMenus(bool show);
    // Buttons that are no chapter are ignored.
    void ShowTutorialChapter(GWID button);
    void ShowSwitchUnits(bool rebuild);
    // The tile of the previous or next stack of the button's class; null for
    // a button of no class or an empty class.
    CGridTile* SwitchToNextUnit(GWID button);
    void SetSwitchIndexTo(CUnitCommander* stack);
    void AddToSwitchList(CUnitCommander* stack);
    void RemoveFromSwitchList(CUnitCommander* stack);
    size_t GetSwitchListSize(int cls) const { return m_switchLists.Size(cls); }
    // --- special actions ---
    bool IsSpecialActionMenuOpen() const;
    void ShowSpecialActionMenu(CUnitMember* member);
    // Cancels the chosen action and closes the menu.
    void CloseSpecialActionMenu();
    // button: the menu's skill button while the menu is open (it acts on the
    // unit it was opened for); else the selected stack's one choosable skill
    // is armed, disarmed or fired.
    void SelectSpecialAction(GWID button, CUnitCommander* selected);
    // The alert switch or the special-action button of the selected stack.
    void OnSpecialActionControl(GWID id, CUnitCommander* selected);
    void UpdateSpecialActionControls(CUnitCommander* stack);

    // Once a game is left, beside HideInGameMenus: closes the other windows
    // whose buttons act on the game and forgets its stacks.
    void CloseGameWindows();

    // --- buy and container menus (CGuiMediatorBuyMenu.cpp) ---
    // names: the tutorial's types in its order; null: what the campaign
    // makes available to the player on turn.
    void BuildBuyList(const std::vector<std::string>* names);
    void ShowBuyMenu(CContainer* container, bool refresh);
    void SelectBuyClass(const std::string& buyClass);
    // index: the list row in the low 16 bits, the mouse message above.
    void OnBuyUnit(int index);
    void CloseBuyMenu(bool force);
    void ResetBuyCounts() { m_buyList.ResetCounts(); }
    const CBuyList& GetBuyList() const { return m_buyList; }
    CUnitCommander* GetBuyPlace() const { return m_buyPlace; }
    void ShowContainerMenu(CContainer* container);
    void CloseContainerMenu();
    // In-game menus: a selected own stack opens its container menu and, at
    // a buying place, the buy menu; another stack or none closes them.
    void ShowStackMenus(CUnitCommander* ownStack);
    // On every change of the view offset.
    void PlaceContainerMenu();
    void ClearContainerMenuRow(int row);
    void OnContainerRowClicked(int index);

    // --- fight log (CGuiMediatorFightLog.cpp) ---
    void UpdateFightLog(int focusId, bool moveBar);
    void ShowFightLog(bool show);

    // --- save and load menu (CGuiMediatorSaveLoad.cpp) ---
    void ShowSaveLoadMenu(bool show, bool load);
    // index: the list row in the low 16 bits. The path to load after LOAD,
    // else "".
    std::string OnSaveLoadButton(GWID button, int index, const float camera[3]);
    // The warning dialog; its OK answers 0.
    void ShowWarning(const std::string& text);
    bool IsSaveLoadMenuInLoadMode() const { return m_saveMenu.IsLoadMode(); }

    // --- mission menu and mission end (CGuiMediatorMissionMenus.cpp) ---
    void ComputeNewUnitTypes();
    void ShowMissionMenu(bool show);
    // The game-won or game-lost menu after the campaign's last mission.
    void ShowGameEndMenu(bool show, bool won);

    // --- sliding panels (CGuiMediatorSlides.cpp) ---
    // hide: off the screen, the hide menu's show button left; else back to
    // where it stood. Nothing while the panel is not open.
    void SlideUnitInfoPanel(bool hide);
    void SlideSwitchUnitsPanel(bool hide);
    void SlideFightLogPanel(bool hide);
    // The panels' show and hide buttons; false for any other button.
    bool OnSlideButton(GWID button);

    // --- tooltips (CGuiMediatorTooltips.cpp) ---
    // The hovered tile and the level's selection for the line builders.
    void SetTooltipContext(CLevel* level, CGridTile* tile) { m_tooltipLines.SetContext(level, tile); }
    CTooltipLines& GetTooltipLines() { return m_tooltipLines; }
    // A text row of the GUI tooltip's generic labels, numbered from 1.
    void AddGenericTooltipRow(STooltipContent& content, const std::string& text);
    // Opens the named tooltip menu (closing another one) and keeps it inside
    // the screen; anchor: the widget it explains, or null.
    void OpenTooltip(const char* name, const STooltipContent& content, const STooltipAnchor* anchor);
    // On every hover of the map; force reopens it on the same tile.
    void ShowMapTooltip(CLevel* level, CGridTile* tile, bool force);
    // widget: the hovered widget, or null; close only closes the GUI tooltip.
    void ShowGuiTooltip(const STooltipAnchor* widget, bool close);
    // Forgets the last map tooltip tile (its game is gone).
    void ClearMapTooltipTile() { m_lastMapTooltipTile = nullptr; }

    // --- unit panel, unit-info dialog and minimap (CGuiMediatorUnitPanel.cpp,
    // CGuiMediatorUnitInfo.cpp, CGuiMediatorMinimap.cpp) ---
    // stack: the panel for it, closed for a stack without members or outside
    // the human's turn; null: filled again for the unit the lines show.
    void ShowUnitPanel(CUnitCommander* stack);
    // show: the panel for the level's selected stack while the human is on
    // turn; else the panel and its hide menu are closed.
    void ShowUnitPanelForSelection(bool show);
    // Opens only with a stack on the selected tile during the human's turn.
    void ShowUnitInfoDialog(bool show);
    // resize: fitted to the level's minimap (a new game); else shown or
    // moved just below the screen.
    void ShowMinimap(bool show, bool resize);

    // --- the world's calls ---
    CUnitCommander* GetContainerMenuUnit() override { return m_selectedContainerUnit; }
    void OnUnitSelected(CUnitCommander* stack) override { ShowUnitPanel(stack); }
    void RefreshFightLog(int focusId) override { UpdateFightLog(focusId, true); }
    // Nothing in tutorials; the code (4 won, 5 goals failed, 6 defeated) is
    // the dialog's value.
    void ShowMissionEndDialog(bool won, bool defeated) override;
    // Outside tutorials the panel opens too; in them only the lists renew.
    void RebuildSwitchUnits() override;

private:
    void SetStartEnabled();
    void FillOptionsDialog(const std::vector<Os::SDisplayMode>& modes, const CSettings& settings);
    void ShowResolution(const std::vector<Os::SDisplayMode>& modes);
    std::string Text(const std::string& key) const;
    void RebuildSwitchLists();
    void UpdateSwitchUnitsTitles();
    std::vector<Korvath::Game::Gui::SContainerSlot> LoadedSlots(const CContainer* container) const;
    void RefreshBlockedMarks();
    void FillSaveLoadMenu();
    void SaveGame();
    void DeleteSaveGame();
    void FillMissionMenu();
    // Unit panel, unit-info dialog and minimap. The screen is the GUI
    // camera's volume, or the main window without a camera.
    void GetScreenSize(int& width, int& height) const;
    void PlaceUnitPanelOnce();
    void FillUnitInfoDialog();
    // Tooltips.
    void ShowUnitTooltip(STooltipContent& content);
    void ShowTerrainTooltip(STooltipContent& content);
    void ShowCityTooltip(STooltipContent& content);
    void FillBuyTooltip(STooltipContent& content, const STooltipAnchor& widget);

    CCamera* m_guiCamera;
    IGuiWindows& m_windows;
    Audio::CAudioManager* m_audio;
    int m_viewOffsetX = 0;
    int m_viewOffsetY = 0;
    GWID m_askingDialog = 0;
    bool m_missionEndShown = false;
    int m_resolutionIndex = 0;
    Audio::CSample2D m_missionSpeech;
    bool m_hasMissionSpeech = false;
    GWID m_selectedCampaignMission = 0;
    int m_selectedTutorialMission = 0; // 1..3, 0: none
    bool m_tutorialMode = false;
    CSwitchUnitLists<CUnitCommander> m_switchLists;
    bool m_switchUnitsPlaced = false;
    CUnitCommander* m_specialActionUnit = nullptr; // the stack whose menu is open
    int m_selectedSpecialAction = -1;              // its first member's skill index
    // In-game menus.
    CBuyList m_buyList;
    std::string m_buyClass = "tank";
    CUnitCommander* m_buyPlace = nullptr;  // null while the buy menu is closed
    CUnitCommander* m_container = nullptr; // the carrier whose container menu is open
    CUnitCommander* m_selectedContainerUnit = nullptr;
    bool m_fightLogNotPlaced = true;
    int m_fightLogLeft = -1;
    int m_fightLogTop = -1;
    Korvath::App::CSaveLoadMenu m_saveMenu{""};
    float m_saveCamera[3] = {0.0f, 0.0f, 0.0f};
    std::map<const CPlayer*, std::vector<int>> m_newUnitTypes; // prototype ids new in this mission
    // Tooltips.
    CTooltipLines m_tooltipLines;
    CGridTile* m_lastMapTooltipTile = nullptr;
    int m_guiTooltipRow = 1;
    bool m_guiTooltipHasRows = false;
    int m_unitTooltipSkillRow = 1;
    // Unit panel: only the first fill in a run moves it to the bottom edge.
    bool m_unitPanelNotPlaced = true;
    int m_unitPanelLeft = 0;
    int m_unitPanelTop = 0;
    // Sliding panels.
    SPanelHome m_unitInfoHome;
    SPanelHome m_fightLogHome;
    SPanelHome m_switchUnitsHome;
};

// The singleton, made over the GUI camera after the toolkit started and
// destroyed before it stops.
void CreateGuiMediator(CCamera* guiCamera);
void DestroyGuiMediator();
CGuiMediator* GetGuiMediator();

} // namespace Korvath::Game::Gui
