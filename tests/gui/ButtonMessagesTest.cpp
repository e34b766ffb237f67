// The four button classes driven by window messages through the hook: what
// reaches the application's main window, and the states they end in.
#include "gui/core/SGUIState.h"
#include "gui/widgets/buttons/CGUICheckButton.h"
#include "gui/widgets/buttons/CGUICommonButton.h"
#include "gui/widgets/buttons/CGUISimpleButton.h"
#include "gui/widgets/windows/CGUIBasicMenuWindow.h"
#include "tests/gui/CWidgetWorld.h"

namespace {

using GuiTest::SRecord;
using WidgetTest::Record;

// Each test sends mouse input at fixed points and then reads the recorded messages and the
// button's state.
class ButtonMessages : public WidgetTest::CWidgetWorld {
protected:
    // The definition files have to exist before Open builds the menu from them. Forget comes last,
    // so that the tests count the messages they cause and not those from opening the menu.
    void SetUp() override
    {
        CWidgetWorld::SetUp();
        WriteRecords("NewMenues.txt", {Record(SRecord{"GWID_MENU_BUTTONS",
                                                      100,
                                                      100,
                                                      600,
                                                      300,
                                                      {"GWID_SIMPLEBUTTON_A", "GWID_SIMPLEBUTTON_B",
                                                       "GWID_COMMONBUTTON_C", "GWID_CHECKBUTTON_D"}},
                                              {"0", "1"})});
        WriteRecords("SimpleButtons.txt", {Record({"GWID_SIMPLEBUTTON_A", 10, 10, 100, 40}),
                                           Record({"GWID_SIMPLEBUTTON_B", 150, 10, 100, 40})});
        WriteRecords("NewCommonButtons.txt", {Record({"GWID_COMMONBUTTON_C", 10, 100, 100, 40})});
        WriteRecords("CheckButtons.txt", {Record({"GWID_CHECKBUTTON_D", 150, 100, 30, 30})});
        Open("GWID_MENU_BUTTONS");
        Forget();
    }

    // Points are the menu's corner at 100,100 plus the button's offset plus half its size. For A
    // that is 100+10+50 = 160 and 100+10+20 = 130; for D it is 100+150+15 = 265 and 100+100+15 =
    // 215. Changing a record above means changing its point here.
    static constexpr int ax = 160, ay = 130; // inside A
    static constexpr int bx = 300, by = 130; // inside B
    static constexpr int cx = 160, cy = 220; // inside C
    static constexpr int dx = 265, dy = 215; // inside D
};

TEST_F(ButtonMessages, SimpleClickSoundsThenCommandsAndEndsNormal)
{
    Click(ax, ay);
    const GWID a = GwidHash("GWID_SIMPLEBUTTON_A");
    const auto sounds = Received(2334);
    const auto commands = Received(GuiCommand);
    ASSERT_EQ(sounds.size(), 1u);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(sounds[0].word, a);
    EXPECT_EQ(commands[0].word, a);
    const auto codes = Codes();
    const auto sound = std::find(codes.begin(), codes.end(), 2334u);
    // Compares positions in the one list of message codes. The size checks above have already
    // shown that both codes were received, so neither search should run to the end.
    EXPECT_LT(sound - codes.begin(), std::find(codes.begin(), codes.end(), Os::UINT(GuiCommand)) - codes.begin());
    // The simple button falls back to state 0 after its click, while the common button further
    // down stays at 2.
    EXPECT_EQ(Find<CGUISimpleButton>("GWID_SIMPLEBUTTON_A")->GetState(), 0);
}

// The button under the release makes the sound, so the single 2334 message names B and not A,
// where the press began. Neither button sends a command, because no press and release met on the
// same one.
TEST_F(ButtonMessages, PressOnOneReleaseOnAnotherSendsNoCommand)
{
    MoveTo(ax, ay);
    LeftDown(ax, ay);
    MoveTo(bx, by);
    LeftUp(bx, by);
    EXPECT_TRUE(Received(GuiCommand).empty());
    const auto sounds = Received(2334);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].word, GwidHash("GWID_SIMPLEBUTTON_B"));
}

TEST_F(ButtonMessages, DisabledButtonNeitherSoundsNorCommands)
{
    // Disabled before the click, so the whole press and release falls on a disabled button.
    EnableGuiWindow(GwidHash("GWID_SIMPLEBUTTON_A"), false);
    Click(ax, ay);
    EXPECT_TRUE(Received(2334).empty());
    EXPECT_TRUE(Received(GuiCommand).empty());
}

TEST_F(ButtonMessages, HoverReportsTheWindowAndCommonClickEndsHovered)
{
    MoveTo(ax, ay);
    const auto hovers = Received(GuiHover);
    ASSERT_FALSE(hovers.empty());
    EXPECT_EQ(hovers[0].word, GwidHash("GWID_SIMPLEBUTTON_A"));
    // The hover message carries the button's id in its word and the address of its window object
    // in its value.
    EXPECT_EQ(hovers[0].value, reinterpret_cast<Os::LPARAM>(FindGuiWindow(GwidHash("GWID_SIMPLEBUTTON_A"))));
    EXPECT_EQ(Find<CGUISimpleButton>("GWID_SIMPLEBUTTON_A")->GetState(), 2);

    Click(cx, cy);
    EXPECT_EQ(Find<CGUICommonButton>("GWID_COMMONBUTTON_C")->GetState(), 2);
    EXPECT_EQ(Received(2334).back().word, GwidHash("GWID_COMMONBUTTON_C"));
    // Covers the hover over A and the click on C: a common button's click sounds, but sends no
    // GuiCommand to the main window.
    EXPECT_TRUE(Received(GuiCommand).empty());
}

TEST_F(ButtonMessages, CheckClickTogglesTheBoundBoolAndReports)
{
    auto* check = Find<CGUICheckButton>("GWID_CHECKBUTTON_D");
    bool bound = false;
    // The button writes through this pointer, so the clicks below change the local variable
    // itself.
    check->SetBinding(&bound, 0);
    Click(dx, dy);
    EXPECT_TRUE(bound);
    EXPECT_EQ(check->GetState(), 1);
    // One click may report more than once, so the last report is the one checked; its value
    // follows the bound bool, 1 and then 0.
    const auto reports = Received(GuiCheckReport);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().word, GwidHash("GWID_CHECKBUTTON_D"));
    EXPECT_EQ(reports.back().value, 1);
    Click(dx, dy);
    EXPECT_FALSE(bound);
    EXPECT_EQ(Received(GuiCheckReport).back().value, 0);
}

} // namespace
