// The window stack and the closed-window cache: opening, bringing to front,
// closing with and without discarding, eviction, enabling, and windows that
// go away while the focus or capture still names them.
#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/GuiFonts.h"
#include "gui/core/GuiToolkit.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/core/SGUIState.h"
#include "tests/gui/GuiTestWindows.h"
#include "tests/gui/GuiTestWorld.h"

#include <gtest/gtest.h>

namespace GuiTest {
namespace {

std::string MenuName(int i)
{
    return "GWID_MENU_WINDOW" + std::to_string(i); // 51 names with distinct ids
}

// The tests work on the global GUI state: SetUp writes the records that windows are built from,
// Open makes or fetches a window by name, and the two deques show where it ended up. The front
// entry of either deque is the window opened or closed last.
class WindowStack : public CGuiWorld {
protected:
    void SetUp() override
    {
        CGuiWorld::SetUp();
        std::vector<SRecord> menus;
        for (int i = 0; i < 51; ++i) {
            // The left edge of 10 * i tells the windows apart by position: window 3 starts at 30.
            menus.push_back({MenuName(i), 10 * i, 10, 100, 100, {}, true});
        }
        // The button covers x 10 to 110 and y 10 to 50, so the point (20, 20) used by the tests
        // lies on it.
        menus.push_back({"GWID_MENU_BUTTONS", 0, 0, 400, 400, {"GWID_SIMPLEBUTTON_ONE"}});
        menus.push_back({"GWID_MENU_TOOLTIP_DIALOG", 0, 0, 50, 50, {}, true});
        Write("NewMenues.txt", menus);
        Write("SimpleButtons.txt", {{"GWID_SIMPLEBUTTON_ONE", 10, 10, 100, 40}});
        Write("Dialogs.txt", {{"GWID_DIALOG_MESSAGE_MODAL", 0, 0, 300, 200, {}, true}});
        // The counter outlives a test and is compared with absolute numbers, so it has to start
        // from zero here.
        DeletedWindows() = 0;
    }

    // OpenGuiWindow returns true for a window that already existed, open or cached, and false both
    // for a new one and for an unknown name. The result therefore cannot tell success from
    // failure, and callers check the stack or look the id up.
    static GWID Open(const std::string& name)
    {
        const GWID id = GwidHash(name.c_str());
        (void)OpenGuiWindow(id, name.c_str());
        return id;
    }

    static std::deque<CGUIBasicWindow*>& Stack() { return GetGuiState().openWindows; }
    static std::deque<CGUIBasicWindow*>& Cache() { return GetGuiState().closedWindows; }
};

// Opening 0, 1, 2 leaves the stack as 2, 1, 0. Opening 0 again exchanges it with the front and
// gives 0, 1, 2; moving it to the front and shifting the rest would give 0, 2, 1.
TEST_F(WindowStack, OpeningAnOpenWindowSwapsItWithTheFront)
{
    Open(MenuName(0));
    Open(MenuName(1));
    const GWID front = Open(MenuName(2));
    ASSERT_EQ(Stack().size(), 3u);
    EXPECT_TRUE(OpenGuiWindow(GwidHash(MenuName(0).c_str()), MenuName(0).c_str()));
    EXPECT_EQ(Stack()[0]->GetName(), MenuName(0));
    EXPECT_EQ(Stack()[1]->GetName(), MenuName(1));
    EXPECT_EQ(Stack()[2]->GetId(), front);
}

TEST_F(WindowStack, ANewWindowIsMadeByItsNameAndAnUnknownNameMakesNothing)
{
    EXPECT_FALSE(OpenGuiWindow(GwidHash("GWID_MENU_WINDOW3"), "GWID_MENU_WINDOW3"));
    ASSERT_EQ(Stack().size(), 1u);
    EXPECT_EQ(Stack()[0]->GetLeft(), 30);
    EXPECT_FALSE(OpenGuiWindow(GwidHash("GWID_NOTHING"), "GWID_NOTHING"));
    EXPECT_EQ(Stack().size(), 1u);
}

// The cache holds 50 windows. Closed windows enter at its front and leave at its back, so after
// closing 0 to 50 window 0 is gone and window 1 is the next to go.
TEST_F(WindowStack, C1_TheFiftyFirstCloseEvictsTheFirstWindowClosed)
{
    for (int i = 0; i < 51; ++i) {
        CloseGuiWindow(Open(MenuName(i)), false);
    }
    EXPECT_EQ(Cache().size(), 50u);
    EXPECT_EQ(Cache().back()->GetName(), MenuName(1));
    // Eviction must also take the window out of the list of created menus, or that list would keep
    // a pointer to a deleted window.
    EXPECT_EQ(GetGuiState().createdMenus.size(), 50u);
    // The evicted window is built from its record again; a cached one is reused.
    EXPECT_FALSE(OpenGuiWindow(GwidHash(MenuName(0).c_str()), MenuName(0).c_str()));
    EXPECT_TRUE(OpenGuiWindow(GwidHash(MenuName(1).c_str()), MenuName(1).c_str()));
}

TEST_F(WindowStack, C1_EvictedWindowsAreDeletedExactlyOnce)
{
    // The probe class counts deletions and has to be registered before the first Open, because the
    // class is chosen when a window is made.
    GetGuiWindowCreators().Register("MENU", Make<CProbeWindow>);
    for (int i = 0; i < 51; ++i) {
        CloseGuiWindow(Open(MenuName(i)), false);
    }
    EXPECT_EQ(DeletedWindows(), 1);
    (void)ShutdownGui();
    // One window went by eviction and 50 were still cached: 1 + 50 = 51. A window deleted twice
    // would push the count higher.
    EXPECT_EQ(DeletedWindows(), 51);
}

TEST_F(WindowStack, C1_DiscardBuildsTheWindowFromItsRecordAgain)
{
    const GWID id = Open(MenuName(4));
    FindGuiWindow(id)->SetUserValue(7);
    CloseGuiWindow(id, true);
    EXPECT_EQ(FindGuiWindow(id), nullptr);
    EXPECT_TRUE(Cache().empty());
    EXPECT_TRUE(GetGuiState().createdMenus.empty());
    EXPECT_FALSE(OpenGuiWindow(id, MenuName(4).c_str()));
    // The user value proves that this is a new object. Comparing pointers would not, since the
    // allocator may hand out the same address again.
    EXPECT_EQ(FindGuiWindow(id)->GetUserValue(), 0u);
}

TEST_F(WindowStack, C1_WithoutDiscardTheSameWindowComesBackUntouched)
{
    const GWID id = Open(MenuName(4));
    CGUIBasicWindow* window = FindGuiWindow(id);
    window->SetUserValue(7);
    CloseGuiWindow(id, false);
    EXPECT_EQ(FindGuiWindow(id), nullptr);
    EXPECT_TRUE(OpenGuiWindow(id, MenuName(4).c_str()));
    // Same pointer and same user value: the window came out of the cache and was not built again
    // from its record.
    EXPECT_EQ(FindGuiWindow(id), window);
    EXPECT_EQ(window->GetUserValue(), 7u);
}

TEST_F(WindowStack, C1_AFocusAndCaptureWindowDiscardedThenAMove)
{
    const GWID id = Open("GWID_MENU_BUTTONS");
    CGUIBasicWindow* button = FindGuiWindow(GwidHash("GWID_SIMPLEBUTTON_ONE"));
    ASSERT_NE(button, nullptr);
    // Focus names a child and capture names the menu itself, so the discard has to clear
    // references to the whole tree and not just to the closed window.
    GetGuiState().focusWindow = button;
    GetGuiState().captureWindow = FindGuiWindow(id);
    CloseGuiWindow(id, true);
    EXPECT_EQ(GetGuiState().focusWindow, nullptr);
    EXPECT_EQ(GetGuiState().captureWindow, nullptr);
    Move(20, 20); // would reach freed memory (ASan) if the references stayed
    EXPECT_FALSE(GetGuiState().taken);
}

TEST_F(WindowStack, AWindowDiscardedByItsOwnHandlerLivesUntilTheDispatchEnds)
{
    struct CClosingButton : CHoverButton {
        // CGUIBasicWindow is a virtual base, so the most derived class has to construct it; the
        // arguments CHoverButton passes to it are ignored here.
        CClosingButton(CGUIBasicWindow* owner, const char* name, const char* file)
            : CGUIBasicWindow(name, file)
            , CHoverButton(owner, name, file)
        {}
        void HandleMessage() override
        {
            // This discards the menu that owns the button while the button's own handler is still
            // running.
            CloseGuiWindow(GwidHash("GWID_MENU_BUTTONS"), true);
            CHoverButton::HandleMessage(); // still alive: the delete waits
            EXPECT_EQ(DeletedWindows(), 0);
        }
    };
    GetGuiWindowCreators().Register("SimpleButton", Make<CClosingButton>);
    Open("GWID_MENU_BUTTONS");
    Move(20, 20);
    EXPECT_EQ(DeletedWindows(), 1);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(GetGuiState().focusWindow, nullptr);
}

// The name contains both TOOLTIP and DIALOG. The tooltip match has to win, and the window is then
// listed with the menus, not with the dialogs.
TEST_F(WindowStack, TooltipBeforeDialogInTheName)
{
    GetGuiWindowCreators().Register("MENU_TOOLTIP", Make<CTestTooltip>);
    const GWID id = Open("GWID_MENU_TOOLTIP_DIALOG");
    ASSERT_NE(FindGuiWindow(id), nullptr);
    EXPECT_NE(FindGuiWindow(id)->AsTooltip(), nullptr);
    EXPECT_EQ(GetGuiState().createdMenus.size(), 1u);
    EXPECT_TRUE(GetGuiState().createdDialogs.empty());
}

TEST_F(WindowStack, AModalMessageDialogFromTheCacheTakesTheCapture)
{
    GetGuiWindowCreators().Register("DIALOG", Make<CProbeWindow>);
    const GWID id = Open("GWID_DIALOG_MESSAGE_MODAL");
    EXPECT_EQ(GetGuiState().createdDialogs.size(), 1u);
    CloseGuiWindow(id, false);
    EXPECT_EQ(GetGuiState().captureWindow, nullptr);
    // The true result shows that the dialog came from the cache. Taking the capture must therefore
    // also happen on this path and not just when a dialog is built.
    EXPECT_TRUE(OpenGuiWindow(id, "GWID_DIALOG_MESSAGE_MODAL"));
    EXPECT_EQ(GetGuiState().captureWindow, FindGuiWindow(id));
}

TEST_F(WindowStack, F5_EnablingADisabledWindowMakesItHitAgain)
{
    Open("GWID_MENU_BUTTONS");
    const GWID button = GwidHash("GWID_SIMPLEBUTTON_ONE");
    // IsHit reads the pointer position from the shared state, so it must be set before the checks;
    // (20, 20) is on the button.
    GetGuiState().value = PackGuiPosition(20, 20);
    EnableGuiWindow(button, false);
    EXPECT_EQ(FindGuiWindow(button)->GetState(), 3);
    EXPECT_FALSE(FindGuiWindow(button)->IsHit());
    EnableGuiWindow(button, true);
    EXPECT_EQ(FindGuiWindow(button)->GetState(), 0);
    EXPECT_TRUE(FindGuiWindow(button)->IsHit());
    // State 3 is the disabled one. Enabling resets 3 to 0 but must leave another state, here 2, as
    // it is.
    FindGuiWindow(button)->SetState(2);
    EnableGuiWindow(button, true);
    EXPECT_EQ(FindGuiWindow(button)->GetState(), 2);
}

TEST_F(WindowStack, ClearingTheStackEmptiesTheCacheAndDeletesNothing)
{
    GetGuiWindowCreators().Register("MENU", Make<CProbeWindow>);
    CloseGuiWindow(Open(MenuName(0)), false);
    Open(MenuName(1));
    // One window is open and one is cached. The call is given the stack alone, yet it empties both
    // lists, and both objects stay alive.
    ClearWindowList(Stack());
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(Cache().empty());
    EXPECT_EQ(DeletedWindows(), 0);
}

// The key is the face name, a suffix for the style and the size. Style 0 adds no suffix, so size
// 16 gives Arial16.
TEST(GuiFonts, KeysOfEveryStyle)
{
    const struct {
        int style;
        int size;
        const char* key;
    } rows[] = {{0, 16, "Arial16"}, {1, 16, "Arial_bold16"}, {2, 12, "Arial_italic12"}, {3, 14, "Arial_bolditalic14"}};
    for (const auto& row : rows) {
        SGUIFontDescription font;
        font.style = row.style;
        font.size = row.size;
        EXPECT_EQ(MakeGuiFontKey(font), row.key);
    }
}

TEST_F(WindowStack, AFontEntryIsNeverReplaced)
{
    SGUIFontDescription first;
    first.size = 14;
    first.colours[0] = 1;
    CreateGuiFont(first);
    // The copy differs in colour alone, which is not part of the key. Both descriptions map to
    // Arial14, and the first one stays.
    SGUIFontDescription second = first;
    second.colours[0] = 2;
    CreateGuiFont(second);
    EXPECT_EQ(GetGuiState().fonts.at("Arial14").description.colours[0], 1u);
}

} // namespace
} // namespace GuiTest
