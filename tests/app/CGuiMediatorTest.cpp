// The menus outside a game through a recording stand-in of the toolkit:
// campaign buttons and selection, the options dialog, loading tips, the
// questions and the order in which the in-game menus close.
#include "app/CGuiMediator.h"
#include "app/CSettings.h"
#include "app/GuiWidgetNames.h"
#include "engine/os/Random.h"
#include "tests/app/CRecordingWindows.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

namespace {

using namespace Korvath::Game::Gui;

// Pads to two digits, so 3 gives a name ending in 03 and 10 one ending in 10. The hash of this
// name has to equal the button's GWID constant.
std::string MissionButton(int number)
{
    return std::string("GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION") + (number < 10 ? "0" : "") + std::to_string(number);
}

// Runs the mediator against recorded windows, so a test reads the result from the widgets' state
// and text or from the list of calls. The mission id lives here and is handed to the mediator by
// reference, as its owner would do.
class CGuiMediatorTest : public testing::Test {
protected:
    CGuiMediatorTest()
    {
        // Closes the loop that the application closes outside the tests: a button pressed by the
        // mediator itself comes back as a mission selection. Without it ShowCampaignMenu could not
        // change m_missionId.
        m_windows.onCommand = [](GWID button, void* context) {
            auto* test = static_cast<CGuiMediatorTest*>(context);
            test->m_mediator.SelectCampaignMission(test->m_missionId, button);
        };
        m_windows.commandContext = this;
        for (const char* name :
             {"GWID_SIMPLEBUTTON_CAMPAIGNMENUSTART", "GWID_LABELFIELD_CAMPAIGNMENUMISSIONTITLE",
              "GWID_LABELFIELD_CAMPAIGNMENUMISSIONDESCRIPTION", "GWID_LABELFIELD_CAMPAIGNMENUMISSIONTABLE",
              "GWID_LABELFIELD_LOADINGMENU", "GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONLEFT",
              "GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONRIGHT", "GWID_LABELFIELD_OPTIONSMENU_RESOLUTION",
              "GWID_SCROLLBAR_VOLUME_MUSIC", "GWID_SCROLLBAR_VOLUME_EFFECTS", "GWID_SCROLLBAR_VOLUME_SPEECH",
              "GWID_CHECKBUTTON_OPTIONSMENUTRACKENEMY", "GWID_CHECKBUTTON_OPTIONSMENUSHOWMISSIONTARGETS"}) {
            m_windows.AddWidget(name);
        }
    }

    // Kept apart from the constructor because the number of mission buttons present decides how
    // many missions the menu has, and tests vary it.
    void AddMissionButtons(int count)
    {
        for (int number = 1; number <= count; ++number) {
            m_windows.AddWidget(MissionButton(number));
        }
    }

    int StateOf(GWID id) { return m_windows.Widget(id).state; }
    const std::string& TextOf(GWID id) { return m_windows.Widget(id).text; }

    // Must be declared before the mediator, whose initialiser takes it.
    Support::CRecordingWindows m_windows;
    CGuiMediator m_mediator{nullptr, m_windows, nullptr};
    int m_missionId = -1;
};

TEST_F(CGuiMediatorTest, ProgressEnablesItsMissionsAndSelectsTheLast)
{
    AddMissionButtons(5);
    m_mediator.ShowCampaignMenu(true, false, 3);
    for (int number = 1; number <= 5; ++number) {
        SCOPED_TRACE(number);
        // State 0 is an enabled button and 3 a disabled one: with progress 3, buttons 1 to 3 get
        // 0, and 4 and 5 get 3.
        EXPECT_EQ(StateOf(GwidHash(MissionButton(number).c_str())), number <= 3 ? 0 : 3);
    }
    // Set through the command callback, which shows that the menu pressed the last enabled button.
    EXPECT_EQ(m_missionId, 3);
    EXPECT_EQ(m_mediator.GetSelectedCampaignMission(), GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION03);
    // The title is spread out with a space after each character, the last one included. No texts
    // are loaded here, so the keys themselves appear.
    EXPECT_EQ(TextOf(GWID_LABELFIELD_CAMPAIGNMENUMISSIONTITLE), "I D _ M I S S I O N _ T I T L E 3 ");
    EXPECT_EQ(TextOf(GWID_LABELFIELD_CAMPAIGNMENUMISSIONDESCRIPTION), "ID_MISSION_DESCRIPTION3");
    EXPECT_EQ(TextOf(GWID_LABELFIELD_CAMPAIGNMENUMISSIONTABLE), "ID_MISSION_TARGETS3");
    EXPECT_EQ(StateOf(GWID_SIMPLEBUTTON_CAMPAIGNMENUSTART), 0);
}

TEST_F(CGuiMediatorTest, AllMissionsEnablesEveryButton)
{
    AddMissionButtons(3);
    // The second flag opens all the buttons but does not move the selection, which still follows
    // the progress of 1.
    m_mediator.ShowCampaignMenu(true, true, 1);
    EXPECT_EQ(StateOf(GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION03), 0);
    EXPECT_EQ(m_missionId, 1);
}

TEST_F(CGuiMediatorTest, PressingTheSelectedMissionAgainChangesNothing)
{
    AddMissionButtons(3);
    m_mediator.ShowCampaignMenu(true, false, 2);
    // A marker: any new selection would write the title again and wipe it out.
    m_windows.Widget(GWID_LABELFIELD_CAMPAIGNMENUMISSIONTITLE).text = "unchanged";
    m_mediator.SelectCampaignMission(m_missionId, GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION02);
    EXPECT_EQ(TextOf(GWID_LABELFIELD_CAMPAIGNMENUMISSIONTITLE), "unchanged");
    // After a tutorial mission (id above 1000) the same button selects again.
    m_missionId = 1002;
    // The button is still the selected one, but 1002 is not its mission, so the press counts and
    // sets the id to 2.
    m_mediator.SelectCampaignMission(m_missionId, GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION02);
    EXPECT_EQ(m_missionId, 2);
}

TEST_F(CGuiMediatorTest, F15_StartNeedsASelectedMission)
{
    // Progress beyond the menu's missions selects the last one.
    AddMissionButtons(3);
    m_mediator.ShowCampaignMenu(true, false, 7);
    EXPECT_EQ(m_missionId, 3);
    EXPECT_EQ(StateOf(GWID_SIMPLEBUTTON_CAMPAIGNMENUSTART), 0);

    // A menu without missions leaves START disabled.
    Support::CRecordingWindows empty;
    // Only START exists here and no command callback is set, so nothing can be selected.
    empty.AddWidget("GWID_SIMPLEBUTTON_CAMPAIGNMENUSTART");
    CGuiMediator mediator(nullptr, empty, nullptr);
    mediator.ShowCampaignMenu(true, false, 1);
    EXPECT_EQ(empty.Widget(GWID_SIMPLEBUTTON_CAMPAIGNMENUSTART).state, 3);
}

TEST_F(CGuiMediatorTest, ResolutionArrowsClampAndDisableAtBothEnds)
{
    const std::vector<Os::SDisplayMode> modes{{1280, 1024, 32}, {1600, 900, 32}, {1920, 1080, 32}};
    CSettings settings;
    settings.width = 1600;
    settings.height = 900;
    struct SStep {
        GWID button;
        const char* label;
        int left;
        int right;
    };
    // Each row continues from the index the row before left. Button 0 only fills the dialog,
    // finding 1600 x 900 at index 1. Right moves to 2 and disables the right arrow; a second press
    // stays there. Three presses to the left then give 1, 0 and again 0, with the left arrow
    // disabled at the end.
    const SStep steps[] = {
        {0, "1600 x 900", 0, 0},
        {GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONRIGHT, "1920 x 1080", 0, 3},
        {GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONRIGHT, "1920 x 1080", 0, 3},
        {GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONLEFT, "1600 x 900", 0, 0},
        {GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONLEFT, "1280 x 1024", 3, 0},
        {GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONLEFT, "1280 x 1024", 3, 0},
    };
    for (const SStep& step : steps) {
        m_mediator.UpdateOptionsDialog(modes, settings, step.button);
        SCOPED_TRACE(step.label);
        EXPECT_EQ(TextOf(GWID_LABELFIELD_OPTIONSMENU_RESOLUTION), step.label);
        EXPECT_EQ(StateOf(GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONLEFT), step.left);
        EXPECT_EQ(StateOf(GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONRIGHT), step.right);
    }
    // A size that is no mode keeps the index where it was.
    settings.width = 1024;
    // 1024 x 900 matches no mode, so the index stays at 0 from the last row above.
    m_mediator.UpdateOptionsDialog(modes, settings, 0);
    EXPECT_EQ(TextOf(GWID_LABELFIELD_OPTIONSMENU_RESOLUTION), "1280 x 1024");
    // Without modes the arrows are off and the window's size shows.
    m_mediator.UpdateOptionsDialog({}, settings, 0);
    // The settings hold 1024 x 900 at this point, so the label cannot have come from them.
    EXPECT_EQ(TextOf(GWID_LABELFIELD_OPTIONSMENU_RESOLUTION), "1600 x 900");
    EXPECT_EQ(StateOf(GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONLEFT), 3);
    EXPECT_EQ(StateOf(GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONRIGHT), 3);
}

TEST_F(CGuiMediatorTest, OptionsFillFromAndWriteIntoTheSettings)
{
    Support::CTempFolder folder;
    const std::vector<Os::SDisplayMode> modes{{1280, 1024, 32}, {1920, 1080, 32}};
    CSettings settings(folder / "settings.dvm");
    settings.MakeDefaults();
    settings.width = 1920;
    settings.height = 1080;
    settings.showMissionTargets = false;
    // Button 0 copies the settings into the widgets. It has to come before the edits below, which
    // it would overwrite.
    m_mediator.UpdateOptionsDialog(modes, settings, 0);
    EXPECT_FLOAT_EQ(m_windows.Widget(GWID_SCROLLBAR_VOLUME_MUSIC).value, 0.42f);
    EXPECT_EQ(StateOf(GWID_CHECKBUTTON_OPTIONSMENUTRACKENEMY), 1);
    EXPECT_EQ(StateOf(GWID_CHECKBUTTON_OPTIONSMENUSHOWMISSIONTARGETS), 0);

    // Moves the index from 1 to 0, that is to 1280 x 1024; the test looks for the new width only
    // after OK.
    m_mediator.UpdateOptionsDialog(modes, settings, GWID_SIMPLEBUTTON_OPTIONSMENURESOLUTIONLEFT);
    m_windows.Widget(GWID_SCROLLBAR_VOLUME_SPEECH).value = 0.25f;
    m_windows.Widget(GWID_CHECKBUTTON_OPTIONSMENUTRACKENEMY).state = 0;
    // OK reads the widgets back into the settings and saves them.
    m_mediator.UpdateOptionsDialog(modes, settings, GWID_SIMPLEBUTTON_OPTIONSMENUOK);
    EXPECT_EQ(settings.width, 1280);
    EXPECT_FLOAT_EQ(settings.speechVolume, 0.25f);
    EXPECT_FALSE(settings.trackEnemy);
    // A second object reads the file, and comparing the encoded forms covers every encoded value,
    // not just the three checked above.
    CSettings stored(folder / "settings.dvm");
    ASSERT_EQ(stored.Load(), CSettings::ELoadResult::Loaded);
    EXPECT_EQ(stored.Encode(), settings.Encode());
}

TEST_F(CGuiMediatorTest, LoadingTipsAreOneToThirty)
{
    // Many seeds make it likely that both ends of the range are drawn, where an error by one would
    // show as 0 or 31.
    for (unsigned seed = 0; seed < 500; ++seed) {
        Os::SRand(seed);
        m_mediator.ShowLoadingMenu(true);
        const std::string& text = TextOf(GWID_LABELFIELD_LOADINGMENU);
        const std::string stem = "ID_GUI_LOADINGTIPP";
        ASSERT_EQ(text.compare(0, stem.size(), stem), 0) << text;
        // Stays 0 when no digits follow the stem, which then fails the lower bound.
        int tip = 0;
        std::from_chars(text.data() + stem.size(), text.data() + text.size(), tip);
        ASSERT_GE(tip, 1) << seed;
        ASSERT_LE(tip, 30) << seed;
    }
}

TEST_F(CGuiMediatorTest, QuestionsReturnTheAskingButtonOnlyWhenConfirmed)
{
    struct SCase {
        const char* name;
        GWID asking;
        GWID answer;
        GWID result;
        bool closesOptions;
    };
    // Confirming returns the button that asked, so its command can go on; declining returns 0. The
    // options dialog closes on either answer, but only when its OK button asked.
    const SCase cases[] = {
        {"quit confirmed", GWID_SIMPLEBUTTON_MAINMENUEQUIT, GWID_SIMPLEBUTTON_MESSAGEQUESTION_OK,
         GWID_SIMPLEBUTTON_MAINMENUEQUIT, false},
        {"quit cancelled", GWID_SIMPLEBUTTON_MAINMENUEQUIT, GWID_SIMPLEBUTTON_MESSAGEQUESTION_CANCEL, 0, false},
        {"resolution confirmed", GWID_SIMPLEBUTTON_OPTIONSMENUOK, GWID_SIMPLEBUTTON_MESSAGEQUESTION_OK,
         GWID_SIMPLEBUTTON_OPTIONSMENUOK, true},
        {"resolution declined", GWID_SIMPLEBUTTON_OPTIONSMENUOK, GWID_SIMPLEBUTTON_MESSAGEQUESTION_CANCEL, 0, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder keeps adding to one list, so each case starts with an empty one.
        m_windows.calls.clear();
        m_mediator.AskQuestion(GWID_DIALOG_MESSAGE_QUESTION, c.asking);
        EXPECT_EQ(m_mediator.OnQuestionAnswer(c.answer), c.result);
        std::vector<std::string> expected{"open GWID_DIALOG_MESSAGE_QUESTION"};
        if (c.closesOptions) {
            expected.push_back("close GWID_DIALOG_OPTIONS");
        }
        expected.push_back("discard GWID_DIALOG_MESSAGE_QUESTION");
        EXPECT_EQ(m_windows.calls, expected);
    }
    // The same dialog serves both questions; the asking button decides which text it shows.
    m_mediator.AskQuestion(GWID_DIALOG_MESSAGE_QUESTION, GWID_SIMPLEBUTTON_OPTIONSMENUOK);
    EXPECT_EQ(m_windows.lastDialogText, "ID_GUI_MESSAGEQUESTION_CHANGERESOLUTION");
}

TEST_F(CGuiMediatorTest, InGameMenusCloseInOrderWithTheirDiscardFlags)
{
    m_windows.Open(GWID_MENU_BUYMENU, "GWID_MENU_BUYMENU");
    // Drops the entry for opening the buy menu, leaving only what HideInGameMenus does.
    m_windows.calls.clear();
    m_mediator.HideInGameMenus();
    // Only the buy menu was opened, yet ten calls are expected: the mediator does not check first
    // whether a window is open. The list compares order as well as the choice between close and
    // discard for each window.
    const std::vector<std::string> expected{
        "close GWID_MENU_MISSIONMENU",
        "close GWID_MENU_INGAMEMAINMENU",
        "discard GWID_MENU_TOOLTIPSUNITINFOSHORTENED",
        "discard GWID_MENU_HIDEUNITINFOSHORTENED",
        "discard GWID_MENU_TOOLTIPSFIGHTLOG",
        "discard GWID_MENU_HIDEFIGHTLOG",
        "close GWID_MENU_SWITCHUNITS",
        "close GWID_MENU_HIDESWITCHUNITS",
        "discard GWID_MENU_BUYMENU",
        "discard GWID_MENU_SABOTEUR",
    };
    EXPECT_EQ(m_windows.calls, expected);
}

TEST_F(CGuiMediatorTest, MainMenuClosesTheRoundCounterFirst)
{
    m_mediator.ShowMainMenu(true);
    m_mediator.ShowMainMenu(false);
    // Showing closes the round counter before the menu opens; hiding closes the menu alone.
    const std::vector<std::string> expected{"close GWID_MENU_ROUNDCOUNTER", "open GWID_MENU_MAINMENU",
                                            "close GWID_MENU_MAINMENU"};
    EXPECT_EQ(m_windows.calls, expected);
}

} // namespace
