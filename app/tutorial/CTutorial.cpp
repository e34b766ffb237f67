// The tutorial object: the page walk, the step dialog, the selection menu,
// the frame step and the counting of game events.
#include "app/tutorial/CTutorial.h"

#include "app/CGuiMediator.h"
#include "app/GuiWidgetNames.h"
#include "engine/localization/CLocalizationManager.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "game/world/SGameEvent.h"

#include <algorithm>
#include <charconv>

namespace Korvath::Game::Tutorial {

// Rows are missions, columns phases, and entries count pages from 0: the 1 in the first row's
// first column means that pages 0 and 1 are shown before play. The first -1 of a row is its
// closing phase, so the first two missions have five played phases and the third has four.
const int TutorialPageTable[TutorialMissionCount][TutorialPhaseCount] = {
    {1, 0, 0, 1, 0, -1, -1, -1, -1, -1},
    {0, 0, 0, 0, 0, -1, -1, -1, -1, -1},
    {0, 1, 0, 0, -1, -1, -1, -1, -1, -1},
};

namespace {

constexpr int StateEnabled = 0;
constexpr int StateDisabled = 3;
// Mission ids are this plus 1 to 3, while m_missionIndex runs from 0 to 2: id 1002 is index 1.
constexpr int FirstTutorialMission = 1000;
constexpr std::string_view SelectionButtonPrefix = "GWID_SIMPLEBUTTON_TUTORIALSELECTIONMENUMISSION0";

CTutorial* g_tutorial = nullptr; // owned

// Compares with the current world's player 0 by pointer; without a world the answer is false.
bool IsHumanPlayer(const CPlayer* player)
{
    const CGameWorld* world = CGameWorld::GetInstance();
    return player != nullptr && world != nullptr && player == world->FindPlayer(0);
}

} // namespace

// Story, mission index 0, phase 2, page 1 gives "ID_TUTORIAL_STORY_LEVEL0_PHASE2_STEP1".
std::string TutorialTextKey(ETutorialText kind, int missionIndex, int phase, int page)
{
    const char* prefix = kind == ETutorialText::Story  ? "ID_TUTORIAL_STORY_LEVEL"
                         : kind == ETutorialText::Info ? "ID_TUTORIAL_INFO_LEVEL"
                                                       : "ID_TUTORIAL_TARGET_LEVEL";
    return prefix + std::to_string(missionIndex) + "_PHASE" + std::to_string(phase) + "_STEP" + std::to_string(page);
}

// The same position, index 0, phase 2, page 1, gives
// "graphics/Tutorial/Level01/tutorial_Phase2_Step1_pic.png".
std::string TutorialPicturePath(int missionIndex, int phase, int page)
{
    return "graphics/Tutorial/Level0" + std::to_string(missionIndex + 1) + "/tutorial_Phase" + std::to_string(phase) +
           "_Step" + std::to_string(page) + "_pic.png";
}

// Progress is the number of the highest open mission. Finishing index 0 raises it to 2, finishing
// index 2 is capped at 3, and with progress 3 a replay of index 0 leaves 3.
int RaisedTutorialProgress(int progress, int missionIndex)
{
    return std::max(progress, std::min(missionIndex + 2, TutorialMissionCount));
}

CTutorial::CTutorial(Gui::CGuiMediator& mediator, Gui::IGuiWindows& windows)
    : m_mediator(mediator)
    , m_windows(windows)
{}

CTutorial::~CTutorial()
{
    // The event manager may outlive the tutorial (the campaign menu's back
    // button deletes it during a game's lifetime).
    if (CEventManager* events = CEventManager::GetInstance()) {
        events->RemoveListener(this);
    }
}

bool CTutorial::Start(int missionId)
{
    const int number = missionId - FirstTutorialMission;
    CGameWorld* world = CGameWorld::GetInstance();
    if (world == nullptr || number < 1 || number > TutorialMissionCount) {
        m_error = "no tutorial mission " + std::to_string(missionId);
        return false;
    }
    const std::string path = "data/levels/level_Tutorial0" + std::to_string(number) + ".lvl";
    if (!world->LoadLevelFile(path.c_str())) {
        m_error = path + ": " + world->GetLoadError();
        return false;
    }
    // Listening starts after the level has loaded, so events raised during the loading are not
    // counted.
    if (CEventManager* events = CEventManager::GetInstance()) {
        events->AddListener(this);
    }
    m_missionIndex = number - 1;
    return true;
}

void CTutorial::Run(int elapsedMs, const int* viewOffset, const std::function<void(bool act)>& mapInput)
{
    // The first phase is prepared here and not in Start, so an index or phase set before the first
    // frame still takes effect. Later phases are prepared by NextPhase.
    if (!m_setUp) {
        SetupStep();
        m_setUp = true;
    }
    // Read without a test, so viewOffset must point to two values.
    m_viewOffset[0] = viewOffset[0];
    m_viewOffset[1] = viewOffset[1];
    if (mapInput) {
        mapInput(m_state == StatePlaying);
    }
    if (m_state == StatePlaying) {
        // The world's own step with every marker hidden; the goals are the
        // script's, so no mission is tested.
        if (CGameWorld* world = CGameWorld::GetInstance()) {
            world->Update(elapsedMs, false);
        }
    }
    // Moving on to StateShown opens the dialog once; nothing further happens here until NextPage
    // picks the next state. The goal is tested after the world's step and so sees this frame's
    // changes.
    if (m_state == StateToShow) {
        ShowStepDialog();
        m_state = StateShown;
    } else if (m_state == StatePlaying && IsStepDone()) {
        NextPhase();
    }
}

// SetupStep must come last: it picks its case by m_phase, and for some phases it stores a turn
// count that the reset above it would otherwise wipe out.
void CTutorial::NextPhase()
{
    ++m_phase;
    m_conditionMet = false;
    m_rememberedTurnCount = 0;
    m_page = 0;
    m_state = StateToShow;
    SetupStep();
}

// A position outside the table reads as a closing phase, so a walk past the end finishes the
// mission.
int CTutorial::PageEntry() const
{
    if (m_missionIndex < 0 || m_missionIndex >= TutorialMissionCount || m_phase < 0 || m_phase >= TutorialPhaseCount) {
        return -1;
    }
    return TutorialPageTable[m_missionIndex][m_phase];
}

std::string CTutorial::Text(const std::string& key) const
{
    // Widens byte by byte, which is right only for plain ASCII keys.
    const std::wstring wide(key.begin(), key.end());
    return Localization::CLocalizationManager::GetInstance().GetText(wide.c_str());
}

// Decides what follows a closed page. With entry 1, closing page 0 makes the counter 1 and shows
// another page; closing page 1 makes it 2, which is past the entry, and play begins. Closing a
// reopened page leaves the counter alone, so play goes on where it was.
void CTutorial::NextPage(bool& finished)
{
    m_windows.Close(Gui::GWID_DIALOG_TUTORIALSTEP, false);
    if (!m_reopened) {
        ++m_page;
    }
    const int entry = PageEntry();
    finished = entry == -1;
    if (finished) {
        m_state = StateShown;
    } else {
        m_state = m_page > entry ? StatePlaying : StateToShow;
    }
}

void CTutorial::ShowStepDialog()
{
    // During play the counter stands one past the last page, so a reopened dialog steps back by
    // one: with entry 1 the counter is 2 and page 1 is shown.
    const int shown = m_reopened ? m_page - 1 : m_page;
    m_windows.Open(Gui::GWID_DIALOG_TUTORIALSTEP, "GWID_DIALOG_TUTORIALSTEP");
    m_windows.SetText(Gui::GWID_LABELFIELD_DIALOGTUTORIALSTEPSTORYTEXT,
                      Text(TutorialTextKey(ETutorialText::Story, m_missionIndex, m_phase, shown)));
    m_windows.SetText(Gui::GWID_LABELFIELD_DIALOGTUTORIALSTEPINFOTEXT,
                      Text(TutorialTextKey(ETutorialText::Info, m_missionIndex, m_phase, shown)));
    m_windows.SetText(Gui::GWID_LABELFIELD_DIALOGTUTORIALSTEPTARGETTEXT,
                      Text(TutorialTextKey(ETutorialText::Target, m_missionIndex, m_phase, shown)));
    m_windows.SetPicture(Gui::GWID_LABELFIELD_DIALOGTUTORIALSTEPINFOGRAPHIC,
                         TutorialPicturePath(m_missionIndex, m_phase, shown));
    // The caption follows the page counter, also on a reopened page.
    const int entry = PageEntry();
    const char* caption = entry == -1      ? "ID_TUTORIAL_LEAVE"
                          : m_page < entry ? "ID_TUTORIAL_FORWARD"
                                           : "ID_TUTORIAL_ORDERS";
    m_windows.SetText(Gui::GWID_SIMPLEBUTTON_DIALOGTUTORIALSTEPCLOSE, Text(caption));
}

void CTutorial::ReopenStepDialog(bool reopen)
{
    m_reopened = reopen;
    if (reopen) {
        m_mediator.HideInGameMenus();
        ShowStepDialog();
    } else {
        m_windows.Close(Gui::GWID_MENU_MISSIONMENU, false);
    }
}

void CTutorial::ShowSelectionMenu(bool show, unsigned progress)
{
    if (!show) {
        m_windows.Close(Gui::GWID_MENU_TUTORIALSELECTION, false);
        return;
    }
    m_windows.Open(Gui::GWID_MENU_TUTORIALSELECTION, "GWID_MENU_TUTORIALSELECTION");
    // Progress 2 enables buttons 1 and 2 and disables 3. Button ids are hashes of their names, so
    // prefix and number must match the widget names exactly.
    for (unsigned i = 1; i <= TutorialMissionCount; ++i) {
        const std::string name = std::string(SelectionButtonPrefix) + std::to_string(i);
        m_windows.SetState(GwidHash(name.c_str()), progress < i ? StateDisabled : StateEnabled);
    }
}

void CTutorial::SelectMission(int& missionId, GWID button)
{
    const std::string name = m_windows.GetName(button);
    // Exactly one character may follow the prefix. That makes reading a single digit below enough,
    // and a name ending in "MISSION02" gives n = 2 and id 1002.
    if (name.size() != SelectionButtonPrefix.size() + 1 ||
        name.compare(0, SelectionButtonPrefix.size(), SelectionButtonPrefix) != 0) {
        return;
    }
    int n = 0;
    const char* digits = name.data() + SelectionButtonPrefix.size();
    if (std::from_chars(digits, digits + 1, n).ec != std::errc{} || n < 1 || n > TutorialMissionCount) {
        return;
    }
    // The mediator keeps the choice and shows it on every opening of the
    // campaign menu.
    m_mediator.SelectTutorialMission(n);
    missionId = FirstTutorialMission + n;
}

// Gathers what IsStepDone later reads. The result tells whether this event met the condition,
// while m_conditionMet keeps it until the next phase. The type is compared before each cast, as
// the cast itself checks nothing.
bool CTutorial::OnGameEvent(SGameEvent* event)
{
    const bool ownTurnBegin =
        event->type == STurnBeginEvent::TypeId && IsHumanPlayer(static_cast<STurnBeginEvent*>(event)->player);
    if (ownTurnBegin) {
        ++m_ownTurnCount;
    }
    bool met = false;
    // In the second mission's first four phases any destroyed member counts, whoever owned it.
    // Each one stores the current turn anew, so the wait for the next own turn starts from the
    // latest loss.
    if (m_missionIndex == 1 && m_phase <= 3 && event->type == SMemberDestroyedEvent::TypeId) {
        m_rememberedTurnCount = m_ownTurnCount;
        met = true;
    } else if (m_missionIndex == 0 &&
               ((m_phase == 1 && ownTurnBegin) || (m_phase == 2 && event->type == SContainerEnterEvent::TypeId))) {
        met = true;
    }
    m_conditionMet = m_conditionMet || met;
    return met;
}

CTutorial& CreateTutorial(Gui::CGuiMediator& mediator)
{
    // The old tutorial has to leave the event manager before the new one is made; pointers from an
    // earlier GetTutorial are invalid from here on.
    DestroyTutorial();
    g_tutorial = new CTutorial(mediator, mediator.GetWindows());
    return *g_tutorial;
}

void DestroyTutorial()
{
    delete g_tutorial;
    // Makes a second call harmless, as deleting null does nothing.
    g_tutorial = nullptr;
}

CTutorial* GetTutorial()
{
    return g_tutorial;
}

} // namespace Korvath::Game::Tutorial
