// Routing of the toolkit's messages: capture, modal dialog, focus, tooltip,
// then the stack from the front; hover and leave; the tooltip countdown;
// what the translation takes and what it leaves to the game.
#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/GuiDispatch.h"
#include "gui/core/GuiToolkit.h"
#include "gui/core/GuiTooltip.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/core/SGUIState.h"
#include "tests/gui/GuiTestWindows.h"
#include "tests/gui/GuiTestWorld.h"

#include <gtest/gtest.h>

#include <ostream>

namespace GuiTest {
namespace {

const GWID ButtonId = GwidHash("GWID_SIMPLEBUTTON_HOVER");
const GWID TooltipId = GwidHash("GWID_MENU_TOOLTIP_TIP");

class Dispatch : public CGuiWorld {
protected:
    void SetUp() override
    {
        CGuiWorld::SetUp();
        // BACK and FRONT overlap at x 150-200; the focus window stands apart.
        Write("NewMenues.txt", {{"GWID_MENU_BACK", 0, 0, 200, 200, {}, true},
                                {"GWID_MENU_FRONT", 150, 0, 200, 200, {}, true},
                                {"GWID_MENU_FOCUS", 500, 0, 100, 100, {}, true},
                                {"GWID_MENU_PANEL", 0, 300, 300, 100, {"GWID_SIMPLEBUTTON_HOVER"}},
                                {"GWID_MENU_TOOLTIP_TIP", 700, 0, 100, 100, {}, true}});
        // The panel starts at (0, 300), so this button covers x 10-110 and y 310-350 on the
        // screen. The tests use (20, 320) as a point on it and (250, 320) as one beside it but
        // still on the panel.
        Write("SimpleButtons.txt", {{"GWID_SIMPLEBUTTON_HOVER", 10, 10, 100, 40}});
        Write("Dialogs.txt", {{"GWID_DIALOG_MODAL", 900, 500, 100, 100, {}, true}});
        // The creators are replaced before any window opens, so that the records above produce
        // test windows. The probes write each message that reaches them to ProbeLog.
        CGUIWindowCreators& creators = GetGuiWindowCreators();
        creators.Register("MENU", Make<CProbeWindow>);
        creators.Register("DIALOG", Make<CProbeWindow>);
        creators.Register("MENU_TOOLTIP", Make<CTestTooltip>);
        creators.Register("SimpleButton", Make<CHoverButton>);
        ProbeLog().clear();
    }

    static CGUIBasicWindow* Open(const char* name)
    {
        (void)OpenGuiWindow(GwidHash(name), name);
        return FindGuiWindow(GwidHash(name));
    }

    // Delay and countdown start out equal. The countdown is the part that runs down, and closing
    // the tooltip sets it back to the delay.
    static STooltipContent Delay(float milliseconds)
    {
        STooltipContent content;
        content.delay = milliseconds;
        content.countdown = milliseconds;
        return content;
    }
};

// One routing case: which special windows are set up, where the mouse moves, and who should get
// the message first. The four flags are independent, but each row of the table sets at most one.
struct SRoute {
    const char* name;
    bool capture;
    bool modal;
    bool focus;
    bool tooltip;
    int x;
    int y;
    const char* receiver; // "" when nobody gets it
    bool taken;
};

// The case's name in test listings, not its bytes.
void PrintTo(const SRoute& test, std::ostream* out)
{
    *out << test.name;
}

// The windows: BACK (0-200), FRONT (150-350, in front), FOCUS (500-600),
// TOOLTIP (700-800), MODAL (900-1000, y 500-600), all from y 0 but MODAL.
const SRoute Routes[] = {
    {"CaptureTakesEverything", true, false, false, false, 50, 50, "GWID_MENU_FOCUS handle", true},
    {"F1_ModalAtTheFrontTakesAClickOutsideItself", false, true, false, false, 50, 50, "GWID_DIALOG_MODAL dispatch",
     true},
    {"FocusWhenHit", false, false, true, false, 550, 50, "GWID_MENU_FOCUS dispatch", true},
    {"FocusNotHitGivesWayToTheStack", false, false, true, false, 50, 50, "GWID_MENU_BACK dispatch", true},
    {"TooltipWhenHit", false, false, false, true, 750, 50, "", true},
    {"FrontWindowFirstWhereTwoOverlap", false, false, false, false, 175, 50, "GWID_MENU_FRONT dispatch", true},
    {"NothingHit", false, false, false, false, 450, 250, "", false},
};

class DispatchRoutes : public Dispatch, public ::testing::WithParamInterface<SRoute> {};

TEST_P(DispatchRoutes, ReachTheRightWindow)
{
    const SRoute& row = GetParam();
    Open("GWID_MENU_BACK");
    Open("GWID_MENU_FOCUS");
    CGUIBasicWindow* focus = FindGuiWindow(GwidHash("GWID_MENU_FOCUS"));
    // FRONT is opened last of the three so that it lies before BACK in the strip where they
    // overlap, x 150-200.
    Open("GWID_MENU_FRONT");
    SGUIState& state = GetGuiState();
    if (row.modal) {
        Open("GWID_DIALOG_MODAL");
    }
    if (row.tooltip) {
        OpenGuiTooltip(TooltipId, "GWID_MENU_TOOLTIP_TIP", Delay(0.0f));
        // The countdown runs only in UpdateGui, which this test does not call, so the tooltip has
        // to be made visible by hand to be hit.
        state.tooltipWindow->SetVisible(true);
    }
    if (row.capture) {
        // The capture window is FOCUS at x 500-600 while the row's mouse is at (50, 50), so only
        // the capture can bring the message there. It arrives as "handle", not as the "dispatch"
        // of the other routes.
        state.captureWindow = focus;
    }
    if (row.focus) {
        state.focusWindow = focus;
    }
    // Whatever the setup logged must go, because the check below looks at the first entry.
    ProbeLog().clear();
    Move(row.x, row.y);
    // One message can leave several entries; the first names the window the routing chose.
    const std::string first = ProbeLog().empty() ? "" : ProbeLog().front();
    EXPECT_EQ(first, row.receiver);
    EXPECT_EQ(state.taken, row.taken);
    if (row.modal) {
        // A modal dialog that receives a mouse message also becomes the capture window.
        EXPECT_EQ(state.captureWindow, FindGuiWindow(GwidHash("GWID_DIALOG_MODAL")));
    }
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Setups, DispatchRoutes, ::testing::ValuesIn(Routes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dispatch, LeavingAHoveredButtonResetsItAndClosesTheTooltip)
{
    Open("GWID_MENU_PANEL");
    CGUIBasicWindow* button = FindGuiWindow(ButtonId);
    Move(20, 320);
    EXPECT_EQ(button->GetState(), 2);
    EXPECT_EQ(GetGuiState().focusWindow, button);
    OpenGuiTooltip(TooltipId, "GWID_MENU_TOOLTIP_TIP", Delay(100.0f));
    ASSERT_TRUE(IsGuiTooltipOpen());
    // This one move off the button has three effects: the state goes from 2 back to 0, the tooltip
    // closes, and the focus is dropped.
    Move(250, 320);
    EXPECT_EQ(button->GetState(), 0);
    EXPECT_FALSE(IsGuiTooltipOpen());
    EXPECT_EQ(GetGuiState().focusWindow, nullptr);
}

TEST_F(Dispatch, AHeldButtonStaysTheFocusWhenLeft)
{
    Open("GWID_MENU_PANEL");
    CGUIBasicWindow* button = FindGuiWindow(ButtonId);
    Press(20, 320);
    ASSERT_EQ(button->GetHeld(), 1);
    // Leaving resets the look of a held button as well, but the held flag keeps it as the focus
    // window, unlike a button that was only hovered.
    Move(250, 320);
    EXPECT_EQ(button->GetState(), 0);
    EXPECT_EQ(GetGuiState().focusWindow, button);
}

// At 16 milliseconds a frame, 125 frames use up exactly 2000 and bring the countdown to 0. The
// tooltip shows on the update after that, the 126th.
TEST_F(Dispatch, TheTooltipShowsInFrame126ForA2000MillisecondDelay)
{
    OpenGuiTooltip(TooltipId, "GWID_MENU_TOOLTIP_TIP", Delay(2000.0f));
    CGUIBasicWindow* tooltip = GetGuiState().tooltipWindow;
    ASSERT_NE(tooltip, nullptr);
    EXPECT_FALSE(tooltip->IsVisible());
    SetGuiFrameTime(16);
    int shownIn = 0;
    for (int frame = 1; frame <= 130 && shownIn == 0; ++frame) {
        // UpdateGui returns true once the tooltip shows, which ends the loop; the limit of 130
        // only keeps a failure from running on forever.
        shownIn = UpdateGui() ? frame : 0;
    }
    EXPECT_EQ(shownIn, 126);
    EXPECT_TRUE(tooltip->IsVisible());
    EXPECT_TRUE(UpdateGui());
    EXPECT_EQ(dynamic_cast<CTestTooltip*>(tooltip)->hiddenRows, 2);
}

TEST_F(Dispatch, ASecondTooltipAndAnotherIdsCloseDoNothing)
{
    OpenGuiTooltip(TooltipId, "GWID_MENU_TOOLTIP_TIP", Delay(2000.0f));
    auto* tooltip = dynamic_cast<CTestTooltip*>(GetGuiState().tooltipWindow);
    ASSERT_NE(tooltip, nullptr);
    // With a tooltip already open the second call is ignored, so the delay stays 2000 and does not
    // become 5.
    OpenGuiTooltip(TooltipId, "GWID_MENU_TOOLTIP_TIP", Delay(5.0f));
    EXPECT_EQ(tooltip->content.delay, 2000.0f);
    CloseGuiTooltip(GwidHash("GWID_MENU_BACK"));
    EXPECT_TRUE(IsGuiTooltipOpen());
    // A countdown of 3 stands for one partly run down; closing must bring it back to 2000 for the
    // next opening.
    tooltip->content.countdown = 3.0f;
    CloseGuiTooltip(TooltipId);
    EXPECT_FALSE(IsGuiTooltipOpen());
    EXPECT_EQ(tooltip->content.countdown, 2000.0f);
    // The closed window waits in closedWindows and is not destroyed at once, which is why its
    // content can still be read above.
    EXPECT_EQ(GetGuiState().closedWindows.front(), tooltip);
}

TEST_F(Dispatch, PositionsPackAsYTimes65536PlusXCutTo16Bits)
{
    EXPECT_EQ(PackGuiPosition(5, 7), 7 * 65536 + 5);
    // 65539 does not fit in 16 bits and is cut to 3, so x cannot spill into y, and the result is
    // 131075.
    EXPECT_EQ(PackGuiPosition(65536 + 3, 2), 2 * 65536 + 3);
    GetGuiState().hitPosition = static_cast<uint32_t>(PackGuiPosition(640, 512));
    EXPECT_EQ(GetGuiHitX(), 640);
    EXPECT_EQ(GetGuiHitY(), 512);
}

TEST_F(Dispatch, DoubleClicksAndTheWheelAreNotTaken)
{
    Open("GWID_MENU_BACK");
    // With a capture set, a message that was routed would show up in the log, so the empty log
    // proves that neither of these gets that far.
    GetGuiState().captureWindow = FindGuiWindow(GwidHash("GWID_MENU_BACK"));
    EXPECT_FALSE(HandleGuiWindowMessage(Os::WM_LBUTTONDBLCLK, Os::MK_LBUTTON, PackGuiPosition(50, 50)));
    EXPECT_FALSE(HandleGuiWindowMessage(Os::WM_MOUSEWHEEL, 120u << 16, PackGuiPosition(50, 50)));
    EXPECT_TRUE(ProbeLog().empty());
}

TEST_F(Dispatch, F3_ACharacterIsNotRoutedByItsScanCode)
{
    // BACK covers (1, 30), where 'a' (repeat 1, scan code 30) would point.
    Open("GWID_MENU_BACK");
    Open("GWID_MENU_PANEL");
    CGUIBasicWindow* button = FindGuiWindow(ButtonId);
    Move(20, 320);
    ASSERT_EQ(button->GetState(), 2);
    ProbeLog().clear();
    // The long value read as a position would be x 1 and y 30, a point on BACK. Nothing is logged,
    // and the hovered button keeps both its state and the focus, so the character did not count as
    // a mouse move.
    EXPECT_FALSE(HandleGuiWindowMessage(Os::WM_CHAR, 'a', 0x001E0001));
    EXPECT_TRUE(ProbeLog().empty());
    EXPECT_EQ(button->GetState(), 2);
    EXPECT_EQ(GetGuiState().focusWindow, button);
    // The capture window gets typed characters.
    GetGuiState().captureWindow = FindGuiWindow(GwidHash("GWID_MENU_BACK"));
    EXPECT_TRUE(HandleGuiWindowMessage(Os::WM_CHAR, 'a', 0x001E0001));
    EXPECT_EQ(ProbeLog(), std::vector<std::string>{"GWID_MENU_BACK handle"});
}

TEST_F(Dispatch, F4_AHoverReportCarriesTheWholeWindowAddress)
{
    Open("GWID_MENU_PANEL");
    CGUIBasicWindow* button = FindGuiWindow(ButtonId);
    // Cleared so that the count below covers this one move and the last entry is its report.
    Notifications().clear();
    Move(20, 320);
    ASSERT_EQ(CountOf(GuiHover), 1);
    const SNotification& hover = Notifications().back();
    EXPECT_EQ(hover.word, ButtonId);
    // The value has to hold a full pointer. Cut to 32 bits, it would no longer lead back to the
    // button in a 64-bit program.
    EXPECT_EQ(reinterpret_cast<CGUIBasicWindow*>(hover.value), button);
}

TEST_F(Dispatch, MessagesOtherThanInputAreLeftToTheApplication)
{
    // Codes that are not input come back as not taken, so the application still gets them. The
    // same holds for key presses, although typed characters count as input.
    EXPECT_FALSE(HandleGuiWindowMessage(2304, 0, 0));
    EXPECT_FALSE(HandleGuiWindowMessage(32769, 0, 0));
    EXPECT_FALSE(HandleGuiWindowMessage(Os::WM_KEYDOWN, 0, 0));
    EXPECT_TRUE(IsGuiInputCode(GuiCharacter));
    EXPECT_TRUE(IsGuiInputCode(GuiRightUp));
    EXPECT_FALSE(IsGuiInputCode(GuiButtonReport));
}

} // namespace
} // namespace GuiTest
