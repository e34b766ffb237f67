// The application's side of the tutorial: its buttons in the campaign menu,
// the step dialog's close button, its frame step and map input, and the way
// back from a refused tutorial level.
#include "app/CKorvath.h"

#include "app/CGuiMediator.h"
#include "app/CSettings.h"
#include "app/GuiWidgetNames.h"
#include "app/tutorial/CTutorial.h"
#include "engine/core/CTask.h"
#include "engine/localization/CLocalizationManager.h"
#include "engine/platform/CInputMapper.h"
#include "engine/platform/CMouseDevice.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/view/voice/CVoiceFeedback.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"

#include <cstdio>

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;
using Korvath::Game::Tutorial::GetTutorial;

namespace {

// LeaveRefusedTutorial compares with <=, so 1000 itself is not a tutorial id and 1001 is the
// lowest one that is.
constexpr int FirstTutorialMission = 1000;
constexpr int LeftButton = 0;
constexpr int RightButton = 1;

} // namespace

// False comes back only for an id that no branch here knows. A known button counts as handled even
// when no tutorial exists and nothing could be done for it.
bool CKorvath::HandleTutorialButton(uint32_t button)
{
    Korvath::Game::Tutorial::CTutorial* tutorial = GetTutorial();
    CGuiMediator& gui = *GetGuiMediator();
    if (button == GWID_SIMPLEBUTTON_CAMPAIGNMENUTUTORIALSELECTION) {
        if (tutorial) {
            tutorial->ShowSelectionMenu(true, static_cast<unsigned>(m_settings->tutorialProgress));
        }
    } else if (button == GWID_SIMPLEBUTTON_TUTORIALSELECTIONMENUMISSION01 ||
               button == GWID_SIMPLEBUTTON_TUTORIALSELECTIONMENUMISSION02 ||
               button == GWID_SIMPLEBUTTON_TUTORIALSELECTIONMENUMISSION03) {
        gui.StopMissionSpeech();
        if (tutorial) {
            tutorial->SelectMission(m_missionId, button);
        }
    } else if (button == GWID_SIMPLEBUTTON_TUTORIALSELECTIONMENUBACK) {
        if (tutorial) {
            tutorial->ShowSelectionMenu(false, 0);
        }
    } else if (button == GWID_SIMPLEBUTTON_TUTORIALSELECTIONMENUSTART) {
        if (tutorial) {
            tutorial->ShowSelectionMenu(false, 0);
        }
        // This stands outside the null test: the mission starts whether or not there was a
        // tutorial whose selection menu had to close.
        StartCampaignMission();
    } else if (button == GWID_SIMPLEBUTTON_DIALOGTUTORIALSTEPCLOSE) {
        NextTutorialStep();
    } else {
        return false;
    }
    return true;
}

// Turns the page and puts the application back into the game state. On an unfinished tutorial that
// is all; on a finished one it goes on to store the progress, leave the game and bring back the
// campaign menu with a newly created tutorial.
void CKorvath::NextTutorialStep()
{
    Korvath::Game::Tutorial::CTutorial* tutorial = GetTutorial();
    if (tutorial == nullptr) {
        return;
    }
    // NextPage reports through this flag that the tutorial is over, and it stays false for an
    // ordinary page.
    bool finished = false;
    tutorial->NextPage(finished);
    tutorial->ReopenStepDialog(false);
    SetState(StateGame);
    if (!finished) {
        return;
    }
    // The mission index has to be read here, while the finished tutorial is still the one in use;
    // the pointer fetched at the top is not touched again after LeaveGame and CreateTutorial
    // below.
    m_settings->tutorialProgress =
        Korvath::Game::Tutorial::RaisedTutorialProgress(m_settings->tutorialProgress, tutorial->GetMissionIndex());
    // A failed write does not hold the player in the level: the raised progress stays in
    // m_settings for this session and the menus open all the same.
    static_cast<void>(m_settings->Save());
    // The mission id returns to the campaign's furthest mission, so the finished tutorial's id
    // does not linger into the menu.
    m_missionId = m_settings->campaignProgress;
    SetState(StateMainMenu);
    LeaveGame();
    Korvath::Game::Tutorial::CreateTutorial(*GetGuiMediator());
    GetGuiMediator()->SelectTutorialMission(0);
    GetGuiMediator()->ShowCampaignMenu(true, m_allMissions, m_settings->campaignProgress);
}

// Steps the tutorial by one frame and lets it decide, through the callback, when map input is read
// and whether it counts. Without a tutorial the frame's input goes to DrainMapInput instead.
void CKorvath::RunTutorial(int elapsedMs)
{
    Korvath::Game::Tutorial::CTutorial* tutorial = GetTutorial();
    if (tutorial == nullptr) {
        DrainMapInput();
        return;
    }
    const int offset[2] = {m_view.GetOffsetX(), m_view.GetOffsetY()};
    // The queue is emptied whatever act says. Input that arrives while act is false is dropped, so
    // a click made then cannot take effect in a later frame.
    tutorial->Run(elapsedMs, offset, [this, tutorial](bool act) {
        Input::CInputMapper* input = m_services.input;
        while (input != nullptr && input->HasPendingInput()) {
            static_cast<void>(input->Update());
            if (act && input->GetMouse()) {
                // The offset is asked of the tutorial for each event; the copy taken from m_view
                // before Run may be out of date by now.
                HandleTutorialMapInput(*input->GetMouse(), tutorial->GetViewOffset());
            }
        }
    });
}

// Turns one mouse event into hover, order and selection. Screen plus view offset gives the map
// point: a cursor at x 300 with an offset of 1200 means map x 1500.
void CKorvath::HandleTutorialMapInput(const Input::CMouseDevice& mouse, const int* viewOffset)
{
    CGameWorld* world = CGameWorld::GetInstance();
    CLevel* level = world ? world->GetLevel() : nullptr;
    if (level == nullptr) {
        return;
    }
    // The frame scrolls the camera after the tutorial's step.
    const float x = static_cast<float>(mouse.CursorX() + viewOffset[0]);
    const float y = static_cast<float>(mouse.CursorY() + viewOffset[1]);
    level->UpdateHover(x, y);
    // Hover has already been updated, so it follows the mouse during another player's turn too,
    // while clicks count only when the viewing player is the current one.
    if (world->GetViewingPlayer() == nullptr || world->GetCurrentPlayer() != world->GetViewingPlayer()) {
        return;
    }
    CGridTile* target = level->GetGrid() ? level->GetGrid()->GetTileAtPoint(x, y) : nullptr;
    // Right is tested before left and without an else: an event carrying both releases gives the
    // order first and changes the selection afterwards.
    if (mouse.IsReleased(RightButton)) {
        // Only the viewing player's own stacks take orders.
        GiveOrder(*level, target);
    }
    if (mouse.IsReleased(LeftButton)) {
        SelectTutorialTile(*level, target);
    }
}

// Makes the tile the selected one and brings the menus in line with its stack. A null tile, as
// from a click off the grid, clears the selection and the stack menus.
void CKorvath::SelectTutorialTile(CLevel& level, CGridTile* tile)
{
    CGuiMediator& gui = *GetGuiMediator();
    level.SetSelectedTile(tile);
    // The panel and the special action menu close for every selection; only the branch for an own
    // stack below opens the panel again.
    gui.ShowUnitPanelForSelection(false);
    gui.CloseSpecialActionMenu();
    // The tutorial's maps are small and what it hides is off the map: any
    // stack may be selected, and the camera stays where it is.
    CUnitCommander* stack = tile ? tile->GetUnit() : nullptr;
    if (stack != nullptr) {
        CVoiceFeedback* voices = CVoiceFeedback::GetInstance();
        if (voices && stack->GetOwner() && stack->GetPrototype()) {
            voices->PlayByName(stack->GetOwner()->GetSide(), stack->GetPrototype()->GetUnitTypeName(), "select");
        }
    }
    // The world is used unchecked because HandleTutorialMapInput has already found one. It has
    // also made sure of a viewing player, without which a stack with no owner would compare equal
    // and pass as an own one.
    const bool own = stack != nullptr && stack->GetOwner() == CGameWorld::GetInstance()->GetViewingPlayer();
    if (own) {
        gui.ShowUnitPanelForSelection(true);
        gui.ShowStackMenus(stack);
        gui.UpdateSpecialActionControls(stack);
    } else if (stack == nullptr) {
        // An enemy stack leaves the menus of the last own one open.
        gui.ShowStackMenus(nullptr);
    }
    gui.SetUnitInfoEnabled(own);
    // The refreshes come last, once SetSelectedTile has put the new tile in place.
    level.RefreshSelection();
    level.RefreshAttackMarkers();
    level.RefreshSkillTargetMarkers();
}

// Acts only when a tutorial mission was chosen and no level came into being; in every other case
// it returns false and changes nothing. True tells the caller that the game has been left and the
// campaign menu is showing.
bool CKorvath::LeaveRefusedTutorial()
{
    const CGameWorld* world = CGameWorld::GetInstance();
    if (m_missionId <= FirstTutorialMission || (world != nullptr && world->GetLevel() != nullptr)) {
        return false;
    }
    CGuiMediator& gui = *GetGuiMediator();
    gui.ShowLoadingMenu(false);
    m_task.reset();
    SetState(StateMainMenu);
    LeaveGame();
    // The tutorial mission stays chosen: the campaign menu shows it again.
    Korvath::Game::Tutorial::CreateTutorial(gui);
    gui.ShowCampaignMenu(true, m_allMissions, m_settings->campaignProgress);
    gui.ShowWarning(Localization::CLocalizationManager::GetInstance().GetText(L"ID_TUTORIAL_LEVEL_REFUSED"));
    return true;
}
