// The tutorial's page walk, step dialog, selection menu and event counting
// through the recording windows.
#include "app/CGuiMediator.h"
#include "app/GuiWidgetNames.h"
#include "app/tutorial/CTutorial.h"
#include "engine/localization/CLocalizationManager.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/SGameEvent.h"
#include "tests/app/CRecordingWindows.h"
#include "tests/support/game/CHeadlessGame.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;
using Korvath::Game::Tutorial::CTutorial;

// Drives CTutorial through recording windows and checks what ends up in texts, pictures, button
// states and its own counters. Page tests alternate Run, which shows a page, with NextPage, which
// leaves it; selection tests open menus and press mission buttons; event tests add a headless game
// and hand events over one at a time. Expected texts are looked up by key in the localization
// manager rather than written out. The lookup widens the key byte by byte, so keys have to be
// plain ASCII.
std::string Localized(const std::string& key)
{
    const std::wstring wide(key.begin(), key.end());
    return Localization::CLocalizationManager::GetInstance().GetText(wide.c_str());
}

class TutorialTest : public testing::Test {
protected:
    // The widgets are registered by name before the test body runs, so a test can read a label
    // even if it has opened no window. m_windows is a member and therefore already built at this
    // point.
    TutorialTest()
    {
        for (const char* name : WidgetNames()) {
            m_windows.AddWidget(name);
        }
    }

    // The step dialog has one button for going on; its text tells whether another page follows,
    // play begins or the mission ends.
    const std::string& Caption() { return m_windows.Widget(GWID_SIMPLEBUTTON_DIALOGTUTORIALSTEPCLOSE).text; }
    const std::string& Text(GWID id) { return m_windows.Widget(id).text; }

    // Shows pages of the phase until it is played or the mission ends; the
    // captions in order.
    std::vector<std::string> WalkPhase(CTutorial& tutorial, bool& finished)
    {
        std::vector<std::string> captions;
        const int offset[2] = {0, 0};
        // Cleared here because the loop reads it before NextPage has had a chance to set it.
        finished = false;
        // There are two ways out: play begins after the last page of an ordinary phase, or the
        // last phase ends the mission. For mission 0, phase 0 the loop runs twice and gives
        // Forward, then Orders. A tutorial that is already playing gives an empty list.
        while (tutorial.GetState() != CTutorial::StatePlaying && !finished) {
            tutorial.Run(16, offset);
            EXPECT_TRUE(m_windows.IsOpen(GWID_DIALOG_TUTORIALSTEP));
            // Read while the page is still open, since NextPage closes the dialog.
            captions.push_back(Caption());
            tutorial.NextPage(finished);
        }
        return captions;
    }

    Support::CRecordingWindows m_windows;
    CGuiMediator m_mediator{nullptr, m_windows, nullptr};
};

// One expected walk through a phase. The number of captions is also the number of pages, so a
// missing or extra page fails the comparison.
struct SPhaseWalk {
    int mission;
    int phase;
    std::vector<const char*> captions;
    bool finishes;
};

void PrintTo(const SPhaseWalk& walk, std::ostream* out)
{
    *out << "mission " << walk.mission << " phase " << walk.phase;
}

class TutorialPagesTest : public TutorialTest, public testing::WithParamInterface<SPhaseWalk> {};

// Starts each case with a new tutorial set directly to its phase, so no case depends on the pages
// of another.
TEST_P(TutorialPagesTest, PhaseShowsItsPagesWithTheirCaptions)
{
    const SPhaseWalk& walk = GetParam();
    CTutorial tutorial(m_mediator, m_windows);
    tutorial.SetMissionIndex(walk.mission);
    tutorial.SetPhase(walk.phase);
    bool finished = false;
    const std::vector<std::string> captions = WalkPhase(tutorial, finished);
    std::vector<std::string> expected;
    for (const char* key : walk.captions) {
        expected.push_back(Localized(key));
    }
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(finished, walk.finishes);
    // The last NextPage must leave the dialog closed, both when play begins and when the mission
    // ends.
    EXPECT_FALSE(m_windows.IsOpen(GWID_DIALOG_TUTORIALSTEP));
}

constexpr const char* Forward = "ID_TUTORIAL_FORWARD";
constexpr const char* Orders = "ID_TUTORIAL_ORDERS";
constexpr const char* Leave = "ID_TUTORIAL_LEAVE";

// Forward stands for a page with another behind it, Orders for the last page before play. Leave
// appears in the final phase of each mission, phase 5 for missions 0 and 1 and phase 4 for mission
// 2, and these are the cases that finish.
INSTANTIATE_TEST_SUITE_P(AllPhases, TutorialPagesTest,
                         testing::Values(SPhaseWalk{0, 0, {Forward, Orders}, false}, SPhaseWalk{0, 1, {Orders}, false},
                                         SPhaseWalk{0, 2, {Orders}, false}, SPhaseWalk{0, 3, {Forward, Orders}, false},
                                         SPhaseWalk{0, 4, {Orders}, false}, SPhaseWalk{0, 5, {Leave}, true},
                                         SPhaseWalk{1, 0, {Orders}, false}, SPhaseWalk{1, 4, {Orders}, false},
                                         SPhaseWalk{1, 5, {Leave}, true}, SPhaseWalk{2, 0, {Orders}, false},
                                         SPhaseWalk{2, 1, {Forward, Orders}, false}, SPhaseWalk{2, 3, {Orders}, false},
                                         SPhaseWalk{2, 4, {Leave}, true}),
                         [](const testing::TestParamInfo<SPhaseWalk>& info) {
                             return "Mission" + std::to_string(info.param.mission) + "Phase" +
                                    std::to_string(info.param.phase);
                         });

TEST_F(TutorialTest, TutorialPagesKeysCountMissionsFromZeroAndFoldersFromOne)
{
    using Korvath::Game::Tutorial::ETutorialText;
    EXPECT_EQ(Tutorial::TutorialTextKey(ETutorialText::Story, 0, 0, 0), "ID_TUTORIAL_STORY_LEVEL0_PHASE0_STEP0");
    EXPECT_EQ(Tutorial::TutorialTextKey(ETutorialText::Info, 2, 1, 1), "ID_TUTORIAL_INFO_LEVEL2_PHASE1_STEP1");
    EXPECT_EQ(Tutorial::TutorialTextKey(ETutorialText::Target, 1, 4, 0), "ID_TUTORIAL_TARGET_LEVEL1_PHASE4_STEP0");
    // Mission 0 reads its pictures from the folder Level01, while phase and step in the file name
    // still count from 0.
    EXPECT_EQ(Tutorial::TutorialPicturePath(0, 0, 0), "graphics/Tutorial/Level01/tutorial_Phase0_Step0_pic.png");

    CTutorial tutorial(m_mediator, m_windows);
    const int offset[2] = {3, 4};
    tutorial.Run(16, offset);
    // The first Run of a new tutorial shows mission 0, phase 0, page 0 without any set-up call by
    // the test, so these are the keys and the picture for three zeros.
    EXPECT_EQ(Text(GWID_LABELFIELD_DIALOGTUTORIALSTEPSTORYTEXT), Localized("ID_TUTORIAL_STORY_LEVEL0_PHASE0_STEP0"));
    EXPECT_EQ(Text(GWID_LABELFIELD_DIALOGTUTORIALSTEPTARGETTEXT), Localized("ID_TUTORIAL_TARGET_LEVEL0_PHASE0_STEP0"));
    EXPECT_EQ(m_windows.pictures[GWID_LABELFIELD_DIALOGTUTORIALSTEPINFOGRAPHIC],
              "graphics/Tutorial/Level01/tutorial_Phase0_Step0_pic.png");
    // The offset passed to Run is kept and can be read back after the call.
    EXPECT_EQ(tutorial.GetViewOffset()[0], 3);
    EXPECT_EQ(tutorial.GetViewOffset()[1], 4);
}

TEST_F(TutorialTest, TutorialPagesReopenShowsTheLastPageAndKeepsPlaying)
{
    CTutorial tutorial(m_mediator, m_windows);
    tutorial.SetMissionIndex(1);
    bool finished = false;
    WalkPhase(tutorial, finished);
    ASSERT_EQ(tutorial.GetState(), CTutorial::StatePlaying);
    // Mission 1, phase 0 has a single page, page 0. After it has been closed the page index is 1,
    // one past the last page.
    ASSERT_EQ(tutorial.GetPage(), 1);

    // Reopening therefore has to show the page before the current index: the text below is that of
    // step 0 although GetPage gives 1.
    tutorial.ReopenStepDialog(true);
    EXPECT_TRUE(m_windows.IsOpen(GWID_DIALOG_TUTORIALSTEP));
    EXPECT_EQ(Text(GWID_LABELFIELD_DIALOGTUTORIALSTEPSTORYTEXT), Localized("ID_TUTORIAL_STORY_LEVEL1_PHASE0_STEP0"));
    EXPECT_EQ(Caption(), Localized(Orders));
    // Closing a reopened page is not a step forward: if it counted as one, the index would become
    // 2 and the playing state could be lost.
    tutorial.NextPage(finished);
    tutorial.ReopenStepDialog(false);
    EXPECT_EQ(tutorial.GetPage(), 1);
    EXPECT_EQ(tutorial.GetState(), CTutorial::StatePlaying);
    EXPECT_FALSE(finished);
}

// The callback is called on each Run, with the flag telling whether map input may act. It is false
// on the two Runs that put a page on screen and true on the third, when the phase is played.
TEST_F(TutorialTest, TutorialPagesMapInputActsOnlyWhilePlaying)
{
    CTutorial tutorial(m_mediator, m_windows);
    std::vector<bool> asked;
    const auto input = [&asked](bool act) { asked.push_back(act); };
    const int offset[2] = {0, 0};
    tutorial.Run(16, offset, input); // page 0 shown
    bool finished = false;
    tutorial.NextPage(finished);
    tutorial.Run(16, offset, input); // page 1 on screen
    tutorial.NextPage(finished);
    tutorial.Run(16, offset, input); // played
    EXPECT_EQ(asked, (std::vector<bool>{false, false, true}));
}

// Button states by progress: 0 is an enabled button and 3 a disabled one. Progress 2 gives {0, 0,
// 3}, so the first two missions are open and the third is locked.
struct SSelection {
    unsigned progress;
    std::vector<int> states;
};

void PrintTo(const SSelection& selection, std::ostream* out)
{
    *out << "progress " << selection.progress;
}

class TutorialSelectionTest : public TutorialTest, public testing::WithParamInterface<SSelection> {};

TEST_P(TutorialSelectionTest, ProgressEnablesTheMissionButtons)
{
    CTutorial tutorial(m_mediator, m_windows);
    tutorial.ShowSelectionMenu(true, GetParam().progress);
    EXPECT_TRUE(m_windows.IsOpen(GWID_MENU_TUTORIALSELECTION));
    const std::vector<int> states{m_windows.GetState(GWID_SIMPLEBUTTON_TUTORIALSELECTIONMENUMISSION01),
                                  m_windows.GetState(GWID_SIMPLEBUTTON_TUTORIALSELECTIONMENUMISSION02),
                                  m_windows.GetState(GWID_SIMPLEBUTTON_TUTORIALSELECTIONMENUMISSION03)};
    EXPECT_EQ(states, GetParam().states);
    // The same call with false closes the menu again; the progress is of no interest then.
    tutorial.ShowSelectionMenu(false, 0);
    EXPECT_FALSE(m_windows.IsOpen(GWID_MENU_TUTORIALSELECTION));
}

INSTANTIATE_TEST_SUITE_P(Progress, TutorialSelectionTest,
                         testing::Values(SSelection{0, {3, 3, 3}}, SSelection{1, {0, 3, 3}}, SSelection{2, {0, 0, 3}},
                                         SSelection{3, {0, 0, 0}}),
                         [](const testing::TestParamInfo<SSelection>& info) {
                             return "Progress" + std::to_string(info.param.progress);
                         });

// The ban on saving belongs to the level, not to the stored menu, so it has to be applied anew on
// each opening, whether the window was kept or discarded when it closed.
TEST_F(TutorialTest, F_CachedState_SaveStaysDisabledInTutorialsWhateverTheCacheKept)
{
    m_mediator.OnLevelStart(true);
    // Opens and closes sixty other windows without discarding them, so the checks below run after
    // many other windows have come and gone.
    for (int i = 0; i < 60; ++i) {
        const std::string name = "GWID_MENU_OTHER" + std::to_string(i);
        m_windows.Open(GwidHash(name.c_str()), name.c_str());
        m_windows.Close(GwidHash(name.c_str()), false);
    }
    // The first round closes the menu and keeps it, the second discards it. SAVE is set to 0
    // before each opening, so the 3 read afterwards must come from ShowInGameMainMenu.
    for (const bool discard : {false, true}) {
        // The menu as its record builds it again: SAVE enabled.
        m_windows.SetState(GWID_SIMPLEBUTTON_INGAMEMAINMENUSAVEGAME, 0);
        m_mediator.ShowInGameMainMenu(true);
        EXPECT_EQ(m_windows.GetState(GWID_SIMPLEBUTTON_INGAMEMAINMENUSAVEGAME), 3) << discard;
        m_windows.Close(GWID_MENU_INGAMEMAINMENU, discard);
    }
    // A level start that is not a tutorial lifts the ban: the same opening now gives an enabled
    // SAVE button.
    m_mediator.OnLevelStart(false);
    m_mediator.ShowInGameMainMenu(true);
    EXPECT_EQ(m_windows.GetState(GWID_SIMPLEBUTTON_INGAMEMAINMENUSAVEGAME), 0);
}

// The first argument is the old progress, the second the finished mission counted from 0. The
// results equal the larger of the old progress and mission + 2, held at 3: (2, 1) gives 3, and (3,
// 2) stays at 3 although 2 + 2 is 4.
TEST(TutorialSelection, F_Progress_AFinishedMissionOpensOnlyTheNextOne)
{
    using Korvath::Game::Tutorial::RaisedTutorialProgress;
    EXPECT_EQ(RaisedTutorialProgress(0, 0), 2);
    EXPECT_EQ(RaisedTutorialProgress(1, 0), 2);
    EXPECT_EQ(RaisedTutorialProgress(2, 0), 2); // a replay of mission 1 opens no mission 3
    EXPECT_EQ(RaisedTutorialProgress(2, 1), 3);
    EXPECT_EQ(RaisedTutorialProgress(3, 2), 3);
    EXPECT_EQ(RaisedTutorialProgress(3, 0), 3);
}

TEST_F(TutorialTest, TutorialSelectionMissionButtonSpacesTheTitleAndSetsTheId)
{
    CTutorial tutorial(m_mediator, m_windows);
    int missionId = 0;
    tutorial.SelectMission(missionId, GWID_SIMPLEBUTTON_TUTORIALSELECTIONMENUMISSION02);
    // The second button gives id 1002: ids start at 1001 for the first mission, and the text keys
    // use the same count from 1.
    EXPECT_EQ(missionId, 1002);
    std::string spaced;
    // The title is stored with a blank after each byte, the last one included, so "AB" becomes "A
    // B " with a trailing blank. The split goes by bytes, not by characters.
    for (const char byte : Localized("ID_TUTORIALMISSION_TITLE2")) {
        spaced += byte;
        spaced += ' ';
    }
    EXPECT_EQ(Text(GWID_LABELFIELD_CAMPAIGNMENUMISSIONTITLE), spaced);
    EXPECT_EQ(Text(GWID_LABELFIELD_CAMPAIGNMENUMISSIONDESCRIPTION), Localized("ID_TUTORIALMISSION_DESCRIPTION2"));
    EXPECT_EQ(Text(GWID_LABELFIELD_CAMPAIGNMENUMISSIONTABLE), Localized("ID_TUTORIALMISSION_TARGETS2"));
}

// The choice has to outlive the menu's widgets: the labels are emptied between the two openings,
// so the texts can come back only if the mediator remembers the mission and writes them again.
TEST_F(TutorialTest, TutorialSelection_F_CachedState_CampaignMenuShowsTheTutorialMissionOnEveryOpening)
{
    CTutorial tutorial(m_mediator, m_windows);
    int missionId = 0;
    tutorial.SelectMission(missionId, GWID_SIMPLEBUTTON_TUTORIALSELECTIONMENUMISSION03);
    // Keeps the title as SelectMission wrote it, blanks included, so the later comparison needs no
    // spacing of its own.
    const std::string title = Text(GWID_LABELFIELD_CAMPAIGNMENUMISSIONTITLE);
    m_mediator.ShowCampaignMenu(false, false, 0);
    for (int i = 0; i < 60; ++i) {
        const std::string name = "GWID_MENU_OTHER" + std::to_string(i);
        m_windows.Open(GwidHash(name.c_str()), name.c_str());
        m_windows.Close(GwidHash(name.c_str()), false);
    }
    // The menu as its record builds it again: empty labels.
    for (const GWID label : {GWID_LABELFIELD_CAMPAIGNMENUMISSIONTITLE, GWID_LABELFIELD_CAMPAIGNMENUMISSIONDESCRIPTION,
                             GWID_LABELFIELD_CAMPAIGNMENUMISSIONTABLE}) {
        m_windows.SetText(label, "");
    }
    // Opening the menu must fill the three labels again without another SelectMission call.
    m_mediator.ShowCampaignMenu(true, false, 1);
    EXPECT_EQ(Text(GWID_LABELFIELD_CAMPAIGNMENUMISSIONTITLE), title);
    EXPECT_EQ(Text(GWID_LABELFIELD_CAMPAIGNMENUMISSIONDESCRIPTION), Localized("ID_TUTORIALMISSION_DESCRIPTION3"));
    EXPECT_EQ(Text(GWID_LABELFIELD_CAMPAIGNMENUMISSIONTABLE), Localized("ID_TUTORIALMISSION_TARGETS3"));
    // The remembered mission counts from 1, which leaves 0 free to mean that no tutorial mission
    // is selected.
    EXPECT_EQ(m_mediator.GetSelectedTutorialMission(), 3);

    // A campaign mission chosen afterwards is what the next opening shows.
    m_mediator.SelectCampaignMission(missionId, GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION01);
    EXPECT_EQ(m_mediator.GetSelectedTutorialMission(), 0);
    EXPECT_NE(Text(GWID_LABELFIELD_CAMPAIGNMENUMISSIONTITLE), title);
}

// Only the three mission buttons may change the id. The back button, a campaign button and the id
// 0 must leave both the preset 1001 and the title label untouched.
TEST_F(TutorialTest, TutorialSelection_F_ForeignButtonLeavesTheMissionAlone)
{
    CTutorial tutorial(m_mediator, m_windows);
    int missionId = 1001;
    for (const GWID button :
         {GWID_SIMPLEBUTTON_TUTORIALSELECTIONMENUBACK, GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION01, static_cast<GWID>(0)}) {
        tutorial.SelectMission(missionId, button);
        EXPECT_EQ(missionId, 1001);
    }
    EXPECT_EQ(Text(GWID_LABELFIELD_CAMPAIGNMENUMISSIONTITLE), "");
}

// The events through a headless game with both players.
class TutorialEventsTest : public TutorialTest {
protected:
    // Runs after the constructor has registered the widgets. The tutorial is not added as a
    // listener here, so its events come through Post and the counts stay under the test's control.
    void SetUp() override
    {
        ASSERT_TRUE(m_game.PrototypesLoaded());
        Support::SHeadlessGameSetup setup;
        setup.missionId = 1001;
        setup.services.ui = &m_mediator;
        ASSERT_TRUE(m_game.StartLevelFile("data/levels/level_Tutorial01.lvl", setup)) << m_game.GetError();
    }
    // Leaves the level while the mediator still exists; it belongs to the base fixture and the
    // game holds a pointer to it.
    void TearDown() override { m_game.LeaveGame(); }

    // Builds the event struct that fits the type and hands it straight to the tutorial, past the
    // event manager. The player goes into a different field for each struct, and the type has to
    // be filled in by hand.
    void Post(int type, CPlayer* player)
    {
        if (type == STurnBeginEvent::TypeId) {
            STurnBeginEvent event;
            event.type = type;
            event.player = player;
            m_tutorial.OnGameEvent(&event);
        } else if (type == SMemberDestroyedEvent::TypeId) {
            SMemberDestroyedEvent event;
            event.type = type;
            event.owner = player;
            m_tutorial.OnGameEvent(&event);
        } else {
            // Any other type ends up here. This event is sent without the player, so the argument
            // has no effect in this branch.
            SContainerEnterEvent event;
            event.type = type;
            m_tutorial.OnGameEvent(&event);
        }
    }

    Support::CHeadlessGame m_game;
    CTutorial m_tutorial{m_mediator, m_windows};
};

// An opponent's turn begin leaves the count at 0, while two of the player's raise it to 2. A count
// that took both sides would give 3.
TEST_F(TutorialEventsTest, OnlyThePlayersTurnBeginsCount)
{
    Post(STurnBeginEvent::TypeId, &m_game.Opponent());
    EXPECT_EQ(m_tutorial.GetOwnTurnCount(), 0);
    Post(STurnBeginEvent::TypeId, &m_game.Human());
    Post(STurnBeginEvent::TypeId, &m_game.Human());
    EXPECT_EQ(m_tutorial.GetOwnTurnCount(), 2);
    EXPECT_FALSE(m_tutorial.IsConditionMet()); // mission 1, phase 0 waits for no event
}

struct SEventCase {
    const char* name;
    int mission;
    int phase;
    int type;
    // Chooses the player given to Post: the owner of the lost member or the one whose turn begins.
    // For container events it changes nothing.
    bool human;
    bool met;
};

void PrintTo(const SEventCase& c, std::ostream* out)
{
    *out << c.name;
}

class TutorialEventsTableTest : public TutorialEventsTest, public testing::WithParamInterface<SEventCase> {};

// Sets a phase, sends one event and asks whether the phase was waiting for it. The flag has to
// stay false when the event belongs to another phase or mission.
TEST_P(TutorialEventsTableTest, PhaseWaitsForItsEvent)
{
    const SEventCase& c = GetParam();
    m_tutorial.SetMissionIndex(c.mission);
    m_tutorial.SetPhase(c.phase);
    // Raises the own turn count to 1 first, so a remembered count of 1 further down shows that the
    // current turn was noted when the loss came in.
    Post(STurnBeginEvent::TypeId, &m_game.Human()); // count 1 before the event
    // In this phase the turn begin just sent already meets the condition, so the case ends here
    // and its own event is not posted.
    if (c.mission == 0 && c.phase == 1) {
        // The turn begin itself is the event; start from a clean flag.
        EXPECT_TRUE(m_tutorial.IsConditionMet());
        return;
    }
    Post(c.type, c.human ? &m_game.Human() : &m_game.Opponent());
    EXPECT_EQ(m_tutorial.IsConditionMet(), c.met);
    // A loss that counts also notes the turn it happened in, because the fight phases end only
    // once a later own turn has begun.
    if (c.type == SMemberDestroyedEvent::TypeId && c.met) {
        EXPECT_EQ(m_tutorial.GetRememberedTurnCount(), 1);
    }
}

// Mission 1 accepts a loss on either side in phases 0 and 3 but not in phase 4. Entering a
// container counts in mission 0, phase 2, and is ignored in the other two phases tried.
INSTANTIATE_TEST_SUITE_P(
    Events, TutorialEventsTableTest,
    testing::Values(SEventCase{"DestroyedOwnMission1Phase0", 1, 0, SMemberDestroyedEvent::TypeId, true, true},
                    SEventCase{"DestroyedEnemyMission1Phase3", 1, 3, SMemberDestroyedEvent::TypeId, false, true},
                    SEventCase{"DestroyedMission1Phase4", 1, 4, SMemberDestroyedEvent::TypeId, false, false},
                    SEventCase{"DestroyedMission0Phase0", 0, 0, SMemberDestroyedEvent::TypeId, false, false},
                    SEventCase{"EnteredMission0Phase2", 0, 2, SContainerEnterEvent::TypeId, true, true},
                    SEventCase{"EnteredMission0Phase3", 0, 3, SContainerEnterEvent::TypeId, true, false},
                    SEventCase{"EnteredMission2Phase2", 2, 2, SContainerEnterEvent::TypeId, true, false},
                    SEventCase{"TurnBeginMission0Phase1", 0, 1, STurnBeginEvent::TypeId, true, true}),
    [](const testing::TestParamInfo<SEventCase>& info) { return std::string(info.param.name); });

// Checks that a replaced tutorial is no longer among the event manager's listeners. The first one
// is started, so it has had its chance to register before the second takes its place.
TEST_F(TutorialEventsTest, F_DanglingListener_DestroyedTutorialIsNotCalledAgain)
{
    Tutorial::CTutorial& tutorial = Tutorial::CreateTutorial(m_mediator);
    ASSERT_TRUE(tutorial.Start(1001)) << tutorial.GetError();
    // A second object replaces the first without leaving it registered.
    Tutorial::CreateTutorial(m_mediator);
    // Destroys the second tutorial as well, after which GetTutorial must give null and not an old
    // pointer.
    Tutorial::DestroyTutorial();
    EXPECT_EQ(Tutorial::GetTutorial(), nullptr);
    CEventManager* events = CEventManager::GetInstance();
    ASSERT_NE(events, nullptr);
    for (IListener* listener : events->GetListeners()) {
        // Uses the first tutorial's address for the comparison only; the object behind the
        // reference no longer exists here.
        EXPECT_NE(listener, static_cast<IListener*>(&tutorial));
    }
    m_game.EndTurn(); // turn begins reach no deleted tutorial (sanitizer build)
    m_game.EndTurn();
}

// The ids on either side of the valid range 1001 to 1003: 1004 lies just past the third mission
// and 1000 just before the first. A refusal returns false and leaves a text in GetError.
TEST_F(TutorialEventsTest, TutorialEventsRefusedMissionGivesAMessage)
{
    EXPECT_FALSE(m_tutorial.Start(1004));
    EXPECT_NE(m_tutorial.GetError(), "");
    EXPECT_FALSE(m_tutorial.Start(1000));
}

} // namespace
