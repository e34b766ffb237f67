// The window base classes without drawing: hit test, text placement, the
// children's order, states, the close buttons' reports and dragging.
#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/CGUIParentWindow.h"
#include "gui/core/GuiDispatch.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/core/SGUIState.h"
#include "tests/gui/GuiTestWindows.h"
#include "tests/gui/GuiTestWorld.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace GuiTest {
namespace {

class Layout : public CGuiWorld {
protected:
    void SetUp() override
    {
        CGuiWorld::SetUp();
        // Each window's record goes into the file that belongs to its kind of name. Child
        // positions are relative to the owner: GWID_SIMPLEBUTTON_A at (10, 10) sits at (770, 400)
        // inside GWID_MENU_DRAG.
        Write("NewMenues.txt",
              {{"GWID_MENU_BOX", 100, 490, 100, 100, {}, true},
               {"GWID_MENU_EMPTYTEXT", 0, 0, 101, 51, {}, true, false, "", 5},
               {"GWID_MENU_ABC", 0, 0, 500, 500, {"GWID_SIMPLEBUTTON_A", "GWID_SIMPLEBUTTON_B", "GWID_SIMPLEBUTTON_C"}},
               {"GWID_MENU_CLOSABLE", 0, 0, 500, 500, {"GWID_COMMONBUTTON_CLOSE", "GWID_LABELFIELD_INNER"}},
               {"GWID_MENU_DRAG", 760, 390, 400, 300, {"GWID_SIMPLEBUTTON_A"}, false, true}});
        Write("SimpleButtons.txt", {{"GWID_SIMPLEBUTTON_A", 10, 10, 100, 100},
                                    {"GWID_SIMPLEBUTTON_B", 50, 50, 100, 100},
                                    {"GWID_SIMPLEBUTTON_C", 90, 90, 100, 100}});
        Write("NewCommonButtons.txt", {{"GWID_COMMONBUTTON_CLOSE", 0, 0, 20, 20}});
        // The nested parent holds a close button of the same name as its owner's, so a close
        // report has the same id at both levels.
        Write("LabelFields.txt", {{"GWID_LABELFIELD_INNER", 100, 100, 200, 200, {"GWID_COMMONBUTTON_CLOSE"}}});
        // Must follow CGuiWorld::SetUp, which replaces the creator table with a fresh one.
        GetGuiWindowCreators().Register("SimpleButton", Make<CHoverButton>);
        // The log is shared by the whole process and would still hold the previous test's entries.
        ProbeLog().clear();
    }

    static CGUIBasicWindow* Open(const char* name)
    {
        (void)OpenGuiWindow(GwidHash(name), name);
        return FindGuiWindow(GwidHash(name));
    }

    static bool HitAt(CGUIBasicWindow* window, int x, int y)
    {
        // IsHit reads the mouse position from the shared state. Setting it directly asks about one
        // window without dispatching a message that others could handle.
        GetGuiState().value = PackGuiPosition(static_cast<unsigned>(x), static_cast<unsigned>(y));
        return window->IsHit();
    }
};

TEST_F(Layout, HitStrictlyInside)
{
    CGUIBasicWindow* box = Open("GWID_MENU_BOX");
    // The box spans 100 to 200 across and 490 to 590 down. Points on any of the four edges miss,
    // and (101, 589), one pixel inside a corner, hits.
    const struct {
        int x, y;
        bool hit;
    } points[] = {{150, 540, true},  {100, 540, false}, {200, 540, false},
                  {150, 490, false}, {150, 590, false}, {101, 589, true}};
    for (const auto& point : points) {
        EXPECT_EQ(HitAt(box, point.x, point.y), point.hit) << point.x << ", " << point.y;
    }
}

TEST_F(Layout, DisabledAndHiddenWindowsAreNeverHit)
{
    CGUIBasicWindow* box = Open("GWID_MENU_BOX");
    box->SetState(3);
    EXPECT_FALSE(HitAt(box, 150, 540));
    // Back to a state that can be hit, so the second miss is due to visibility alone.
    box->SetState(0);
    box->SetVisible(false);
    EXPECT_FALSE(HitAt(box, 150, 540));
}

// Gives the text a width and height without a font.
class CSizedText : public CGUIParentWindow {
public:
    // CGUIBasicWindow is a virtual base, so the most derived class has to construct it itself,
    // with the same name and file.
    CSizedText(const char* name, uint32_t textWidth, uint32_t textHeight, int alignment)
        : CGUIBasicWindow(name, "NewMenues.txt")
        , CGUIParentWindow(name, "NewMenues.txt")
    {
        m_textWidth = textWidth;
        m_textHeight = textHeight;
        m_alignment = alignment;
        // The base constructors ran before these sizes were set, so the text has to be placed
        // again.
        LayoutText();
    }
};

TEST_F(Layout, TextAlignments)
{
    // A 101 x 51 window at (0, 0) with a text of 21 x 11.
    const struct {
        // Left and top keep a margin of 2. Right is 101 - 21 - 2 = 78, the horizontal centre (101
        // - 21) / 2 = 40 and the vertical one (51 - 11) / 2 = 20. Alignment 9 expects the middle
        // of the window itself, 101 / 2 = 50 and 51 / 2 = 25.
        int alignment, x, y;
    } rows[] = {{0, 2, 2},   {1, 78, 2}, {2, 40, 2},  {3, 2, 20},  {4, 78, 20},
                {5, 40, 20}, {6, 2, 49}, {7, 78, 49}, {8, 40, 49}, {9, 50, 25}};
    for (const auto& row : rows) {
        // Built directly and never opened, so the window stack plays no part; the record supplies
        // only the 101 x 51 frame.
        const CSizedText window("GWID_MENU_EMPTYTEXT", 21, 11, row.alignment);
        EXPECT_EQ(window.GetTextX(), row.x) << "alignment " << row.alignment;
        EXPECT_EQ(window.GetTextY(), row.y) << "alignment " << row.alignment;
    }
}

TEST_F(Layout, AnEmptyTextMeasuresOneByOne)
{
    CGUIBasicWindow* window = Open("GWID_MENU_EMPTYTEXT");
    EXPECT_EQ(window->GetTextWidth(), 1u);
    EXPECT_EQ(window->GetTextHeight(), 1u);
    // The record asks for alignment 5, centred both ways: (101 - 1) / 2 = 50 and (51 - 1) / 2 =
    // 25.
    EXPECT_EQ(window->GetTextX(), 50);
    EXPECT_EQ(window->GetTextY(), 25);
}

TEST_F(Layout, ChildrenRunInReverseRecordOrder)
{
    auto* parent = Open("GWID_MENU_ABC")->AsParent();
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(parent->GetChildren().size(), 3u);
    EXPECT_EQ(parent->GetChildren()[0]->GetName(), "GWID_SIMPLEBUTTON_C");
    EXPECT_EQ(parent->GetChildren()[2]->GetName(), "GWID_SIMPLEBUTTON_A");
    // B and C overlap at (120, 120): C is hit first.
    Move(120, 120);
    // The log holds a single entry: once C has taken the message, B does not see it. A ends at 110
    // and is not under the mouse.
    EXPECT_EQ(ProbeLog(), std::vector<std::string>{"GWID_SIMPLEBUTTON_C handle"});
    EXPECT_EQ(parent->FindChild(GwidHash("GWID_SIMPLEBUTTON_B"))->GetLeft(), 50);
}

TEST_F(Layout, ResettingAParentResetsItsChildrenOnly)
{
    auto* parent = Open("GWID_MENU_ABC")->AsParent();
    // Parent and children get different non-zero states, so it shows which of them the reset
    // touches.
    parent->SetState(1);
    for (CGUIBasicWindow* child : parent->GetChildren()) {
        child->SetState(2);
    }
    parent->ResetState();
    EXPECT_EQ(parent->GetState(), 1);
    for (CGUIBasicWindow* child : parent->GetChildren()) {
        EXPECT_EQ(child->GetState(), 0);
    }
}

TEST_F(Layout, ACloseReportClosesAWindowOnTheStackButNotANestedParent)
{
    CGUIBasicWindow* window = Open("GWID_MENU_CLOSABLE");
    const GWID close = GwidHash("GWID_COMMONBUTTON_CLOSE");
    auto* inner = window->AsParent()->FindChild(GwidHash("GWID_LABELFIELD_INNER"));
    ASSERT_NE(inner, nullptr);
    // Set beforehand to show at the end that closing the window leaves the capture alone.
    GetGuiState().captureWindow = window;
    // The nested parent is not on the window stack itself, so the report closes neither it nor its
    // owner.
    SendToGuiWindow(inner, GuiButtonReport, close, GuiLeftUp, nullptr);
    EXPECT_EQ(GetGuiState().openWindows.size(), 1u);
    // A press is not enough; only the release of the close button closes the window.
    SendToGuiWindow(window, GuiButtonReport, close, GuiLeftDown, nullptr);
    EXPECT_EQ(GetGuiState().openWindows.size(), 1u);
    SendToGuiWindow(window, GuiButtonReport, close, GuiLeftUp, nullptr);
    EXPECT_TRUE(GetGuiState().openWindows.empty());
    // Closing moves the window to another list and does not delete it at once, so the pointer is
    // still good for comparing.
    EXPECT_EQ(GetGuiState().closedWindows.front(), window);
    EXPECT_EQ(GetGuiState().captureWindow, window); // a close by address keeps it
}

TEST_F(Layout, AHoverReportGoesToTheMainWindow)
{
    CGUIBasicWindow* window = Open("GWID_MENU_CLOSABLE");
    // Opening the window may already have notified the main window; only the two reports below
    // should count.
    Notifications().clear();
    SendToGuiWindow(window, GuiButtonReport, 1234, GuiMouseMove, nullptr);
    SendToGuiWindow(window, GuiCheckReport, 99, 1, nullptr);
    ASSERT_EQ(Notifications().size(), 2u);
    // A button report about a mouse move is translated to GuiHover with the button's id as its
    // word, while a check report keeps its own message number and value.
    EXPECT_EQ(Notifications()[0].message, static_cast<Os::UINT>(GuiHover));
    EXPECT_EQ(Notifications()[0].word, 1234u);
    EXPECT_EQ(Notifications()[1].message, static_cast<Os::UINT>(GuiCheckReport));
    EXPECT_EQ(Notifications()[1].value, 1);
}

TEST_F(Layout, ADragMovesTheWindowAndItsChildren)
{
    CGUIBasicWindow* window = Open("GWID_MENU_DRAG");
    CGUIBasicWindow* child = window->AsParent()->FindChild(GwidHash("GWID_SIMPLEBUTTON_A"));
    ASSERT_EQ(window->GetLeft(), 760);
    ASSERT_EQ(child->GetLeft(), 770);
    // Inside the window but below the child, which ends at y = 500, so the press reaches the
    // window and starts the drag.
    Press(800, 600);
    Move(770, 620);
    Release(770, 620);
    // The mouse went from (800, 600) to (770, 620), a shift of (-30, 20): left 760 - 30 = 730, top
    // 390 + 20 = 410. The child shifts by the same amount, from (770, 400) to (740, 420).
    EXPECT_EQ(window->GetLeft(), 730);
    EXPECT_EQ(window->GetTop(), 410);
    EXPECT_EQ(window->GetRight(), 1130);
    EXPECT_EQ(window->AsParent()->GetCopyTop(), 410);
    EXPECT_EQ(child->GetLeft(), 740);
    EXPECT_EQ(child->GetTop(), 420);
    EXPECT_EQ(child->GetBottom(), 520);
}

TEST_F(Layout, F7_AMissingRecordLeavesASafeEmptyWindow)
{
    // The file exists but holds a different record, so only the lookup by name fails.
    Write("Dialogs.txt", {{"GWID_DIALOG_OTHER", 5, 5, 50, 50, {}, true}});
    testing::internal::CaptureStderr();
    CGUIBasicWindow* window = Open("GWID_DIALOG_ABSENT");
    const std::string told = testing::internal::GetCapturedStderr();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsRecordFound());
    EXPECT_EQ(window->GetLeft(), 0);
    EXPECT_EQ(window->GetWidth(), 0u);
    EXPECT_EQ(window->GetFontDescription().name, "Arial");
    EXPECT_EQ(window->GetFontDescription().size, 16);
    EXPECT_EQ(window->GetStateColour(0), CGUIBasicWindow::NoColour);
    EXPECT_NE(told.find("GWID_DIALOG_ABSENT"), std::string::npos);
    EXPECT_NE(told.find("Dialogs.txt"), std::string::npos);
    // With no width or height, nothing lies strictly inside the window, so not even its own corner
    // is a hit.
    EXPECT_FALSE(HitAt(window, 0, 0));
    // A file that is not there at all.
    std::remove("ini/gui/NewMenues.txt");
    testing::internal::CaptureStderr();
    CGUIBasicWindow* lost = Open("GWID_MENU_LOST");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("NewMenues.txt"), std::string::npos);
    // Even without the file a window object is created, so callers get an empty window and not
    // null.
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->GetHeight(), 0u);
}

} // namespace
} // namespace GuiTest
