// Menus and tooltip menus: presses on the empty area, the pass-through
// menu, the header, and the rows a tooltip arranges.
#include "gui/core/GuiDispatch.h"
#include "gui/widgets/labels/CGUILabelField.h"
#include "gui/widgets/windows/CGUIBasicMenuWindow.h"
#include "gui/widgets/windows/CGUITooltipMenuWindow.h"
#include "tests/gui/CWidgetWorld.h"

namespace {

using GuiTest::SRecord;
using WidgetTest::Record;

// The fixture adds nothing of its own. Each test writes the menu record it needs, opens the menu
// and reads the notifications that the pointer calls produce.
class MenuMessages : public WidgetTest::CWidgetWorld {};

TEST_F(MenuMessages, PressAndDragOnTheEmptyAreaAreReportedRelativeToTheCorner)
{
    // The two extra fields are the header height and whether the menu takes input itself: here no
    // header, and input on.
    WriteRecords("NewMenues.txt", {Record(SRecord{"GWID_MENU_PANEL", 300, 200, 400, 200, {}, true}, {"0", "1"})});
    Open("GWID_MENU_PANEL");
    const auto* menu = Find<CGUIBasicMenuWindow>("GWID_MENU_PANEL");
    const int x = menu->GetLeft();
    const int y = menu->GetTop();
    // Drops what opening the menu reported, so the counts below cover the pointer's actions alone.
    Forget();
    MoveTo(x + 5, y + 7);
    EXPECT_TRUE(LeftDown(x + 5, y + 7));
    MoveTo(x + 10, y + 10);
    LeftUp(x + 10, y + 10);
    const auto presses = Received(2333);
    ASSERT_EQ(presses.size(), 1u);
    // The offset from the menu's corner is packed with y in the high half and x in the low 16
    // bits: (5, 7) gives 7 * 65536 + 5 = 458757.
    EXPECT_EQ(presses[0].value, 7 * 65536 + 5);
    const auto drags = Received(2332);
    // One drag although the pointer moved twice: the move before the press does not count.
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].value, 10 * 65536 + 10);
    // Left of and above the corner the offset is (-5, -10). The low half holds -5 as 65531 and
    // must not borrow from y, so the result is -655360 + 65531 = -589829.
    EXPECT_EQ(CGUIBasicMenuWindow::PackMenuPosition(295, 190, 300, 200), -10 * 65536 + 65531);
}

TEST_F(MenuMessages, MenuWithoutOwnInputLetsClicksThroughButNotOnItsButtons)
{
    WriteRecords("NewMenues.txt",
                 {Record(SRecord{"GWID_MENU_HUD", 0, 0, 400, 200, {"GWID_SIMPLEBUTTON_HUD"}}, {"40", "0"})});
    WriteRecords("SimpleButtons.txt", {Record({"GWID_SIMPLEBUTTON_HUD", 10, 50, 100, 40})});
    Open("GWID_MENU_HUD");
    // The point is inside the menu but off the button, so neither the press nor the release is
    // taken.
    EXPECT_FALSE(LeftDown(300, 150));
    EXPECT_FALSE(LeftUp(300, 150));
    // The button covers x 10 to 110 and y 50 to 90, and it still takes a press although its menu
    // does not.
    EXPECT_TRUE(LeftDown(20, 60));
    auto* menu = Find<CGUIBasicMenuWindow>("GWID_MENU_HUD");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetHeaderHeight(), 40);
    EXPECT_EQ(menu->GetCopyTop(), menu->GetTop() + 40);
}

// Opens one tooltip menu whose rows are drawn by a pool of labels. A test fills an STooltipContent
// with Row, hands it to SetContent and then reads the positions back through Element.
class TooltipMessages : public WidgetTest::CWidgetWorld {
protected:
    void SetUp() override
    {
        CWidgetWorld::SetUp();
        WriteRecords("NewMenues.txt",
                     {Record(SRecord{"GWID_MENU_TOOLTIPSBUYMENU", 0, 0, 300, 100, {}, true}, {"0", "1"})});
        // This one record gives the pooled labels their size of 200 by 20, on which the positions
        // expected below depend.
        WriteRecords("LabelFields.txt",
                     {Record(SRecord{"GWID_LABELFIELD_GENERIC", 0, 0, 200, 20, {}, true}, {"", "0", "0", "0", "0"})});
        Open("GWID_MENU_TOOLTIPSBUYMENU");
        tooltip = Find<CGUITooltipMenuWindow>("GWID_MENU_TOOLTIPSBUYMENU");
        ASSERT_NE(tooltip, nullptr);
    }

    // The element is named by the hash of the label name plus its number, so number has to match a
    // label in the pool. The x and y of the row stay at their defaults; a test that needs them
    // sets them afterwards.
    static STooltipRow Row(int number, const char* text, int layout, std::array<int32_t, 4> rectangle = {})
    {
        STooltipRow row;
        row.element = GwidHash(("GWID_LABELFIELD_GENERIC" + std::to_string(number)).c_str());
        row.text = text;
        row.layout = layout;
        std::copy(rectangle.begin(), rectangle.end(), row.rectangle);
        return row;
    }

    // A null from FindChild passes through the cast as null, so ask just for elements that the
    // current content shows.
    CGUILabelField* Element(int number)
    {
        return dynamic_cast<CGUILabelField*>(
            tooltip->FindChild(GwidHash(("GWID_LABELFIELD_GENERIC" + std::to_string(number)).c_str())));
    }

    CGUITooltipMenuWindow* tooltip = nullptr;
};

TEST_F(TooltipMessages, RowsBelowEachOtherAndASpacer)
{
    EXPECT_EQ(tooltip->GetPoolSize(), 16u);
    STooltipContent content;
    content.x = 100;
    content.y = 50;
    content.rows = {Row(1, "eins", 0), Row(2, "zwei", 0), Row(3, "drei", 0)};
    tooltip->SetContent(content);
    // The first row starts 5 below the top and each label is 20 high: 5, 25, 45. The total is 3 *
    // 20 plus 10 for the margins.
    EXPECT_EQ(Element(1)->GetTop() - tooltip->GetTop(), 5);
    EXPECT_EQ(Element(2)->GetTop() - tooltip->GetTop(), 25);
    EXPECT_EQ(Element(3)->GetTop() - tooltip->GetTop(), 45);
    EXPECT_EQ(tooltip->GetLeft(), 100);
    EXPECT_EQ(tooltip->GetBottom() - tooltip->GetTop(), 60 + 10);

    content.rows = {Row(1, "eins", 0), Row(4, " ", 0), Row(2, "zwei", 0)};
    tooltip->SetContent(content);
    // The single blank acts as a spacer of 36 instead of 20: 5 + 20 + 36 = 61.
    EXPECT_EQ(Element(2)->GetTop() - tooltip->GetTop(), 61);
    // The spacer counts as a child, while element 3 from the earlier content has to be gone.
    EXPECT_EQ(tooltip->GetChildren().size(), 3u);
}

TEST_F(TooltipMessages, SameLineStartsFromTheLineStartAfterLayoutZero)
{
    STooltipContent content;
    // Layout 2 adds its own left offset to the line start, 7 + 10. Layout 3 follows a 200-wide
    // label at 200 + 10, without that 7.
    content.rows = {Row(1, "eins", 0), Row(2, "zwei", 2, {7, 0, 0, 0}), Row(3, "drei", 3, {0, 0, 0, 4}),
                    Row(5, "fuenf", 1)};
    // Layout 1 uses the row's own position plus the margins: 40 + 10 = 50 and 90 + 5 = 95.
    content.rows[3].x = 40;
    content.rows[3].y = 90;
    tooltip->SetContent(content);
    EXPECT_EQ(Element(2)->GetLeft() - tooltip->GetLeft(), 7 + 10);
    EXPECT_EQ(Element(2)->GetTop() - tooltip->GetTop(), 20 + 5);
    EXPECT_EQ(Element(3)->GetLeft() - tooltip->GetLeft(), 200 + 10);
    EXPECT_EQ(Element(5)->GetLeft() - tooltip->GetLeft(), 50);
    EXPECT_EQ(Element(5)->GetTop() - tooltip->GetTop(), 95);
}

TEST_F(TooltipMessages, RepeatedElementIsActiveOnceAndNarrowRectangleHasNoNegativeWidth_M1)
{
    STooltipContent content;
    // Five rows leave two children: element 1 is named twice and the last text wins, 99 is not in
    // the pool, and the empty text is left out. The rectangle runs from x 50 to 20, so its width
    // of -30 becomes 0, while its height is 30 - 10 = 20.
    content.rows = {Row(1, "eins", 0), Row(1, "nochmal", 0), Row(2, "zwei", 4, {50, 10, 20, 30}), Row(99, "fehlt", 0),
                    Row(3, "", 0)};
    tooltip->SetContent(content);
    EXPECT_EQ(tooltip->GetChildren().size(), 2u);
    EXPECT_EQ(Element(1)->GetShownText(), "nochmal");
    EXPECT_EQ(Element(2)->GetWidth(), 0u);
    EXPECT_EQ(Element(2)->GetHeight(), 20u);
    EXPECT_FALSE(Element(1)->GetWrapMode()); // the buy menu's labels stay on one line
}

} // namespace
