// Radio groups: option order, layout, selection by release reports, and
// indexes outside the options.
#include "gui/widgets/buttons/CGUISimpleButton.h"
#include "gui/widgets/lists/CGUIRadioGroup.h"
#include "tests/gui/CWidgetWorld.h"

namespace {

using GuiTest::SRecord;
using WidgetTest::Record;

// Build writes the records for a group of three buttons inside a menu and opens it; the tests then
// read the layout, click options or call Select. Options are numbered in reverse of the record's
// child list.
class RadioGroupMessages : public WidgetTest::CWidgetWorld {
protected:
    // Three vertical options A, B, C of 40 pixels in a group of height.
    void Build(int height, const char* initial, const char* keep = "1")
    {
        // The children are listed A, B, C but the labels C, B, A: the labels already follow the
        // option order, so label 0 belongs to option 0, which is C.
        WriteRecords("RadioGroups.txt",
                     {Record(SRecord{"GWID_RADIOGROUP_T",
                                     10,
                                     10,
                                     200,
                                     height,
                                     {"GWID_SIMPLEBUTTON_A", "GWID_SIMPLEBUTTON_B", "GWID_SIMPLEBUTTON_C"}},
                             {"fuer C", "fuer B", "fuer A", initial, "1", "1", keep})});
        WriteRecords("SimpleButtons.txt",
                     {Record({"GWID_SIMPLEBUTTON_A", 0, 0, 40, 40}), Record({"GWID_SIMPLEBUTTON_B", 0, 0, 40, 40}),
                      Record({"GWID_SIMPLEBUTTON_C", 0, 0, 40, 40})});
        WriteRecords("NewMenues.txt",
                     {Record(SRecord{"GWID_MENU_RADIO", 100, 100, 400, 300, {"GWID_RADIOGROUP_T"}}, {"0", "1"})});
        Open("GWID_MENU_RADIO");
        group = Find<CGUIRadioGroup>("GWID_RADIOGROUP_T");
        // This leaves Build but not the test that called it.
        ASSERT_NE(group, nullptr);
        Forget();
    }

    // Takes the option index, so 0 is C and 2 is A. The index is not checked and has to be below
    // the option count.
    const CGUIBasicWindow* Option(std::size_t i) const { return group->GetChildren()[i]; }

    CGUIRadioGroup* group = nullptr;
};

TEST_F(RadioGroupMessages, OptionsRunInReverseWithEqualGaps)
{
    Build(200, "0");
    EXPECT_EQ(Option(0)->GetName(), "GWID_SIMPLEBUTTON_C");
    EXPECT_EQ(group->GetLabel(0), "fuer C");
    EXPECT_EQ(group->GetSelection(), 2); // initial 0 counts in record order: A
    EXPECT_EQ(Option(2)->GetState(), 1);
    // The three options need 120 of 200 pixels, and the remaining 80 are split over two gaps of
    // 40. From the top that puts A at 0, B at 80 and C at 160.
    EXPECT_EQ(group->GetGap(), 40u);
    EXPECT_EQ(Option(2)->GetTop() - group->GetTop(), 0);
    EXPECT_EQ(Option(1)->GetTop() - group->GetTop(), 80);
    EXPECT_EQ(Option(0)->GetTop() - group->GetTop(), 160);
    // The menu must be discarded, not cached, or the second Build would get the old group with
    // height 200 back.
    CloseGuiWindow(GwidHash("GWID_MENU_RADIO"), true);
    Build(100, "0");
    // 100 pixels are less than the 120 needed. The gap stops at 0 instead of going negative, and
    // the last option runs past the group's end.
    EXPECT_EQ(group->GetGap(), 0u);
    EXPECT_EQ(Option(0)->GetTop() - group->GetTop(), 80);
}

TEST_F(RadioGroupMessages, ReleasingAnOptionSelectsItAndCommandsOnce)
{
    Build(200, "0");
    // A start value that no selection produces, so the check below proves that the binding was
    // written.
    int bound = -5;
    group->SetBinding(&bound, 0);
    const CGUIBasicWindow* b = Option(1);
    Click(b->GetLeft() + 5, b->GetTop() + 5);
    EXPECT_EQ(group->GetSelection(), 1);
    EXPECT_EQ(bound, 1);
    const auto commands = Received(GuiCommand);
    // A click is a press and a release, but it must send a single command, carrying the button's
    // id and the option index.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].word, GwidHash("GWID_SIMPLEBUTTON_B"));
    EXPECT_EQ(commands[0].value, 1);
    EXPECT_EQ(Option(1)->GetState(), 1);
}

TEST_F(RadioGroupMessages, IndexesOutsideTheOptionsSelectNothing_R1)
{
    // The initial index 5 is outside the three options, so the group starts with nothing selected.
    Build(200, "5", "0");
    EXPECT_EQ(group->GetSelection(), -1);
    group->Select(7, false);
    group->Select(-3, true);
    EXPECT_EQ(group->GetSelection(), -1);
    // With true the index counts in record order and is turned round: 3 - 1 - 0 = 2, which is A.
    group->Select(0, true);
    EXPECT_EQ(group->GetSelection(), 2);
    group->ResetState();
    EXPECT_EQ(group->GetSelection(), -1);
    for (std::size_t i = 0; i < group->GetOptionCount(); ++i) {
        EXPECT_EQ(Option(i)->GetState(), 0) << i;
    }
}

} // namespace
