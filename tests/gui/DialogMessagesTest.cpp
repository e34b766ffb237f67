// Dialogs and message boxes: a modal dialog's buttons report through it
// and close it; the message boxes take their text and caption.
#include "gui/core/SGUIState.h"
#include "gui/widgets/labels/CGUILabelField.h"
#include "gui/widgets/windows/CGUIDialog.h"
#include "tests/gui/CWidgetWorld.h"

namespace {

using GuiTest::SRecord;
using WidgetTest::Record;

class DialogMessages : public WidgetTest::CWidgetWorld {
protected:
    void SetUp() override
    {
        CWidgetWorld::SetUp();
        // The dialogs name their children, and the records of those children follow in the files
        // for their own kinds. Child positions count from the dialog's corner: with the dialog at
        // (500, 300), the cancel button at (280, 140) covers x 780-880 and y 440-480 on the
        // screen.
        WriteRecords(
            "Dialogs.txt",
            {Record(
                 SRecord{"GWID_DIALOG_ASK", 500, 300, 400, 200, {"GWID_COMMONBUTTON_OK", "GWID_COMMONBUTTON_CANCEL"}},
                 {"40", "1", "1", "0"}),
             Record(
                 SRecord{"GWID_DIALOG_MESSAGE_QUESTION",
                         500,
                         300,
                         400,
                         200,
                         {"GWID_LABELFIELD_MESSAGEDIALOG_CAPTION_TEXT", "GWID_LABELFIELD_MESSAGEDIALOG_QUESTION_TEXT"}},
                 {"40", "1", "1", "0"})});
        WriteRecords("NewCommonButtons.txt", {Record({"GWID_COMMONBUTTON_OK", 20, 140, 100, 40}),
                                              Record({"GWID_COMMONBUTTON_CANCEL", 280, 140, 100, 40})});
        WriteRecords("LabelFields.txt",
                     {Record(SRecord{"GWID_LABELFIELD_MESSAGEDIALOG_CAPTION_TEXT", 10, 5, 380, 30, {}, true},
                             {"", "0", "0", "0", "0"}),
                      Record(SRecord{"GWID_LABELFIELD_MESSAGEDIALOG_QUESTION_TEXT", 10, 60, 380, 60, {}, true},
                             {"", "0", "0", "0", "0"})});
    }

    static bool IsOpen(const char* name)
    {
        const auto& open = GetGuiState().openWindows;
        return std::any_of(open.begin(), open.end(),
                           [name](const CGUIBasicWindow* window) { return window->GetName() == name; });
    }
};

// Cancel reports twice, once on the press and once more on the release, and only the release
// closes the dialog. The point (830, 460) is the middle of the button.
TEST_F(DialogMessages, ModalCancelAnswersOnPressAndReleaseThenCloses_D1)
{
    Open("GWID_DIALOG_ASK");
    // Clearing the list here makes the counts below cover the mouse input alone.
    Forget();
    MoveTo(830, 460);
    LeftDown(830, 460);
    // The report's word is the dialog's id and its value the id of the button, so a receiver can
    // tell which button of which dialog was used.
    const auto onPress = Received(2327);
    ASSERT_EQ(onPress.size(), 1u);
    EXPECT_EQ(onPress[0].word, GwidHash("GWID_DIALOG_ASK"));
    EXPECT_EQ(onPress[0].value, static_cast<Os::LPARAM>(GwidHash("GWID_COMMONBUTTON_CANCEL")));
    EXPECT_TRUE(IsOpen("GWID_DIALOG_ASK"));
    LeftUp(830, 460);
    EXPECT_EQ(Received(2327).size(), 2u);
    EXPECT_FALSE(IsOpen("GWID_DIALOG_ASK"));
}

TEST_F(DialogMessages, ModalOkAnswersOnceOnRelease_D1)
{
    Open("GWID_DIALOG_ASK");
    Forget();
    // The OK button starts at (520, 440) and is 100 by 40, so this is its middle. Unlike cancel,
    // the whole click leaves a single report.
    Click(570, 460);
    const auto answers = Received(2327);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].value, static_cast<Os::LPARAM>(GwidHash("GWID_COMMONBUTTON_OK")));
    EXPECT_FALSE(IsOpen("GWID_DIALOG_ASK"));
}

TEST_F(DialogMessages, ModalDialogTakesTheMouseEverywhere)
{
    Open("GWID_DIALOG_ASK");
    // The point (5, 5) lies far outside the dialog, which starts at (500, 300). The input counts
    // as taken all the same, so it does not pass to anything behind, and the dialog stays open.
    EXPECT_TRUE(LeftDown(5, 5));
    EXPECT_TRUE(LeftUp(5, 5));
    EXPECT_TRUE(IsOpen("GWID_DIALOG_ASK"));
}

TEST_F(DialogMessages, MessageBoxTakesTextCaptionAndValue)
{
    const GWID id = GwidHash("GWID_DIALOG_MESSAGE_QUESTION");
    // The call returns 0 here and also below, where no dialog opens, so the result does not tell
    // whether a box came up; the lookup of the window does.
    EXPECT_EQ(ShowGuiMessageDialog(id, "Wirklich beenden?", "Frage", 42), 0);
    auto* dialog = Find<CGUIDialog>("GWID_DIALOG_MESSAGE_QUESTION");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsModalDialog());
    EXPECT_FALSE(dialog->IsDraggable());
    EXPECT_EQ(dialog->GetValue(), 42);
    EXPECT_EQ(Find<CGUILabelField>("GWID_LABELFIELD_MESSAGEDIALOG_QUESTION_TEXT")->GetShownText(), "Wirklich beenden?");
    EXPECT_EQ(Find<CGUILabelField>("GWID_LABELFIELD_MESSAGEDIALOG_CAPTION_TEXT")->GetShownText(), "Frage");
    // An ordinary dialog's id is turned down here: GWID_DIALOG_ASK has a record, yet it does not
    // open this way.
    EXPECT_EQ(ShowGuiMessageDialog(GwidHash("GWID_DIALOG_ASK"), "x", "y", 1), 0);
    EXPECT_FALSE(IsOpen("GWID_DIALOG_ASK"));
}

} // namespace
