// The application's side of the tutorial: its buttons in the campaign menu,
// the step dialog's close button, and its frame step.
#include "app/CKorvath.h"

#include "app/CGuiMediator.h"
#include "app/CSettings.h"
#include "app/GuiWidgetNames.h"
#include "app/tutorial/CTutorial.h"

using namespace Korvath::Game::Gui;
using Korvath::Game::Tutorial::GetTutorial;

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
        StartCampaignMission();
    } else if (button == GWID_SIMPLEBUTTON_DIALOGTUTORIALSTEPCLOSE) {
        NextTutorialStep();
    } else {
        return false;
    }
    return true;
}

void CKorvath::NextTutorialStep()
{
    Korvath::Game::Tutorial::CTutorial* tutorial = GetTutorial();
    if (tutorial == nullptr) {
        return;
    }
    bool finished = false;
    tutorial->NextPage(finished);
    tutorial->ReopenStepDialog(false);
    SetState(StateGame);
    if (!finished) {
        return;
    }
    m_settings->tutorialProgress =
        Korvath::Game::Tutorial::RaisedTutorialProgress(m_settings->tutorialProgress, tutorial->GetMissionIndex());
    static_cast<void>(m_settings->Save());
    m_missionId = m_settings->campaignProgress;
    SetState(StateMainMenu);
    LeaveGame();
    Korvath::Game::Tutorial::CreateTutorial(*GetGuiMediator());
    GetGuiMediator()->ShowCampaignMenu(true, m_allMissions, m_settings->campaignProgress);
}

void CKorvath::RunTutorial(int elapsedMs)
{
    Korvath::Game::Tutorial::CTutorial* tutorial = GetTutorial();
    if (tutorial == nullptr) {
        DrainMapInput();
        return;
    }
    const int offset[2] = {m_view.GetOffsetX(), m_view.GetOffsetY()};
    tutorial->Run(elapsedMs, offset, [this](bool act) {
        if (act) {
            DrainMapInput();
        } else {
            DrainInput();
        }
    });
}
