// Edit fields and progress bars through window messages: typing into the
// capture, the click that ends editing, and the fill lengths.
#include "gui/core/SGUIState.h"
#include "gui/widgets/fields/CGUIEditField.h"
#include "gui/widgets/fields/CGUIProgressBar.h"
#include "tests/gui/CWidgetWorld.h"

namespace {

using GuiTest::SRecord;
using WidgetTest::Record;

class EditFieldMessages : public WidgetTest::CWidgetWorld {
protected:
    void SetUp() override
    {
        CWidgetWorld::SetUp();
        // The menu stands at (100, 100), so the field covers x 110-410 and y 110-150 on the
        // screen, and the button x 110-210 and y 200-240. The click points in these tests depend
        // on those numbers.
        WriteRecords("EditFields.txt", {Record({"GWID_EDITFIELD_NAME", 10, 10, 300, 40})});
        WriteRecords("SimpleButtons.txt", {Record({"GWID_SIMPLEBUTTON_OK", 10, 100, 100, 40})});
        WriteRecords(
            "NewMenues.txt",
            {Record(SRecord{"GWID_MENU_EDIT", 100, 100, 400, 300, {"GWID_EDITFIELD_NAME", "GWID_SIMPLEBUTTON_OK"}},
                    {"0", "1"})});
        Open("GWID_MENU_EDIT");
        field = Find<CGUIEditField>("GWID_EDITFIELD_NAME");
        ASSERT_NE(field, nullptr);
    }

    // Clicks at (150, 125), inside the field, which makes it the capture window and so the
    // receiver of typed characters.
    void StartEditing() { Click(150, 125); }

    CGUIEditField* field = nullptr;
};

TEST_F(EditFieldMessages, CharactersReachOnlyAnEditingField)
{
    // No field is editing yet, so these two characters are lost and do not turn up once editing
    // starts.
    TypeText("ab");
    EXPECT_EQ(field->GetTypedText(), "");
    StartEditing();
    EXPECT_TRUE(field->IsEditing());
    EXPECT_EQ(GetGuiState().captureWindow, field);
    TypeText("ab\b");
    EXPECT_EQ(field->GetTypedText(), "a");
    // Carriage return ends editing and releases the capture but keeps the text typed so far.
    Type('\r');
    EXPECT_FALSE(field->IsEditing());
    EXPECT_EQ(GetGuiState().captureWindow, nullptr);
    EXPECT_EQ(field->GetTypedText(), "a");
}

// Code 46 removes the first character, as the field's table has it.
TEST_F(EditFieldMessages, TypedFullStopRemovesTheFirstCharacter_E1)
{
    StartEditing();
    // Step by step: "Ab", the full stop leaves "b", then "b1", 0xE4 changes nothing, and "b12" is
    // the end. The literal is split because the escape would otherwise take the 2 as a further hex
    // digit.
    TypeText("Ab.1\xE4"
             "2");
    EXPECT_EQ(field->GetTypedText(), "b12");
}

TEST_F(EditFieldMessages, Windows1252LettersAreIgnored_E3)
{
    StartEditing();
    TypeText("x\xE4\xDF\x80\xFF");
    EXPECT_EQ(field->GetTypedText(), "x");
}

TEST_F(EditFieldMessages, ClickElsewhereEndsEditingAndReachesTheButton)
{
    StartEditing();
    TypeText("Hans");
    Forget();
    // One click does two things: it ends editing in the field and still works the button, which
    // sends exactly one command.
    Click(150, 215);
    EXPECT_FALSE(field->IsEditing());
    const auto commands = Received(GuiCommand);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].word, GwidHash("GWID_SIMPLEBUTTON_OK"));
    // The buffer starts with other text, so the comparison fails unless the binding and message
    // 2306 really bring the typed text into it.
    char buffer[128] = "unchanged";
    field->SetBinding(buffer, 0);
    SendToGuiWindow(field, 2306, 0, 0, nullptr);
    EXPECT_STREQ(buffer, "Hans");
}

TEST_F(EditFieldMessages, TypedTextStandsInsideItsMargins)
{
    StartEditing();
    EXPECT_EQ(field->GetTypedX(), field->GetLeft() + 25);
    EXPECT_EQ(field->GetTypedY(), field->GetTop());
}

class ProgressBarMessages : public WidgetTest::CWidgetWorld {
protected:
    // The strings go unchanged into the bar's record lines, so "2" for seconds means a duration of
    // two seconds. Each call rewrites the same files under the same window names, so a test that
    // builds twice closes the first menu before it builds again.
    CGUIProgressBar* Build(const char* vertical, const char* inverse, const char* bound, const char* seconds,
                           int width = 200, int height = 20)
    {
        // The bar's own lines follow the common ones directly.
        m_folder.WriteFile("ini/gui/ProgressBars.txt",
                           "HEADER:\tHEADER\nDATA:\tDATA\n" +
                               GuiTest::RecordText({"GWID_PROGRESSBAR_T", 0, 0, width, height}) + "Vert:\t" + vertical +
                               "\nInv:\t" + inverse + "\nBound:\t" + bound + "\nSecs:\t" + seconds +
                               "\nColour:\t4278255360\nPic:\t\nUnused:\t\n");
        WriteRecords("NewMenues.txt",
                     {Record(SRecord{"GWID_MENU_BAR", 100, 100, 400, 300, {"GWID_PROGRESSBAR_T"}}, {"0", "1"})});
        Open("GWID_MENU_BAR");
        return Find<CGUIProgressBar>("GWID_PROGRESSBAR_T");
    }

    // The amount travels in the word of message 2311. A counting bar adds it to its time, while a
    // bound bar reads its bound value again, for which an amount of 0 is enough.
    void Add(CGUIProgressBar* bar, Os::WPARAM amount) { SendToGuiWindow(bar, 2311, amount, 0, nullptr); }
};

TEST_F(ProgressBarMessages, CountingFillsByTheDurationsUnit)
{
    CGUIProgressBar* bar = Build("0", "0", "0", "2");
    ASSERT_NE(bar, nullptr);
    // 200 pixels over 2000 milliseconds give 0.1 pixels per millisecond, so two steps of 500 fill
    // 100 pixels.
    EXPECT_FLOAT_EQ(bar->GetUnit(), 0.1f);
    Add(bar, 500);
    Add(bar, 500);
    EXPECT_EQ(bar->GetLength(), 100);
    EXPECT_EQ(bar->GetFillRect().width, 100);
}

TEST_F(ProgressBarMessages, InverseShowsTheRemainder)
{
    CGUIProgressBar* bar = Build("0", "1", "0", "2");
    Add(bar, 1000);
    EXPECT_EQ(bar->GetFillRect().width, 100);
    // Message 2312 sets the count back. The single millisecond after it is worth 0.1 pixels, less
    // than a whole one, so the inverse bar shows its full 200 again.
    SendToGuiWindow(bar, 2312, 0, 0, nullptr);
    Add(bar, 1);
    EXPECT_EQ(bar->GetFillRect().width, 200);
}

TEST_F(ProgressBarMessages, BoundModeScalesByTheBoundMaximum)
{
    CGUIProgressBar* bar = Build("1", "0", "1", "0", 20, 100);
    int value = 50;
    // The value at the time of binding is the maximum: 100 pixels of height over 50 give 2 pixels
    // per unit. The bar keeps the address, so the later 20 is read through it and gives a length
    // of 40.
    bar->SetBinding(&value, 0);
    EXPECT_FLOAT_EQ(bar->GetUnit(), 2.0f);
    value = 20;
    Add(bar, 0);
    EXPECT_EQ(bar->GetLength(), 40);
    const CGUIProgressBar::SFillRect fill = bar->GetFillRect();
    EXPECT_EQ(fill.y, 60); // the colour quad rises from the bottom
    EXPECT_EQ(fill.height, 40);
}

TEST_F(ProgressBarMessages, ZeroDurationZeroMaximumAndOverflowStayInside_P1)
{
    CGUIProgressBar* counting = Build("0", "1", "0", "0");
    // A duration of 0 gives a unit of 0 instead of a division by zero. Even the largest 32-bit
    // amount then adds no length, and the inverse bar stays full at 200.
    EXPECT_EQ(counting->GetUnit(), 0.0f);
    Add(counting, 0xFFFFFFFFu);
    EXPECT_EQ(counting->GetLength(), 0);
    EXPECT_EQ(counting->GetFillRect().width, 200);
    CloseGuiWindow(GwidHash("GWID_MENU_BAR"), true);

    CGUIProgressBar* bound = Build("0", "1", "1", "0");
    int value = 0;
    bound->SetBinding(&value, 0);
    EXPECT_EQ(bound->GetUnit(), 0.0f);
    value = -4;
    bound->SetBinding(&value, 0);
    EXPECT_EQ(bound->GetUnit(), 0.0f);
    value = 1;
    bound->SetBinding(&value, 0);
    // With a maximum of 1 the unit is 200, and 1000000000 times that is far beyond a 32-bit
    // integer. The length has to stop at the bar's 200 pixels, which leaves an inverse bar nothing
    // to show.
    value = 1000000000;
    Add(bound, 0);
    EXPECT_EQ(bound->GetLength(), 200);
    EXPECT_EQ(bound->GetFillRect().width, 0);
}

} // namespace
