/*
 * Turns requests from the application and the game into calls on the windows interface and keeps
 * the state that has to last between them. Windows and buttons are addressed by GWID, and Text
 * looks up what they display. A question is a round trip: AskQuestion stores the asking button as
 * the dialog's value, and OnQuestionAnswer reads it back, acts on it and reports it. Mission
 * speech is created, played, stopped and released under the audio lock. One instance is made and
 * deleted by the free functions at the end.
 */
#include "app/CGuiMediator.h"

#include "app/CSettings.h"
#include "app/CToolkitWindows.h"
#include "app/GuiWidgetNames.h"
#include "app/QuestionCaptions.h"
#include "engine/audio/CAudioManager.h"
#include "engine/audio/CSampleManager.h"
#include "engine/localization/CLocalizationManager.h"
#include "engine/os/Random.h"
#include "engine/platform/Engine.h"
#include "game/world/CEventManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace Korvath::Game::Gui {
namespace {

constexpr int StateEnabled = 0;
constexpr int StateChecked = 1;
constexpr int StateDisabled = 3;
constexpr int LoadingTipCount = 30;
constexpr const char* CampaignMissionStem = "GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION";

// Every character followed by one space, as the campaign menu's title font
// wants it.
std::string LetterSpaced(const std::string& text)
{
    std::string spaced;
    // AB becomes "A B ", so the result is twice as long, with a trailing space.
    spaced.reserve(text.size() * 2);
    for (const char character : text) {
        spaced.push_back(character);
        spaced.push_back(' ');
    }
    return spaced;
}

// The mission number of a campaign button: its name's last two digits.
int MissionNumberOf(const std::string& name)
{
    int number = 0;
    if (name.size() < 2) {
        return 0;
    }
    const char* last = name.data() + name.size();
    // A tail of 07 gives 7. The end check rejects a tail such as 3x, where from_chars would stop
    // after the 3 and still report success.
    const auto [end, error] = std::from_chars(last - 2, last, number);
    return (error == std::errc() && end == last) ? number : 0;
}

// What a question asks, by the button that asked it.
const char* QuestionKeyOf(GWID asking)
{
    if (asking == GWID_SIMPLEBUTTON_INGAMEMAINMENUQUITGAME) {
        return "ID_GUI_MESSAGEQUESTION_BACKTOMAINMENU";
    }
    if (asking == GWID_SIMPLEBUTTON_MAINMENUEQUIT) {
        return "ID_GUI_MESSAGEQUESTION_QUITGAME";
    }
    if (asking == GWID_SIMPLEBUTTON_OPTIONSMENUOK) {
        return "ID_GUI_MESSAGEQUESTION_CHANGERESOLUTION";
    }
    if (asking == GWID_SIMPLEBUTTON_SAVELOADMENUSAVE) {
        return "ID_GUI_MESSAGEQUESTION_OVERWRITEFILE";
    }
    if (asking == GWID_SIMPLEBUTTON_SAVELOADMENUDELETE) {
        return "ID_GUI_MESSAGEQUESTION_DELETEFILE";
    }
    // Null makes AskQuestion show the dialog with an empty text.
    return nullptr;
}

} // namespace

CGuiMediator::CGuiMediator(CCamera* guiCamera, IGuiWindows& windows, Audio::CAudioManager* audio)
    : m_guiCamera(guiCamera)
    , m_windows(windows)
    , m_audio(audio)
{}

CGuiMediator::~CGuiMediator()
{
    StopMissionSpeech();
}

bool CGuiMediator::OnGameEvent(SGameEvent*)
{
    return false;
}

bool CGuiMediator::AfterGameEvent(SGameEvent*)
{
    return false;
}

void CGuiMediator::SetEventListening(bool on)
{
    CEventManager* events = CEventManager::GetInstance();
    if (events == nullptr) {
        return;
    }
    if (on) {
        events->AddListener(this);
    } else {
        events->RemoveListener(this);
    }
}

void CGuiMediator::ShowMainMenu(bool show)
{
    if (show) {
        m_windows.Close(GWID_MENU_ROUNDCOUNTER, false);
        m_windows.Open(GWID_MENU_MAINMENU, "GWID_MENU_MAINMENU");
    } else {
        m_windows.Close(GWID_MENU_MAINMENU, false);
    }
}

void CGuiMediator::SetVersionLabel(int minor)
{
    m_windows.SetText(GWID_LABELFIELD_VERSIONNUMBER, "Version: 1." + std::to_string(minor));
}

void CGuiMediator::ShowCredits(bool show)
{
    if (show) {
        m_windows.Open(GWID_MENU_CREDITS, "GWID_MENU_CREDITS");
    } else {
        m_windows.Close(GWID_MENU_CREDITS, false);
    }
}

void CGuiMediator::ShowLoadingMenu(bool show)
{
    if (!show) {
        m_windows.Close(GWID_MENU_LOADING, false);
        return;
    }
    // The remainder is 0 to 29, so 59 picks tip 30 and 60 picks tip 1.
    const int tip = Os::Rand() % LoadingTipCount + 1;
    m_windows.Open(GWID_MENU_LOADING, "GWID_MENU_LOADING");
    m_windows.SetText(GWID_LABELFIELD_LOADINGMENU, Text("ID_GUI_LOADINGTIPP" + std::to_string(tip)));
}

void CGuiMediator::ShowCampaignMenu(bool show, bool allMissions, int progress)
{
    if (!show) {
        m_windows.Close(GWID_MENU_CAMPAIGNMENU, false);
        return;
    }
    m_windows.Open(GWID_MENU_CAMPAIGNMENU, "GWID_MENU_CAMPAIGNMENU");
    int count = 0;
    // The menu's definition decides how many missions there are: button ids are probed from 1
    // until one is missing, so a gap in the numbering hides the buttons after it.
    while (count < CSettings::CampaignMissionLimit) {
        const GWID button = FamilyId(CampaignMissionStem, count + 1, 2);
        if (!m_windows.Exists(button)) {
            break;
        }
        ++count;
        // count was raised just before, so it now equals this button's number. With progress 3,
        // buttons 1 to 3 are enabled and 4 is not, unless allMissions is set.
        m_windows.SetState(button, (count <= progress || allMissions) ? StateEnabled : StateDisabled);
    }
    // Progress beyond the missions the menu offers selects the last one, so
    // START always has a mission to start.
    const int pressed = std::min(progress, count);
    // A remembered tutorial mission wins over the progress button. Otherwise progress 12 with 10
    // buttons presses the tenth, and progress 0 presses none.
    if (m_selectedTutorialMission != 0) {
        // A window rebuilt from its record lost the tutorial's texts.
        SelectTutorialMission(m_selectedTutorialMission);
    } else if (pressed >= 1) {
        m_windows.SendCommand(FamilyId(CampaignMissionStem, pressed, 2));
    }
    // Comes last because the branches above may have selected no campaign mission, and START still
    // has to match the current selection.
    SetStartEnabled();
}

void CGuiMediator::SelectTutorialMission(int n)
{
    m_selectedTutorialMission = n;
    // Zero only forgets the choice; the labels keep the texts they show.
    if (n == 0) {
        return;
    }
    const std::string suffix = std::to_string(n);
    m_windows.SetText(GWID_LABELFIELD_CAMPAIGNMENUMISSIONTITLE,
                      LetterSpaced(Text("ID_TUTORIALMISSION_TITLE" + suffix)));
    m_windows.SetText(GWID_LABELFIELD_CAMPAIGNMENUMISSIONDESCRIPTION, Text("ID_TUTORIALMISSION_DESCRIPTION" + suffix));
    m_windows.SetText(GWID_LABELFIELD_CAMPAIGNMENUMISSIONTABLE, Text("ID_TUTORIALMISSION_TARGETS" + suffix));
}

void CGuiMediator::SelectCampaignMission(int& missionId, GWID button)
{
    // A repeated press ends here, so the speech does not start over. With an id above 1000 it goes
    // on, because missionId then has to be replaced by the button's own number.
    if (button == m_selectedCampaignMission && missionId <= 1000) {
        return;
    }
    const int number = MissionNumberOf(m_windows.GetName(button));
    // A button whose name gives no number leaves the selection, the speech and missionId
    // untouched.
    if (number == 0) {
        return;
    }
    // Otherwise the next ShowCampaignMenu would put the tutorial's texts back over this mission.
    m_selectedTutorialMission = 0;
    const std::string suffix = std::to_string(number);
    m_windows.SetText(GWID_LABELFIELD_CAMPAIGNMENUMISSIONTITLE, LetterSpaced(Text("ID_MISSION_TITLE" + suffix)));
    m_windows.SetText(GWID_LABELFIELD_CAMPAIGNMENUMISSIONDESCRIPTION, Text("ID_MISSION_DESCRIPTION" + suffix));
    m_windows.SetText(GWID_LABELFIELD_CAMPAIGNMENUMISSIONTABLE, Text("ID_MISSION_TARGETS" + suffix));
    // The old sample has to be released before m_missionSpeech is reused for the new one.
    StopMissionSpeech();
    if (m_audio) {
        // The lock is held across creating and playing, so no other thread that takes it can come
        // in between.
        const std::lock_guard<std::recursive_mutex> guard(m_audio->GetLock());
        static_cast<void>(
            m_audio->Create2DSample(m_missionSpeech, "data/sounds/speech/campaign/mission" + suffix + ".wav"));
        m_hasMissionSpeech = true;
        m_audio->GetSampleManager()->PlaySample(m_missionSpeech, false);
    }
    // Reached without an audio manager too, so a mission can be selected when nothing can be
    // spoken.
    missionId = number;
    m_selectedCampaignMission = button;
    SetStartEnabled();
}

void CGuiMediator::ShowOptionsDialog(bool show)
{
    if (show) {
        m_windows.Open(GWID_DIALOG_OPTIONS, "GWID_DIALOG_OPTIONS");
    } else {
        m_windows.Close(GWID_DIALOG_OPTIONS, false);
    }
}

void CGuiMediator::UpdateOptionsDialog(const std::vector<Os::SDisplayMode>& modes, CSettings& settings, GWID button)
{
    const int last = static_cast<int>(modes.size()) - 1;
    // An index kept from a longer list is pulled back: 7 with four modes becomes 3. With no modes
    // last is -1, and the inner max keeps the upper bound at 0, since clamp is undefined when its
    // bounds are reversed.
    m_resolutionIndex = std::clamp(m_resolutionIndex, 0, std::max(last, 0));
    if (button == GWID_SIMPLEBUTTON_OPTIONSMENUOK) {
        // Without a mode list there is nothing to choose from, so the stored size stays.
        if (!modes.empty()) {
            settings.width = modes[static_cast<std::size_t>(m_resolutionIndex)].width;
            settings.height = modes[static_cast<std::size_t>(m_resolutionIndex)].height;
        }
        settings.musicVolume = m_windows.GetScrollValue(GWID_SCROLLBAR_VOLUME_MUSIC);
        settings.effectsVolume = m_windows.GetScrollValue(GWID_SCROLLBAR_VOLUME_EFFECTS);
        settings.speechVolume = m_windows.GetScrollValue(GWID_SCROLLBAR_VOLUME_SPEECH);
        settings.trackEnemy = m_windows.GetState(GWID_CHECKBUTTON_OPTIONSMENUTRACKENEMY) == StateChecked;
        settings.showMissionTargets =
            m_windows.GetState(GWID_CHECKBUTTON_OPTIONSMENUSHOWMISSIONTARGETS) == StateChecked;
        // A failed save is only reported; the settings in memory keep the new values.
        if (!settings.Save()) {
            std::fprintf(stderr, "Einstellungen %s: konnten nicht geschrieben werden\n", settings.path.c_str());
        }
        // The dialog is neither refilled nor closed here; OnQuestionAnswer closes it when the
        // resolution question was asked.
        return;
    }
    if (button == GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONLEFT && !modes.empty()) {
        m_resolutionIndex = std::max(m_resolutionIndex - 1, 0);
    } else if (button == GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONRIGHT && !modes.empty()) {
        m_resolutionIndex = std::min(m_resolutionIndex + 1, last);
    } else if (button == 0) {
        // Finds the list position of the stored size, the first one if several modes share it.
        // Without a match the clamped index stays, so the dialog shows a mode other than the
        // stored size until OK is pressed.
        const auto found = std::find_if(modes.begin(), modes.end(), [&](const Os::SDisplayMode& mode) {
            return mode.width == settings.width && mode.height == settings.height;
        });
        if (found != modes.end()) {
            m_resolutionIndex = static_cast<int>(found - modes.begin());
        }
    }
    FillOptionsDialog(modes, settings);
}

void CGuiMediator::FillOptionsDialog(const std::vector<Os::SDisplayMode>& modes, const CSettings& settings)
{
    ShowResolution(modes);
    m_windows.SetScrollValue(GWID_SCROLLBAR_VOLUME_MUSIC, settings.musicVolume);
    m_windows.SetScrollValue(GWID_SCROLLBAR_VOLUME_EFFECTS, settings.effectsVolume);
    m_windows.SetScrollValue(GWID_SCROLLBAR_VOLUME_SPEECH, settings.speechVolume);
    m_windows.SetState(GWID_CHECKBUTTON_OPTIONSMENUTRACKENEMY, settings.trackEnemy ? StateChecked : StateEnabled);
    m_windows.SetState(GWID_CHECKBUTTON_OPTIONSMENUSHOWMISSIONTARGETS,
                       settings.showMissionTargets ? StateChecked : StateEnabled);
}

void CGuiMediator::ShowResolution(const std::vector<Os::SDisplayMode>& modes)
{
    int width = 0;
    int height = 0;
    // With no modes to step through, both arrows are disabled and the main window's present size
    // is shown.
    if (modes.empty()) {
        m_windows.SetState(GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONLEFT, StateDisabled);
        m_windows.SetState(GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONRIGHT, StateDisabled);
        m_windows.GetMainWindowSize(width, height);
    } else {
        // Relies on UpdateOptionsDialog having clamped the index against this same list, since the
        // lookups below do not check it.
        const int last = static_cast<int>(modes.size()) - 1;
        // With a single mode index 0 is both first and last, so both arrows are disabled.
        m_windows.SetState(GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONLEFT,
                           m_resolutionIndex == 0 ? StateDisabled : StateEnabled);
        m_windows.SetState(GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONRIGHT,
                           m_resolutionIndex == last ? StateDisabled : StateEnabled);
        width = modes[static_cast<std::size_t>(m_resolutionIndex)].width;
        height = modes[static_cast<std::size_t>(m_resolutionIndex)].height;
    }
    m_windows.SetText(GWID_LABELFIELD_OPTIONSMENU_RESOLUTION, std::to_string(width) + " x " + std::to_string(height));
}

void CGuiMediator::StopMissionSpeech()
{
    // The flag makes a repeated call do nothing, so the destructor and each change of mission can
    // call this without asking whether a speech exists.
    if (!m_hasMissionSpeech || m_audio == nullptr) {
        return;
    }
    const std::lock_guard<std::recursive_mutex> guard(m_audio->GetLock());
    Audio::CSampleManager* samples = m_audio->GetSampleManager();
    // A sample that is still playing is stopped before it is released.
    if (samples->IsSamplePlaying(m_missionSpeech)) {
        samples->StopSample(m_missionSpeech);
    }
    static_cast<void>(m_audio->ReleaseSample(m_missionSpeech));
    m_hasMissionSpeech = false;
}

bool CGuiMediator::IsMissionSpeechPlaying() const
{
    if (!m_hasMissionSpeech || m_audio == nullptr) {
        return false;
    }
    const std::lock_guard<std::recursive_mutex> guard(m_audio->GetLock());
    return m_audio->GetSampleManager()->IsSamplePlaying(m_missionSpeech);
}

void CGuiMediator::AskQuestion(GWID dialog, GWID asking)
{
    const char* key = QuestionKeyOf(asking);
    std::string text = key ? Text(key) : std::string();
    // The in-game main menu makes way for the question; OnQuestionAnswer brings it back on cancel.
    if (asking == GWID_SIMPLEBUTTON_INGAMEMAINMENUQUITGAME) {
        ShowInGameMainMenu(false);
    }
    // These two questions concern one saved game, so the selected entry's display text is appended
    // after a colon.
    if (asking == GWID_SIMPLEBUTTON_SAVELOADMENUSAVE || asking == GWID_SIMPLEBUTTON_SAVELOADMENUDELETE) {
        text += ": " + m_saveMenu.GetSelectedDisplay();
    }
    // The button's id travels as the dialog's value, the only record of what was asked.
    m_windows.ShowMessageDialog(dialog, text, static_cast<int32_t>(asking));
    const char* caption = QuestionCaptionKeyOf(asking);
    // A button without a caption key sets an empty caption, so none from an earlier question
    // remains.
    m_windows.SetText(GWID_LABELFIELD_MESSAGEDIALOG_CAPTION_TEXT, caption ? Text(caption) : std::string());
    m_askingDialog = dialog;
}

GWID CGuiMediator::OnQuestionAnswer(GWID button)
{
    // Acting may open a warning, which then is the asking dialog.
    const GWID asked = m_askingDialog;
    // Read before acting, because the actions below may open another dialog.
    GWID value = static_cast<GWID>(m_windows.GetDialogValue(asked));
    if (button == GWID_SIMPLEBUTTON_MESSAGEQUESTION_OK) {
        // On OK the value is returned unchanged, so the caller learns which button was confirmed
        // and can do the part not handled here, such as quitting the program.
        if (value == GWID_SIMPLEBUTTON_INGAMEMAINMENUQUITGAME) {
            ShowMainMenu(true);
        } else if (value == GWID_SIMPLEBUTTON_SAVELOADMENUSAVE) {
            SaveGame();
        } else if (value == GWID_SIMPLEBUTTON_SAVELOADMENUDELETE) {
            DeleteSaveGame();
        } else if (value == GWID_SIMPLEBUTTON_OPTIONSMENUOK) {
            m_windows.Close(GWID_DIALOG_OPTIONS, false);
        }
    } else if (button == GWID_SIMPLEBUTTON_MESSAGEQUESTION_CANCEL) {
        // Cancelling undoes what AskQuestion did to the menu, and zero tells the caller that
        // leaving the game was not confirmed.
        if (value == GWID_SIMPLEBUTTON_INGAMEMAINMENUQUITGAME) {
            ShowInGameMainMenu(true);
            value = 0;
        } else if (value == GWID_SIMPLEBUTTON_OPTIONSMENUOK) {
            // The options dialog closes on either answer; only the returned value tells whether
            // the resolution change was confirmed.
            m_windows.Close(GWID_DIALOG_OPTIONS, false);
            value = 0;
        } else if (value == GWID_SIMPLEBUTTON_MAINMENUEQUIT || value == 1) {
            value = 0;
        }
    }
    m_windows.Close(asked, true);
    // Dropped with any answer, so IsMissionEndShown does not stay true after its dialog is gone.
    m_missionEndShown = false;
    return value;
}

void CGuiMediator::HideInGameMenus()
{
    m_windows.Close(GWID_MENU_MISSIONMENU, false);
    m_windows.Close(GWID_MENU_INGAMEMAINMENU, false);
    m_windows.Close(GWID_MENU_TOOLTIPSUNITINFOSHORTENED, true);
    m_windows.Close(GWID_MENU_HIDEUNITINFOSHORTENED, true);
    m_windows.Close(GWID_MENU_TOOLTIPSFIGHTLOG, true);
    m_windows.Close(GWID_MENU_HIDEFIGHTLOG, true);
    m_windows.Close(GWID_MENU_SWITCHUNITS, false);
    m_windows.Close(GWID_MENU_HIDESWITCHUNITS, false);
    // Both also forget their stacks.
    CloseContainerMenu();
    CloseBuyMenu(true);
    m_windows.Close(GWID_MENU_SABOTEUR, true);
}

void CGuiMediator::OnLevelStart(bool tutorial)
{
    // Also lets the same mission be chosen again later, since SelectCampaignMission skips the
    // button it remembers.
    m_selectedCampaignMission = 0;
    m_tutorialMode = tutorial;
    HideInGameMenus();
    // Opened just long enough to set its save button, which tutorials disable, and closed again
    // before the call ends.
    m_windows.Open(GWID_MENU_INGAMEMAINMENU, "GWID_MENU_INGAMEMAINMENU");
    m_windows.SetState(GWID_SIMPLEBUTTON_INGAMEMAINMENUSAVEGAME, tutorial ? StateDisabled : StateEnabled);
    m_windows.Close(GWID_MENU_INGAMEMAINMENU, false);
}

void CGuiMediator::SetupInGameGui()
{
    BuildBuyList(nullptr);
    ComputeNewUnitTypes();
    // Filled once without a place so the game's rows exist, then dropped
    // with its place and counts.
    ShowBuyMenu(nullptr, false);
    CloseBuyMenu(true);
    m_windows.Close(GWID_MENU_ROUNDCOUNTER, false);
    if (!m_tutorialMode) {
        // A new game needs fresh lists, so rebuild is true here, while ReturnToGame passes false.
        ShowSwitchUnits(true);
    }
    ShowFightLog(true);
    UpdateControllerMenu(true);
}

// The lists stay as the events left them while a menu covered the game.
void CGuiMediator::ReturnToGame()
{
    ShowFightLog(true);
    if (!m_tutorialMode) {
        ShowSwitchUnits(false);
    }
}

void CGuiMediator::SetViewOffset(int x, int y)
{
    // Stored first, because PlaceContainerMenu takes no arguments.
    m_viewOffsetX = x;
    m_viewOffsetY = y;
    PlaceContainerMenu();
}

void CGuiMediator::SetStartEnabled()
{
    // Depends on the campaign button alone, so a change of m_selectedCampaignMission while the
    // menu is open needs this call before START is right again.
    m_windows.SetState(GWID_SIMPLEBUTTON_CAMPAIGNMENUSTART,
                       m_selectedCampaignMission != 0 ? StateEnabled : StateDisabled);
}

std::string CGuiMediator::Text(const std::string& key) const
{
    // Each byte becomes one wide character, which is right for ASCII keys only; this is no UTF-8
    // decoding.
    const std::wstring wide(key.begin(), key.end());
    return Localization::CLocalizationManager::GetInstance().GetText(wide.c_str());
}

namespace {

// The mediator holds a reference to this object, so it has static lifetime and still exists when
// DestroyGuiMediator runs.
CToolkitWindows g_toolkitWindows;
CGuiMediator* g_mediator = nullptr; // owned; made and deleted by the application's start and end

} // namespace

void CreateGuiMediator(CCamera* guiCamera)
{
    // A second call keeps the existing mediator and ignores the camera it was given.
    if (g_mediator == nullptr) {
        // The audio manager is read once, so one created later does not reach this mediator and it
        // stays silent.
        g_mediator = new CGuiMediator(guiCamera, g_toolkitWindows, Application::GetAudioManager());
    }
}

void DestroyGuiMediator()
{
    delete g_mediator;
    // Reset so that GetGuiMediator returns null, not a dangling pointer, and CreateGuiMediator can
    // make a new instance.
    g_mediator = nullptr;
}

CGuiMediator* GetGuiMediator()
{
    return g_mediator;
}

} // namespace Korvath::Game::Gui
