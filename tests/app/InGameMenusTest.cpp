// The in-game menus through the mediator and the recording windows: the save
// menu's questions and failures, the mission-end dialog and its answers, the
// mission menu and the fight log on the demo's first mission.
#include "tests/app/MissionPanelsFixture.h"

#include "app/CGuiMediator.h"
#include "app/GuiWidgetNames.h"
#include "app/MissionEndTexts.h"
#include "game/missions/CMission.h"
#include "game/missions/goals/CMissionGoal.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "engine/rendering/math/CVector3.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGameWorld.h"
#include "tests/support/CTempFolder.h"

#include <cstdlib>
#include <filesystem>

namespace {

using namespace Korvath::Game;
using namespace Korvath::Game::Gui;

// Each test drives the mediator and then reads what the recording windows kept: the call log, item
// counts, widget states, rectangles, tooltip content and label texts. The constructor points
// KV_DOCUMENTS_DIR at a temporary folder before a test body runs, so the save files written and
// deleted here live under it. The two save menu tests run without a mission, while the other
// fixture tests call StartMission first because they need a running level. The table of
// mission-end texts is a plain function of three flags and is tested without the fixture.
class InGameMenusTest : public Support::MissionPanelsFixture {
protected:
    InGameMenusTest()
    {
        // m_documents is a member, so it is already constructed when this body runs. The last
        // argument 1 replaces a value the environment may already hold.
        setenv("KV_DOCUMENTS_DIR", m_documents.Path().c_str(), 1);
        std::filesystem::create_directories(SavesFolder());
    }
    // The body of a destructor runs before the members are destroyed, so the variable is cleared
    // while the folder object still exists.
    ~InGameMenusTest() override { unsetenv("KV_DOCUMENTS_DIR"); }

    // The tests write a save by its path relative to m_documents but check it through this full
    // path, so both spellings must change together.
    std::string SavesFolder() const { return m_documents.Path() + "/Quillstone/Dravmoor DEMO/saves"; }

    // The menus need no skills.
    void StartMission() { EnterMission(false); }

    // The box's header names what is asked.
    void ExpectCaption(const std::string& key)
    {
        EXPECT_EQ(Text(GWID_LABELFIELD_MESSAGEDIALOG_CAPTION_TEXT), Localized(key));
    }

    // GoogleTest builds a new fixture object for each test, so every test gets its own folder
    // object.
    Support::CTempFolder m_documents;
};

TEST_F(InGameMenusTest, QuestionOverwriteNamesTheSelectedSave_F1_AndARefusedSaveKeepsIt)
{
    const std::string old = SavesFolder() + "/M-07-03-2009-09-00-00.sav";
    m_documents.WriteFile("Quillstone/Dravmoor DEMO/saves/M-07-03-2009-09-00-00.sav", "old");
    m_mediator.ShowSaveLoadMenu(true, false);
    // An assert, because the next step clicks row 0 and needs exactly this one file in the list.
    ASSERT_EQ(m_windows.itemCounts[GWID_SCROLLBARCONTAINER_SAVELOADMENU], 1u);
    const float camera[3] = {0.0f, 0.0f, 0.0f};
    static_cast<void>(m_mediator.OnSaveLoadButton(GWID_COMMONBUTTON_SAVELOADMENU, 0, camera));
    // Delete is usable (state 0) only because a row is now selected; the delete test sees 3 once
    // the list is empty.
    EXPECT_EQ(m_windows.GetState(GWID_SIMPLEBUTTON_SAVELOADMENUDELETE), 0);
    static_cast<void>(m_mediator.OnSaveLoadButton(GWID_SIMPLEBUTTON_SAVELOADMENUSAVE, 0, camera));
    // The question shows a readable form of the file name: M-07-03-2009-09-00-00.sav becomes M -
    // 07.03.2009 09:00:00.sav.
    EXPECT_EQ(m_windows.lastDialogText,
              Localized("ID_GUI_MESSAGEQUESTION_OVERWRITEFILE") + ": M - 07.03.2009 09:00:00.sav");
    ExpectCaption("ID_GUI_MESSAGEQUESTION_OVERWRITEFILE_CAPTION");
    // No game runs, so the save is refused: the warning says so and the old file stays.
    EXPECT_EQ(m_mediator.OnQuestionAnswer(GWID_SIMPLEBUTTON_MESSAGEQUESTION_OK), GWID_SIMPLEBUTTON_SAVELOADMENUSAVE);
    // The answer above still returned the save button's id, so the refusal can be seen only in the
    // dialog that follows.
    EXPECT_EQ(m_windows.lastDialogText, Localized("ID_GUI_SAVE_FAILED"));
    ExpectCaption("ID_GUI_MESSAGEWARNING_CAPTION");
    EXPECT_TRUE(std::filesystem::exists(old));
    // Checking the last call proves that no recorded window call comes after the question is
    // dropped.
    EXPECT_EQ(m_windows.calls.back(), "discard GWID_DIALOG_MESSAGE_QUESTION");
    // The warning has nothing to confirm, so its OK returns 0 instead of a button id.
    EXPECT_EQ(m_mediator.OnQuestionAnswer(GWID_SIMPLEBUTTON_MESSAGEWARNING_OK), 0u);
}

TEST_F(InGameMenusTest, QuestionDeleteConfirmedRemovesTheFileAndDisablesLoadAndDelete)
{
    const std::string old = SavesFolder() + "/M-07-03-2009-09-00-00.sav";
    m_documents.WriteFile("Quillstone/Dravmoor DEMO/saves/M-07-03-2009-09-00-00.sav", "old");
    m_mediator.ShowSaveLoadMenu(true, true);
    const float camera[3] = {0.0f, 0.0f, 0.0f};
    static_cast<void>(m_mediator.OnSaveLoadButton(GWID_COMMONBUTTON_SAVELOADMENU, 0, camera));
    // Selecting the row enables loading, which makes the change to 3 after the deletion
    // meaningful.
    EXPECT_EQ(m_windows.GetState(GWID_SIMPLEBUTTON_SAVELOADMENULOAD), 0);
    static_cast<void>(m_mediator.OnSaveLoadButton(GWID_SIMPLEBUTTON_SAVELOADMENUDELETE, 0, camera));
    EXPECT_EQ(m_windows.lastDialogText,
              Localized("ID_GUI_MESSAGEQUESTION_DELETEFILE") + ": M - 07.03.2009 09:00:00.sav");
    ExpectCaption("ID_GUI_MESSAGEQUESTION_DELETEFILE_CAPTION");
    // The returned id names the button that raised the question, which tells a confirmed deletion
    // from a confirmed save.
    EXPECT_EQ(m_mediator.OnQuestionAnswer(GWID_SIMPLEBUTTON_MESSAGEQUESTION_OK), GWID_SIMPLEBUTTON_SAVELOADMENUDELETE);
    EXPECT_FALSE(std::filesystem::exists(old));
    // The list must be refilled after the file is gone; a row left behind would name a missing
    // save.
    EXPECT_EQ(m_windows.itemCounts[GWID_SCROLLBARCONTAINER_SAVELOADMENU], 0u);
    EXPECT_EQ(m_windows.GetState(GWID_SIMPLEBUTTON_SAVELOADMENULOAD), 3);
    EXPECT_EQ(m_windows.GetState(GWID_SIMPLEBUTTON_SAVELOADMENUDELETE), 3);
}

TEST(MissionEnd, EveryRowOfTheTable_F9_LastMissionLostThroughItsGoals)
{
    // Each outcome appears twice, with and without the last-mission flag. That flag changes the
    // dialog and the text but not the caption or the code: a defeat gives 6 in both rows.
    struct SCase {
        bool won;
        bool defeated;
        bool last;
        const char* caption;
        const char* text;
        int code;
    } cases[] = {
        {true, false, false, "ID_GUI_MISSIONWON", "ID_GUI_MISSIONWON_TEXT", 4},
        {true, false, true, "ID_GUI_MISSIONWON", "ID_GUI_LASTMISSIONWON_TEXT", 4},
        {false, true, false, "ID_GUI_MISSIONLOST", "ID_GUI_MISSIONLOST_DEFEATED_TEXT", 6},
        {false, true, true, "ID_GUI_MISSIONLOST", "ID_GUI_LASTMISSIONLOST_DEFEATED_TEXT", 6},
        {false, false, false, "ID_GUI_MISSIONLOST", "ID_GUI_MISSIONLOST_GOALS_TEXT", 5},
        {false, false, true, "ID_GUI_MISSIONLOST", "ID_GUI_LASTMISSIONLOST_GOALS_TEXT", 5},
    };
    for (const SCase& c : cases) {
        // The text key differs in each row, so a failure message identifies its case.
        SCOPED_TRACE(c.text);
        const SMissionEndTexts texts = MissionEndTextsOf(c.won, c.defeated, c.last);
        EXPECT_EQ(texts.dialog, c.last ? GWID_DIALOG_MESSAGE_LASTMISSION : GWID_DIALOG_MESSAGE_QUESTION);
        EXPECT_STREQ(texts.caption, c.caption);
        // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(texts.text, c.text);
        EXPECT_EQ(texts.code, c.code);
    }
}

TEST_F(InGameMenusTest, MissionEndCodesComeBackFromEitherButton)
{
    StartMission();
    for (const GWID button : {GWID_SIMPLEBUTTON_MESSAGEQUESTION_OK, GWID_SIMPLEBUTTON_MESSAGEQUESTION_CANCEL}) {
        // Only the first entry spells out std::tuple; the element type is deduced from it and the
        // other two braces convert to that type.
        for (const auto& [won, defeated, code] : {std::tuple{true, false, 4u}, {false, false, 5u}, {false, true, 6u}}) {
            m_mediator.ShowMissionEndDialog(won, defeated);
            EXPECT_TRUE(m_mediator.IsMissionEndShown());
            EXPECT_EQ(Text(GWID_LABELFIELD_MESSAGEDIALOG_CAPTION_TEXT),
                      Localized(won ? "ID_GUI_MISSIONWON" : "ID_GUI_MISSIONLOST"));
            // Cancel cannot change the outcome: a mission lost through its goals returns 5 for
            // either button. Answering also ends the dialog, so the next round starts with none
            // shown.
            EXPECT_EQ(m_mediator.OnQuestionAnswer(button), code);
            EXPECT_FALSE(m_mediator.IsMissionEndShown());
        }
    }
}

TEST_F(InGameMenusTest, MissionEndShowsNothingInTutorials)
{
    StartMission();
    // Marks the running level as a tutorial, and so must follow StartMission.
    m_mediator.OnLevelStart(true);
    // Starting the mission may record calls of its own, which would spoil the check for an empty
    // log.
    m_windows.calls.clear();
    m_mediator.ShowMissionEndDialog(true, false);
    EXPECT_FALSE(m_mediator.IsMissionEndShown());
    EXPECT_TRUE(m_windows.calls.empty());
}

TEST_F(InGameMenusTest, MissionMenuColoursTheGoalsAndLeavesTheRestEmpty)
{
    StartMission();
    m_mediator.ComputeNewUnitTypes();
    m_mediator.ShowMissionMenu(true);
    // The cast gives null for a missing mission as well as for one of another type, so one assert
    // covers both.
    const auto* mission = dynamic_cast<const CMission*>(CGameWorld::GetInstance()->GetCurrentMission());
    ASSERT_NE(mission, nullptr);
    const std::vector<CMissionGoal*> goals = mission->GetGoals(CGameWorld::GetInstance()->GetCurrentPlayer());
    // The loop checks six labels; a seventh goal would go unnoticed.
    ASSERT_LE(goals.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        // Labels count from 1 and goals from 0, so goals[0] belongs to label 1 and goals[5] to
        // label 6.
        const GWID label = FamilyId("GWID_LABELFIELD_MISSIONMENUGOAL", static_cast<int>(i) + 1, 1);
        if (i < goals.size()) {
            EXPECT_EQ(Text(label), "- " + goals[i]->GetDescription());
            EXPECT_EQ(m_windows.colours[label], goals[i]->IsAchieved() ? 0xFF00FF00u : 0xFFFFFFFFu);
        } else {
            // Labels past the last goal must be empty, not merely left alone, or an older text
            // could remain.
            EXPECT_EQ(Text(label), "") << i;
        }
    }
    EXPECT_EQ(Text(GWID_LABELFIELD_MISSIONMENUTIP), mission->GetTip());
    EXPECT_FALSE(Text(GWID_LABELFIELD_MISSIONMENUNEWUNITS).empty());
}

TEST_F(InGameMenusTest, FightLogOpensAtTheBottomEdgeWithTheBarKept)
{
    StartMission();
    // The log is 300 high and its hide button 40, which gives the offsets checked below. In a
    // window 1080 high the tops would be 1080 - 300 = 780 and 1080 - 340 = 740, so the button sits
    // directly on the log.
    m_windows.rects[GWID_MENU_TOOLTIPSFIGHTLOG] = {100, 200, 700, 500};
    m_windows.rects[GWID_MENU_HIDEFIGHTLOG] = {100, 160, 140, 200};
    m_mediator.ShowFightLog(true);
    int width = 0;
    int height = 0;
    m_windows.GetMainWindowSize(width, height);
    EXPECT_EQ(m_windows.rects[GWID_MENU_TOOLTIPSFIGHTLOG].top, height - 300);
    EXPECT_EQ(m_windows.rects[GWID_MENU_HIDEFIGHTLOG].top, height - 340);
    EXPECT_EQ(m_windows.calls.back(), "content GWID_MENU_TOOLTIPSFIGHTLOG keeps GWID_SCROLLBAR_FIGHTLOG");
    const STooltipContent& content = m_windows.tooltips[GWID_MENU_TOOLTIPSFIGHTLOG];
    // With no fights yet, the log holds one placeholder row instead of being empty.
    ASSERT_EQ(content.rows.size(), 1u);
    EXPECT_EQ(content.rows[0].text, Localized("ID_FIGHTLOG_NO_ENTRIES"));
    EXPECT_FALSE(m_windows.Widget(GWID_SIMPLEBUTTON_SHOWFIGHTLOG).visible);
    // Only the first refresh places the panel.
    m_windows.rects[GWID_MENU_TOOLTIPSFIGHTLOG] = {0, 0, 600, 300};
    // A second placement would move the top back to height - 300, so a top of 0 shows that the
    // refresh left the panel alone.
    m_mediator.RefreshFightLog(0);
    EXPECT_EQ(m_windows.rects[GWID_MENU_TOOLTIPSFIGHTLOG].top, 0);
}

TEST_F(InGameMenusTest, ContainerMenu_F8_AClearedRowClickChangesNoSelection)
{
    StartMission();
    m_mediator.ClearContainerMenuRow(0);
    // The argument packs two 16-bit halves: 514 in the upper one and row 0, just cleared, in the
    // lower one.
    m_mediator.OnContainerRowClicked((514 << 16) | 0);
    // Here the lower half is 65535, far beyond the menu's rows, and must be ignored too.
    m_mediator.OnContainerRowClicked(0xFFFF);
    EXPECT_EQ(m_mediator.GetContainerMenuUnit(), nullptr);
}

TEST_F(InGameMenusTest, BuyMenu_F8_AStaleRowButtonIsIgnored)
{
    StartMission();
    m_mediator.BuildBuyList(nullptr);
    m_mediator.OnBuyUnit((514 << 16) | 7);
    for (const SBuyRow& row : m_mediator.GetBuyList().GetRows()) {
        EXPECT_EQ(row.count, 0);
        // The row's name is looked up again and the result is used without a check, so each listed
        // name must belong to a unit prototype.
        EXPECT_TRUE(
            CBuyList::IsAmericanTexture(Korvath::Prototypes::CPrototypeDatabase::GetInstance()
                                            ->GetPrototypeAs<Korvath::Prototypes::CPrototypeUnit>(row.name.c_str())
                                            ->GetTexture()));
    }
    EXPECT_EQ(m_mediator.GetBuyList().GetSpent(), 0);
}

TEST_F(InGameMenusTest, ContainerMenuTogglesFitsItsStacksAndFollowsTheView)
{
    StartMission();
    CGameWorld& world = *CGameWorld::GetInstance();
    std::vector<CUnitCommander*> stacks;
    world.GetUnits(world.GetCurrentPlayer(), stacks);
    CUnitCommander* carrier = nullptr;
    for (CUnitCommander* stack : stacks) {
        // The emptiness test must come first, since front() on an empty vector is undefined.
        if (!stack->GetMembers().empty() && stack->GetMembers().front()->GetContainer()) {
            carrier = stack;
            break;
        }
    }
    ASSERT_NE(carrier, nullptr);
    CContainer* container = carrier->GetMembers().front()->GetContainer();
    // The strip's height of 76 is what the expected tops below subtract.
    m_windows.rects[GWID_SCROLLBARCONTAINER_CONTAINERMENU] = {0, 0, 400, 76};
    const CVector3 position = carrier->GetPosition();
    m_mediator.SetViewOffset(20, 10);
    m_mediator.ShowContainerMenu(container);
    ASSERT_TRUE(m_windows.IsOpen(GWID_MENU_CONTAINERMENU));
    // One cell per stack: three stacks with a rowHeight of 50 would give a width of 150.
    const int width = static_cast<int>(container->GetStacks().size()) * m_windows.rowHeight;
    // A reference, so the checks after PlaceContainerMenu read the moved rectangle and not an old
    // copy.
    const auto& menu = m_windows.rects[GWID_MENU_CONTAINERMENU];
    EXPECT_EQ(menu.right - menu.left, width);
    EXPECT_EQ(m_windows.rects[GWID_SCROLLBARCONTAINER_CONTAINERMENU].right, width);
    // Opening places the strip above its carrier, without waiting for a scroll.
    EXPECT_EQ(menu.left, static_cast<int>(position.x - 20.0f));
    // The strip's bottom edge meets the carrier's position in the view. For a carrier at (500,
    // 300) the left is 500 - 20 = 480 and the top 300 - 10 - 76 = 214.
    EXPECT_EQ(menu.top, static_cast<int>(position.y - 10.0f - 76.0f));
    m_mediator.SetViewOffset(100, 50);
    m_mediator.PlaceContainerMenu();
    EXPECT_EQ(menu.left, static_cast<int>(position.x - 100.0f));
    EXPECT_EQ(menu.top, static_cast<int>(position.y - 50.0f - 76.0f));
    // Asking again for the container already shown closes its menu.
    m_mediator.ShowContainerMenu(container);
    EXPECT_FALSE(m_windows.IsOpen(GWID_MENU_CONTAINERMENU));
}

} // namespace
