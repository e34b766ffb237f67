// The menus' buttons outside a game and the answers to their questions.
#include "app/CKorvath.h"

#include "app/CGuiMediator.h"
#include "app/CSettings.h"
#include "app/GuiWidgetNames.h"
#include "app/tutorial/CTutorial.h"
#include "engine/audio/CAudioManager.h"
#include "engine/audio/CSampleManager.h"
#include "engine/core/CMethodNoReturnValueParameterTask0.h"
#include "engine/core/CTaskScheduler.h"

#include <algorithm>
#include <array>
#include <cstdlib>

using namespace Korvath::Game::Gui;

namespace {

// Turns window messages into menu actions and handles the answers to the questions those menus
// ask. HandleMessage filters by state and message number and passes commands to HandleButton,
// which tries one handler after another until one returns true. A question does not block: its
// handler returns at once and the answer arrives later as another button, so m_askedResolution,
// m_optionsInGame and m_settingsBackup carry the context in between. Starting a mission posts
// NewGameTask to the scheduler and leaves the state at loading, where the frame code polls m_task.
constexpr Os::UINT ClickMessage = 2334;
constexpr Os::UINT CommandMessage = 32769;
constexpr Os::UINT RowReleasedMessage = 2313;
constexpr Os::UINT ScrollMessage = 2314;
// While a mission is being chosen the music steps back behind the speech.
constexpr float MusicUnderSpeech = 0.1f;

bool IsCampaignMissionButton(uint32_t button)
{
    static const std::array<GWID, 12> buttons{
        GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION01, GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION02,
        GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION03, GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION04,
        GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION05, GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION06,
        GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION07, GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION08,
        GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION09, GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION10,
        GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION11, GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION12};
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

} // namespace

bool CKorvath::HandleMessage(const Application::SWindowMessage& message)
{
    if (m_state == StateSplash) {
        return false;
    }
    // The click only adds a sound; false is returned so that the message is not reported as
    // consumed.
    if (message.message == ClickMessage) {
        PlayClick();
        return false;
    }
    if (HandleInGameReport(message)) {
        return true;
    }
    if (message.message == CommandMessage) {
        // The result is dropped on purpose of the return below: a command counts as handled even
        // when no handler knew its button.
        static_cast<void>(HandleButton(static_cast<uint32_t>(message.word)));
        return true;
    }
    if (message.message == RowReleasedMessage || message.message == ScrollMessage) {
        return HandleMenuReport(message);
    }
    return false;
}

// A click that arrives while the previous one still sounds is dropped, so quick clicks neither
// restart nor stack the sample. The lock spans the query and the start, which keeps the two
// consistent.
void CKorvath::PlayClick()
{
    Audio::CAudioManager* audio = m_services.audio;
    if (audio == nullptr || !m_hasClickSound) {
        return;
    }
    const std::lock_guard<std::recursive_mutex> guard(audio->GetLock());
    Audio::CSampleManager* samples = audio->GetSampleManager();
    if (!samples->IsSamplePlaying(m_clickSound)) {
        samples->PlaySample(m_clickSound, false);
    }
}

bool CKorvath::HandleButton(uint32_t button)
{
    // The handlers called from here dereference the mediator without checking it, so this test has
    // to come first.
    if (GetGuiMediator() == nullptr) {
        return false;
    }
    if (button == GWID_SIMPLEBUTTON_MESSAGEQUESTION_OK || button == GWID_SIMPLEBUTTON_MESSAGEQUESTION_CANCEL ||
        button == GWID_SIMPLEBUTTON_MESSAGEWARNING_OK || button == GWID_SIMPLEBUTTON_LASTMISSIONMESSAGE_OK) {
        HandleQuestionAnswer(button);
        return true;
    }
    // The chain stops at the first handler that returns true, so the order is also the priority
    // for a button that two of them would accept.
    return HandleTutorialButton(button) || HandleMenuButton(button) || HandleCampaignButton(button) ||
           HandleGameMenuButton(button) || HandleInGameButton(button);
}

bool CKorvath::HandleMenuButton(uint32_t button)
{
    CGuiMediator& gui = *GetGuiMediator();
    if (button == GWID_SIMPLEBUTTON_MAINMENUESTARTGAME) {
        // The tutorial object lives as long as the campaign menu needs it; the menu's back button
        // destroys it again.
        Korvath::Game::Tutorial::CreateTutorial(gui);
        gui.ShowMainMenu(false);
        gui.ShowCampaignMenu(true, m_allMissions, m_settings->campaignProgress);
        // The factor scales the player's own setting: a music volume of 0.8 fades to 0.08.
        FadeMusic(MusicUnderSpeech * m_settings->musicVolume);
    } else if (button == GWID_SIMPLEBUTTON_MAINMENUEOPTIONS) {
        // Marks the dialog as opened from the main menu, so closing it does not switch to a game.
        // The copy that follows must be taken before the dialog can change the settings, since
        // Cancel restores it and OK compares against it.
        m_optionsInGame = false;
        *m_settingsBackup = *m_settings;
        gui.ShowOptionsDialog(true);
        gui.UpdateOptionsDialog(m_acceptedModes, *m_settings, 0);
    } else if (button == GWID_SIMPLEBUTTON_MAINMENUEINFO || button == GWID_SIMPLEBUTTON_CREDITSCLOSE) {
        // One call serves both buttons: the comparison is true for the info button and false for
        // the close button.
        gui.ShowCredits(button == GWID_SIMPLEBUTTON_MAINMENUEINFO);
    } else if (button == GWID_SIMPLEBUTTON_MAINMENUEQUIT) {
        gui.ShowOptionsDialog(false);
        // Otherwise declining to quit could be taken for declining a resolution.
        m_askedResolution = false;
        gui.AskQuestion(GWID_DIALOG_MESSAGE_QUESTION, GWID_SIMPLEBUTTON_MAINMENUEQUIT);
    } else if (button == GWID_SIMPLEBUTTON_OPTIONSMENUOK) {
        HandleOptionsOk();
    } else if (button == GWID_SIMPLEBUTTON_OPTIONSMENUCANCEL) {
        HandleOptionsCancel();
    } else if (button == GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONLEFT ||
               button == GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONRIGHT) {
        gui.UpdateOptionsDialog(m_acceptedModes, *m_settings, button);
    } else {
        return false;
    }
    return true;
}

void CKorvath::HandleOptionsOk()
{
    CGuiMediator& gui = *GetGuiMediator();
    // The dialog's values have to reach m_settings first, because the volumes and the size
    // comparison below read them from there.
    gui.UpdateOptionsDialog(m_acceptedModes, *m_settings, GWID_SIMPLEBUTTON_OPTIONSMENUOK);
    ApplyVolumes();
    gui.ShowOptionsDialog(false);
    // Going from 1280x720 to 1920x1080 asks for a restart, while a changed volume alone just
    // closes the dialog. When the question is asked, m_optionsInGame stays set so that
    // HandleQuestionAnswer can still return to the game.
    if (m_settings->width != m_settingsBackup->width || m_settings->height != m_settingsBackup->height) {
        m_askedResolution = true;
        gui.AskQuestion(GWID_DIALOG_MESSAGE_QUESTION, GWID_SIMPLEBUTTON_OPTIONSMENUOK);
    } else if (m_optionsInGame) {
        // Closed: a later question's answer must not return to a game.
        m_optionsInGame = false;
        SetState(StateGame);
        gui.ReturnToGame();
    }
}

void CKorvath::HandleOptionsCancel()
{
    *m_settings = *m_settingsBackup;
    GetGuiMediator()->ShowOptionsDialog(false);
    if (m_optionsInGame) {
        m_optionsInGame = false;
        SetState(StateGame);
        GetGuiMediator()->ReturnToGame();
    }
}

void CKorvath::HandleQuestionAnswer(uint32_t button)
{
    const GWID result = GetGuiMediator()->OnQuestionAnswer(button);
    // The flag is copied and cleared before the branches, so it applies to exactly one answer,
    // whichever it is.
    const bool askedResolution = m_askedResolution;
    m_askedResolution = false;
    if (result == GWID_SIMPLEBUTTON_INGAMEMAINMENUQUITGAME) {
        SetState(StateMainMenu);
        LeaveGame();
    } else if (result == GWID_SIMPLEBUTTON_MAINMENUEQUIT) {
        RequestQuit();
    } else if (result == GWID_SIMPLEBUTTON_OPTIONSMENUOK) {
        // The relaunch runs at normal process exit, after the quit request has ended the frame
        // loop; nothing restarts here.
        std::atexit(&CKorvath::RelaunchAtExit);
        RequestQuit();
    } else if (result >= 4 && result <= 6) {
        HandleMissionEndAnswer(static_cast<int>(result), button);
    } else if (result == 0) {
        // Only the size goes back to the backup. Other options confirmed with OK stay as they are
        // and are saved along with it.
        if (askedResolution) {
            // A declined resolution must not reach the next start.
            m_settings->width = m_settingsBackup->width;
            m_settings->height = m_settingsBackup->height;
            static_cast<void>(m_settings->Save());
        }
        if (m_optionsInGame) {
            m_optionsInGame = false;
            SetState(StateGame);
        }
    }
}

bool CKorvath::HandleCampaignButton(uint32_t button)
{
    CGuiMediator& gui = *GetGuiMediator();
    if (button == GWID_SIMPLEBUTTON_CAMPAIGNMENUSTART) {
        StartCampaignMission();
    } else if (button == GWID_SIMPLEBUTTON_CAMPAIGNMENUBACK) {
        Korvath::Game::Tutorial::DestroyTutorial();
        gui.SelectTutorialMission(0);
        gui.ShowCampaignMenu(false, false, 0);
        gui.ShowMainMenu(true);
        gui.StopMissionSpeech();
        if (m_services.audio) {
            m_services.audio->Commit();
        }
    } else if (IsCampaignMissionButton(button)) {
        // FrameMenu raises the music again whenever no speech plays, so each choice of a mission
        // has to lower it anew.
        FadeMusic(MusicUnderSpeech * m_settings->musicVolume);
        gui.SelectCampaignMission(m_missionId, button);
    } else {
        return false;
    }
    return true;
}

void CKorvath::StartCampaignMission()
{
    // START is disabled without a mission; a stray command starts nothing.
    if ((m_missionId == -1 && m_namedLevel.empty()) || m_task) {
        return;
    }
    CGuiMediator& gui = *GetGuiMediator();
    gui.StopMissionSpeech();
    SetState(StateGame);
    if (m_services.audio) {
        m_services.audio->Commit();
    }
    gui.ShowCampaignMenu(false, false, 0);
    // The scheduler gets a raw pointer, so the member has to own the task until FrameLoading sees
    // it done.
    m_task = std::make_unique<Threads::CMethodNoReturnValueParameterTask0<CKorvath>>(this, &CKorvath::NewGameTask);
    if (Threads::CTaskScheduler* scheduler = Threads::CTaskScheduler::GetInstance()) {
        scheduler->Post(m_task.get(), false);
    }
    // This is the state that remains: it shows the loading menu, and its frames wait for the task.
    SetState(StateLoading);
    if (m_services.audio) {
        // Set directly rather than faded, to undo the lowered volume of the campaign menu.
        m_services.audio->SetChannelVolume("music", m_settings->musicVolume);
    }
}
