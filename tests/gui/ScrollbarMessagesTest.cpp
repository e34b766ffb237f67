// Scrollbars, the spin bar and containers driven by window messages: page
// clicks, thumb drags, step buttons, auto-repeat on the frame time, and the
// rows a container shows and reports.
#include "gui/core/GuiTooltip.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/labels/CGUILabelField.h"
#include "gui/widgets/scrollbars/CGUIScrollbar.h"
#include "gui/widgets/scrollbars/CGUIScrollbarContainer.h"
#include "tests/gui/CWidgetWorld.h"

namespace {

using GuiTest::SRecord;
using WidgetTest::Record;

// A vertical bar at (100, 100), 20 wide: arrows of 20 at both ends and a
// thumb of 20, so the thumb travels 100 pixels.
std::string Bar(const char* name, const char* min, const char* max, const char* step, const char* value)
{
    // The position is relative to the menu, which Build puts at (100, 100). The order of the
    // children gives them their parts: first step button, second step button, thumb.
    return Record(SRecord{name,
                          0,
                          0,
                          20,
                          160,
                          {"GWID_COMMONBUTTON_ARROWUP", "GWID_COMMONBUTTON_ARROWDOWN", "GWID_COMMONBUTTON_SLIDER"}},
                  {"0", min, max, step, value});
}

// Build writes the bars and their shared button records, opens a menu holding them and clears the
// notifications. The tests then send pointer input at screen positions and compare the bar's
// value, its thumb and the messages received.
class ScrollbarMessages : public WidgetTest::CWidgetWorld {
protected:
    // The names in children must match the bars' records, since the menu finds its bars by name.
    void Build(std::initializer_list<std::string> bars, std::initializer_list<std::string> children)
    {
        WriteRecords("Scrollbars.txt", bars);
        WriteRecords("NewCommonButtons.txt", {Record({"GWID_COMMONBUTTON_ARROWUP", 0, 0, 20, 20}),
                                              Record({"GWID_COMMONBUTTON_ARROWDOWN", 0, 0, 20, 20}),
                                              Record({"GWID_COMMONBUTTON_SLIDER", 0, 0, 20, 20})});
        WriteRecords("NewMenues.txt", {Record(SRecord{"GWID_MENU_BARS", 100, 100, 600, 400, children}, {"0", "1"})});
        Open("GWID_MENU_BARS");
        Forget();
    }

    CGUIScrollbar* Bar0() { return Find<CGUIScrollbar>("GWID_SCROLLBAR_TEST"); }

    // A drag as the pointer makes it: small steps that stay on the thumb.
    void Drag(int x, int y, int distance)
    {
        // The pointer has to be on the thumb before the press. The release is left to the caller,
        // so that a test can look at the bar in the middle of a drag.
        MoveTo(x, y);
        LeftDown(x, y);
        // The distance has to be a multiple of 5, or the last move stops short of it.
        for (int moved = 5; moved <= distance; moved += 5) {
            MoveTo(x, y + moved);
        }
    }

    // Collects the values of message 2314 in the order they arrived; they are whole numbers even
    // though the bar keeps a float.
    std::vector<Os::LPARAM> ValuesToMain()
    {
        std::vector<Os::LPARAM> values;
        for (const auto& n : Received(2314)) {
            values.push_back(n.value);
        }
        return values;
    }
};

TEST_F(ScrollbarMessages, TrackClickStepsByATenthOfTheValueOrTheStep)
{
    // A tenth of 50 is 5, more than the step of 1, so the click gives 55. A tenth of 5 is 0.5, so
    // the step wins and gives 6.
    const std::pair<const char*, float> cases[] = {{"50", 55.0f}, {"5", 6.0f}};
    for (const auto& [start, expected] : cases) {
        Build({Bar("GWID_SCROLLBAR_TEST", "0", "100", "1", start)}, {"GWID_SCROLLBAR_TEST"});
        CGUIScrollbar* bar = Bar0();
        ASSERT_NE(bar, nullptr);
        // Five pixels below the thumb is bare track, so the click pages toward the maximum and
        // does not grab the thumb.
        const int below = bar->GetThumb()->GetBottom() + 5;
        Click(110, below);
        EXPECT_FLOAT_EQ(bar->GetValue(), expected) << start;
        ASSERT_FALSE(Received(2314).empty());
        EXPECT_EQ(Received(2314).back().word, GwidHash("GWID_SCROLLBAR_TEST"));
        EXPECT_EQ(Received(2314).back().value, static_cast<Os::LPARAM>(expected));
        EXPECT_EQ(Received(2334).size(), 1u);
        // Without the discard the next round would reuse this bar and its value instead of reading
        // the new start value.
        CloseGuiWindow(GwidHash("GWID_MENU_BARS"), true);
    }
}

TEST_F(ScrollbarMessages, ThumbDragMovesInWholeSteps)
{
    Build({Bar("GWID_SCROLLBAR_TEST", "0", "10", "2", "0")}, {"GWID_SCROLLBAR_TEST"});
    CGUIScrollbar* bar = Bar0();
    // The thumb travels 100 pixels over a range of 10, so one unit is 10 pixels.
    EXPECT_FLOAT_EQ(bar->GetRatio(), 10.0f);
    const int y = bar->GetThumb()->GetTop() + 10;
    Drag(110, y, 35);
    // One step of 2 is 20 pixels wide; 35 pixels hold one whole step, so the value is 2.
    EXPECT_FLOAT_EQ(bar->GetValue(), 2.0f);
    // While the button is held the thumb follows the pointer, all 35 pixels. The release moves it
    // to the place of its value, 2 * 10 = 20.
    EXPECT_EQ(bar->GetThumb()->GetTop(), bar->GetThumbStart() + 35);
    LeftUp(110, y + 35);
    EXPECT_EQ(bar->GetThumb()->GetTop(), bar->GetThumbStart() + 20);
    // The seven moves change the value once, so a single report is expected.
    EXPECT_EQ(ValuesToMain(), std::vector<Os::LPARAM>{2});
}

TEST_F(ScrollbarMessages, ZeroStepDragLeavesTheValueAndEmptyRangeHasNoRatio_S2)
{
    // The first bar has a step of 0 and the second a range of 0. Both would be divisors, so the
    // drag keeps the value at 4 and the ratio is given as 0.
    Build({Bar("GWID_SCROLLBAR_TEST", "0", "10", "0", "4"), Bar("GWID_SCROLLBAR_SAME", "5", "5", "1", "5")},
          {"GWID_SCROLLBAR_TEST", "GWID_SCROLLBAR_SAME"});
    CGUIScrollbar* bar = Bar0();
    const int y = bar->GetThumb()->GetTop() + 10;
    Drag(110, y, 30);
    LeftUp(110, y + 30);
    EXPECT_FLOAT_EQ(bar->GetValue(), 4.0f);
    EXPECT_EQ(Find<CGUIScrollbar>("GWID_SCROLLBAR_SAME")->GetRatio(), 0.0f);
}

TEST_F(ScrollbarMessages, NegativeStepTrackClickStaysInTheRange_S3)
{
    Build({Bar("GWID_SCROLLBAR_TEST", "-10", "10", "-5", "-9.8")}, {"GWID_SCROLLBAR_TEST"});
    CGUIScrollbar* bar = Bar0();
    // The bar ends at y 260 and its lower button starts at 240, so 235 is on the track below the
    // thumb. With a negative value and step the page amount is negative too, and the result would
    // fall below -10 without the limit.
    Click(110, bar->GetBottom() - 25);
    EXPECT_GE(bar->GetValue(), -10.0f);
    EXPECT_LE(bar->GetValue(), 10.0f);
}

TEST_F(ScrollbarMessages, BarWithTooFewChildrenIgnoresInput_S1)
{
    // With a single child there is no second button and no thumb, so the clicks on the button and
    // on the track must both leave the value at 3.
    WriteRecords("Scrollbars.txt", {Record(SRecord{"GWID_SCROLLBAR_TEST", 0, 0, 20, 160, {"GWID_COMMONBUTTON_ARROWUP"}},
                                           {"0", "0", "10", "1", "3"})});
    WriteRecords("NewCommonButtons.txt", {Record({"GWID_COMMONBUTTON_ARROWUP", 0, 0, 20, 20})});
    WriteRecords("NewMenues.txt",
                 {Record(SRecord{"GWID_MENU_BARS", 100, 100, 600, 400, {"GWID_SCROLLBAR_TEST"}}, {"0", "1"})});
    Open("GWID_MENU_BARS");
    Click(110, 110);
    Click(110, 200);
    EXPECT_FLOAT_EQ(Bar0()->GetValue(), 3.0f);
    EXPECT_EQ(Bar0()->GetThumb(), nullptr);
}

TEST_F(ScrollbarMessages, StepButtonsClampAndDisableAtTheEnds)
{
    Build({Bar("GWID_SCROLLBAR_TEST", "0", "10", "2", "1")}, {"GWID_SCROLLBAR_TEST"});
    CGUIScrollbar* bar = Bar0();
    Click(110, 110); // P: 1 - 2 stops at min
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.0f);
    // State 3 is disabled: at the minimum the first button has nothing left to do. The step up to
    // 2 below has to enable it again.
    EXPECT_EQ(bar->GetFirstStepButton()->GetState(), 3);
    Click(110, 250); // Q
    EXPECT_FLOAT_EQ(bar->GetValue(), 2.0f);
    EXPECT_NE(bar->GetFirstStepButton()->GetState(), 3);
}

// Holding Q with 16-ms frames: repeats after 600 ms, then 200, 200, 200,
// then 170 and 144.5 ms; the release starts the schedule over at 700.
TEST_F(ScrollbarMessages, HeldStepButtonRepeatsOnTheFrameTime)
{
    // The range is wide enough that no repeat runs into the maximum. That matters because the loop
    // notices a repeat by the changed value.
    Build({Bar("GWID_SCROLLBAR_TEST", "0", "1000", "1", "0")}, {"GWID_SCROLLBAR_TEST"});
    CGUIScrollbar* bar = Bar0();
    MoveTo(110, 250);
    LeftDown(110, 250);
    // The press itself makes the first step at once; the repeats are counted from here.
    EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f);
    std::vector<int> repeatTimes;
    float last = bar->GetValue();
    // 120 frames are 1920 ms. The six intervals add up to about 1515 ms, and up to 32 ms of
    // rounding for each still fits.
    for (int frame = 1; frame <= 120; ++frame) {
        // Rendering is what advances the repeat, so the frame time has to be set before it.
        SetGuiFrameTime(16);
        RenderGui();
        if (bar->GetValue() != last) {
            repeatTimes.push_back(frame * 16);
            last = bar->GetValue();
        }
    }
    // After the three intervals of 200 each is 0.85 of the one before: 170, then 144.5. The last
    // is rounded up to 145, which the - 1 in the check allows for.
    const int intervals[] = {600, 200, 200, 200, 170, 145};
    ASSERT_GE(repeatTimes.size(), std::size(intervals));
    int previous = 0;
    for (std::size_t i = 0; i < std::size(intervals); ++i) {
        EXPECT_GE(repeatTimes[i] - previous, intervals[i] - 1) << i;
        EXPECT_LT(repeatTimes[i] - previous, intervals[i] + 32) << i;
        previous = repeatTimes[i];
    }
    LeftUp(110, 250);
    MoveTo(110, 250);
    LeftDown(110, 250);
    // Read after the press, because the press already changes the value and would otherwise look
    // like the first repeat.
    last = bar->GetValue();
    int firstAfterReset = 0;
    // 0 stands for no repeat yet and ends the loop once replaced. If nothing repeats within 960 ms
    // it stays 0 and fails the check for 700.
    for (int frame = 1; frame <= 60 && firstAfterReset == 0; ++frame) {
        SetGuiFrameTime(16);
        RenderGui();
        if (bar->GetValue() != last) {
            firstAfterReset = frame * 16;
        }
    }
    EXPECT_GE(firstAfterReset, 700);
    EXPECT_LT(firstAfterReset, 732);
}

TEST_F(ScrollbarMessages, SpinLabelShowsTheValueAndKeepsItsBarAfterSetText_L1_L3)
{
    // The spin bar has two step buttons and no thumb, and it sits inside the label as a child.
    WriteRecords(
        "Scrollbars.txt",
        {Record(
            SRecord{
                "GWID_SCROLLBAR_SPINBAR", 0, 0, 20, 40, {"GWID_COMMONBUTTON_ARROWUP", "GWID_COMMONBUTTON_ARROWDOWN"}},
            {"0", "-20", "20", "1", "-12"})});
    WriteRecords("NewCommonButtons.txt", {Record({"GWID_COMMONBUTTON_ARROWUP", 0, 0, 20, 20}),
                                          Record({"GWID_COMMONBUTTON_ARROWDOWN", 0, 0, 20, 20})});
    WriteRecords("LabelFields.txt",
                 {Record(SRecord{"GWID_LABELFIELD_SPIN", 10, 10, 120, 40, {"GWID_SCROLLBAR_SPINBAR"}},
                         {"", "3", "0", "0", "0"})});
    WriteRecords("NewMenues.txt",
                 {Record(SRecord{"GWID_MENU_SPIN", 100, 100, 400, 200, {"GWID_LABELFIELD_SPIN"}}, {"0", "1"})});
    Open("GWID_MENU_SPIN");
    auto* label = Find<CGUILabelField>("GWID_LABELFIELD_SPIN");
    ASSERT_NE(label, nullptr);
    // The label shows the bar's value with a blank after the minus sign.
    EXPECT_EQ(label->GetShownText(), "- 12");
    ASSERT_EQ(label->GetChildren().size(), 1u);
    EXPECT_EQ(label->GetChildren().front()->GetRight(), label->GetRight());
    // Setting a text must not remove the bar from the label's children.
    label->SetText("abc");
    ASSERT_EQ(label->GetChildren().size(), 1u);
    const CGUIBasicWindow* q = Find<CGUIScrollbar>("GWID_SCROLLBAR_SPINBAR")->GetSecondStepButton();
    Click(q->GetLeft() + 5, q->GetTop() + 5);
    // The click adds the step of 1 to -12, and the label shows the value again in place of the
    // text set before.
    EXPECT_EQ(label->GetShownText(), "- 11");
}

// Build opens a container whose record carries the bar's fields followed by the row settings. The
// tests move the view or change the row count and read the visible rows through Shown.
class ContainerMessages : public WidgetTest::CWidgetWorld {
protected:
    // Ten label rows of 30 pixels, four shown at a time, each holding a
    // common button that reports its releases.
    void Build(const char* onDemand, const char* value, const char* max)
    {
        // After the bar's value come the on-demand flag, the number of visible rows, 4, the row
        // count, 10, and a name for each row. All ten rows share one name and so one id, which
        // means a row is told apart by its index.
        WriteRecords(
            "Scrollbars.txt",
            {Record(SRecord{"GWID_SCROLLBARCONTAINER_ROWS",
                            0,
                            0,
                            200,
                            200,
                            {"GWID_COMMONBUTTON_ARROWUP", "GWID_COMMONBUTTON_ARROWDOWN", "GWID_COMMONBUTTON_SLIDER"}},
                    {"0", "0", max, "1", value, onDemand, "0 0", "4", "10", "GWID_LABELFIELD_ROW",
                     "GWID_LABELFIELD_ROW", "GWID_LABELFIELD_ROW", "GWID_LABELFIELD_ROW", "GWID_LABELFIELD_ROW",
                     "GWID_LABELFIELD_ROW", "GWID_LABELFIELD_ROW", "GWID_LABELFIELD_ROW", "GWID_LABELFIELD_ROW",
                     "GWID_LABELFIELD_ROW"})});
        WriteRecords("NewCommonButtons.txt", {Record({"GWID_COMMONBUTTON_ARROWUP", 0, 0, 200, 20}),
                                              Record({"GWID_COMMONBUTTON_ARROWDOWN", 0, 0, 200, 20}),
                                              Record({"GWID_COMMONBUTTON_SLIDER", 0, 0, 200, 20}),
                                              Record({"GWID_COMMONBUTTON_ROWBUTTON", 0, 0, 150, 30})});
        WriteRecords("LabelFields.txt",
                     {Record(SRecord{"GWID_LABELFIELD_ROW", 0, 0, 200, 30, {"GWID_COMMONBUTTON_ROWBUTTON"}},
                             {"", "0", "0", "0", "0"})});
        WriteRecords(
            "NewMenues.txt",
            {Record(SRecord{"GWID_MENU_ROWS", 100, 100, 400, 400, {"GWID_SCROLLBARCONTAINER_ROWS"}}, {"0", "1"})});
        Open("GWID_MENU_ROWS");
        container = Find<CGUIScrollbarContainer>("GWID_SCROLLBARCONTAINER_ROWS");
        ASSERT_NE(container, nullptr);
        Forget();
    }

    // Returns the indexes in the whole list, in rising order, not the positions on the screen.
    std::vector<std::size_t> Shown() const
    {
        std::vector<std::size_t> shown;
        for (std::size_t i = 0; i < container->GetRowCount(); ++i) {
            if (container->GetRow(i)->IsVisible()) {
                shown.push_back(i);
            }
        }
        return shown;
    }

    CGUIScrollbarContainer* container = nullptr;
};

TEST_F(ContainerMessages, ShowsRowsFromTheValueAndReportsARowRelease)
{
    Build("0", "2", "6");
    // The value is the index of the first visible row: 2 shows rows 2 to 5, and the maximum is 10
    // - 4 = 6.
    EXPECT_EQ(Shown(), (std::vector<std::size_t>{2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(container->GetMax(), 6.0f);
    const CGUIBasicWindow* row = container->GetRow(3);
    RightDown(row->GetLeft() + 10, row->GetTop() + 10);
    RightUp(row->GetLeft() + 10, row->GetTop() + 10);
    const auto reports = Received(2313);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].word, GwidHash("GWID_COMMONBUTTON_ROWBUTTON"));
    // The low 16 bits hold the row's index in the whole list, 3, although it is the second row on
    // the screen. The high half holds 517.
    EXPECT_EQ(reports[0].value, 517 * 65536 + 3);
}

TEST_F(ContainerMessages, ShrinkingTheListKeepsTheViewInside_S4)
{
    Build("0", "6", "6");
    EXPECT_EQ(Shown(), (std::vector<std::size_t>{6, 7, 8, 9}));
    // Three rows are fewer than the four places, so the maximum becomes 0 and the value has to
    // drop from 6 to 0; otherwise no row would be visible.
    container->SetItemCount(3);
    EXPECT_EQ(Shown(), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_FLOAT_EQ(container->GetValue(), 0.0f);
    container->SetItemCount(0);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ContainerMessages, OnDemandRowsGrowOnlyPastTheEnd_S5)
{
    Build("1", "0", "0");
    // With the on-demand flag the container starts empty, even though the record names ten rows.
    EXPECT_EQ(container->GetRowCount(), 0u);
    const GWID button = GwidHash("GWID_COMMONBUTTON_ROWBUTTON");
    // Index 7 is far past the end, but one row is added, not eight, and the element comes from
    // that row.
    EXPECT_NE(container->GetRowElement(7, button), nullptr);
    EXPECT_EQ(container->GetRowCount(), 1u);
    // Row 0 exists, so a name that is not found gives null without adding a row.
    EXPECT_EQ(container->GetRowElement(0, GwidHash("GWID_COMMONBUTTON_NONE")), nullptr);
    EXPECT_EQ(container->GetRowCount(), 1u);
    // Index 1 equals the count and is past the end, so a row is added before the search, and it
    // stays although the search fails.
    EXPECT_EQ(container->GetRowElement(1, GwidHash("GWID_COMMONBUTTON_NONE")), nullptr);
    EXPECT_EQ(container->GetRowCount(), 2u);
    // The button's id is the same in both rows, so the row has to be found from the element's
    // pointer.
    EXPECT_EQ(container->FindRowOf(container->GetRowElement(1, button)), 1);
}

} // namespace
