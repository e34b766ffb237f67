// Screenshots of every widget class in its states, offscreen at 1920 x 1080
// through the GUI camera: the widget's rectangle plus 8 pixels against
// tests/gui/golden/<Class>_<state>.png. States are reached by window
// messages through the toolkit's hook. KV_UPDATE_GOLDEN=1 rewrites them.
#include "engine/os/window/WindowMessages.h"
#include "gui/core/GuiDispatch.h"
#include "gui/core/GuiTooltip.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/GuiWidgetClasses.h"
#include "gui/widgets/labels/CGUILabelField.h"
#include "gui/widgets/lists/CGUIListField.h"
#include "gui/widgets/scrollbars/CGUIScrollbar.h"
#include "gui/widgets/windows/CGUITooltipMenuWindow.h"
#include "tests/gui/CWidgetWorld.h"
#include "tests/gui/GuiGlWorld.h"
#include "tests/gui/gallery/GalleryScene.h"
#include "tests/support/render/ExpectScreen.h"

#include <algorithm>
#include <functional>

namespace {

using WidgetGallery::FindWidget;

// The tests bring widgets into a state with mouse, key and widget messages, then compare a cut-out
// of the drawn screen with a stored picture. The input helpers send through the hook to m_window,
// and Expect draws the GUI, reads the pixels back and crops them. Nothing is drawn between two
// calls of Expect, so a picture shows the sum of the input sent before it. Within a test the steps
// build on each other, and their order matters.
class WidgetScreens : public GuiTest::CGuiGlWorld {
protected:
    void SetUp() override
    {
        CGuiGlWorld::SetUp();
        // Over the core gallery's probe classes.
        RegisterGuiWidgetClasses();
    }

    void Send(Os::UINT message, Os::WPARAM word, int x, int y)
    {
        WidgetTest::SendThroughHook(m_window.get(), message, word, Os::MakeLParam(x, y));
    }
    void Hover(const CGUIBasicWindow& w) { Send(Os::WM_MOUSEMOVE, 0, CentreX(w), CentreY(w)); }
    // Moves onto the widget first, as a real mouse would, and leaves the button held down. Click
    // adds the release.
    void Press(const CGUIBasicWindow& w)
    {
        Hover(w);
        Send(Os::WM_LBUTTONDOWN, Os::MK_LBUTTON, CentreX(w), CentreY(w));
    }
    void Click(const CGUIBasicWindow& w)
    {
        Press(w);
        Send(Os::WM_LBUTTONUP, 0, CentreX(w), CentreY(w));
    }
    // For spots inside a widget, such as a single row, where the centre that Click uses would hit
    // the wrong place.
    void ClickAt(int x, int y)
    {
        Send(Os::WM_MOUSEMOVE, 0, x, y);
        Send(Os::WM_LBUTTONDOWN, Os::MK_LBUTTON, x, y);
        Send(Os::WM_LBUTTONUP, 0, x, y);
    }
    void Type(const std::string& text)
    {
        // Read as unsigned char, so that a byte above 127 does not turn negative and spread its
        // sign through the message's word.
        for (unsigned char character : text) {
            // The long value follows the layout of WM_CHAR: a repeat count of 1 in the low word
            // and a scan code in the bits from 16 on. The scan code is the same for each
            // character.
            WidgetTest::SendThroughHook(m_window.get(), Os::WM_CHAR, character, 1 | (0x1E << 16));
        }
    }
    static int CentreX(const CGUIBasicWindow& w) { return (w.GetLeft() + w.GetRight()) / 2; }
    static int CentreY(const CGUIBasicWindow& w) { return (w.GetTop() + w.GetBottom()) / 2; }

    // Draws, then compares the window's rectangle and 8 pixels around it.
    void Expect(const CGUIBasicWindow& window, const std::string& golden)
    {
        DrawGui();
        const std::vector<std::uint8_t> screen = ReadPixels();
        // Near the screen's edge the margin shrinks instead of reading outside the image: a window
        // at left 3 would start at -5 and is cut from 0. The golden picture then has the smaller
        // size too.
        const int left = std::clamp(window.GetLeft() - 8, 0, Width);
        const int top = std::clamp(window.GetTop() - 8, 0, Height);
        const int right = std::clamp(window.GetRight() + 8, 0, Width);
        const int bottom = std::clamp(window.GetBottom() + 8, 0, Height);
        std::vector<std::uint8_t> crop;
        for (int y = top; y < bottom; ++y) {
            // Four bytes per pixel. With a width of 1920, row 2 and left 10 start at byte (2 *
            // 1920 + 10) * 4 = 15400. The cast makes the sum run in the iterator's own wide type.
            const auto row = screen.begin() + (static_cast<std::ptrdiff_t>(y) * Width + left) * 4;
            crop.insert(crop.end(), row, row + (right - left) * 4);
        }
        Support::ExpectScreen(std::string(KV_SOURCE_DIR) + "/tests/gui/golden", golden, crop, right - left,
                              bottom - top);
    }

    CGUIBasicWindow& Widget(const char* name)
    {
        CGUIBasicWindow* widget = FindWidget(name);
        // EXPECT and not ASSERT, because ASSERT returns without a value and would not compile in a
        // function that returns a reference.
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }

    // The row counts, 12 in the list and 8 in the table, are part of the golden pictures. Changing
    // them changes what those show.
    void OpenGallery() { ASSERT_NE(WidgetGallery::OpenGallery(12, 8), nullptr); }
};

// className is the first part of the golden picture's name, and widget is the gallery's instance
// that gets drawn.
struct SButtonCase {
    const char* className;
    const char* widget;
};

const SButtonCase ButtonCases[] = {{"CGUISimpleButton", "GWID_SIMPLEBUTTON_GALLERY"},
                                   {"CGUICommonButton", "GWID_COMMONBUTTON_GALLERY"},
                                   {"CGUIElementButton", "GWID_ELEMENTBUTTON_GALLERYHEADER1"}};

TEST_F(WidgetScreens, ButtonsInTheirFourStates)
{
    for (const SButtonCase& button : ButtonCases) {
        const std::string prefix = std::string(button.className) + "_";
        // Pairs the last part of the picture's name with the step that reaches the state from a
        // fresh gallery, as in "CGUICommonButton_hover". std::function is needed because each
        // lambda has its own type.
        const std::pair<const char*, std::function<void(CGUIBasicWindow&)>> states[] = {
            {"normal", [](CGUIBasicWindow&) {}},
            {"hover", [this](CGUIBasicWindow& w) { Hover(w); }},
            {"pressed", [this](CGUIBasicWindow& w) { Press(w); }},
            {"disabled", [](CGUIBasicWindow& w) { EnableGuiWindow(w.GetId(), false); }},
        };
        for (const auto& [state, reach] : states) {
            OpenGallery();
            CGUIBasicWindow& widget = Widget(button.widget);
            reach(widget);
            Expect(widget, prefix + state);
            // Closed after each picture, so the next state starts from newly opened widgets and
            // not from a button still pressed or disabled.
            CloseGuiWindow(GwidHash(WidgetGallery::MenuName), true);
        }
    }
}

TEST_F(WidgetScreens, CheckButtonUncheckedCheckedDisabled)
{
    OpenGallery();
    CGUIBasicWindow& check = Widget("GWID_CHECKBUTTON_GALLERY");
    Expect(check, "CGUICheckButton_unchecked");
    Click(check);
    // Takes the pointer off the widget, so the picture shows the checked look without the hover
    // look.
    Send(Os::WM_MOUSEMOVE, 0, 5, 5);
    Expect(check, "CGUICheckButton_checked");
    // The gallery is not reopened, so the disabled picture follows on from the click above.
    EnableGuiWindow(check.GetId(), false);
    Expect(check, "CGUICheckButton_disabled");
}

TEST_F(WidgetScreens, EditFieldEmptyEditingFull)
{
    OpenGallery();
    CGUIBasicWindow& edit = Widget("GWID_EDITFIELD_GALLERY");
    Expect(edit, "CGUIEditField_empty");
    Click(edit);
    Type("Panzer 4");
    Expect(edit, "CGUIEditField_editing");
    // Typed behind the text already there: 8 characters and then 60 more, 68 in all. The picture
    // shows how the field deals with that many.
    Type(std::string(60, 'W'));
    Expect(edit, "CGUIEditField_full");
}

TEST_F(WidgetScreens, ScrollbarAndContainerAtTheTopAndScrolled)
{
    OpenGallery();
    // A cast to a reference throws on the wrong type, so the test stops here instead of going on
    // with a null pointer.
    auto& bar = dynamic_cast<CGUIScrollbar&>(Widget("GWID_SCROLLBAR_GALLERY"));
    auto& rows = dynamic_cast<CGUIScrollbar&>(Widget("GWID_SCROLLBARCONTAINER_GALLERY"));
    Expect(bar, "CGUIScrollbar_top");
    Expect(rows, "CGUIScrollbarContainer_top");
    for (int i = 0; i < 8; ++i) {
        Click(*bar.GetSecondStepButton());
    }
    Click(*rows.GetSecondStepButton());
    Click(*rows.GetSecondStepButton());
    Send(Os::WM_MOUSEMOVE, 0, 5, 5);
    // One step per click: eight clicks give 8 and two give 2. Checking the values first tells a
    // wrong scroll position from a wrong drawing.
    EXPECT_FLOAT_EQ(bar.GetValue(), 8.0f);
    EXPECT_FLOAT_EQ(rows.GetValue(), 2.0f);
    Expect(bar, "CGUIScrollbar_scrolled");
    Expect(rows, "CGUIScrollbarContainer_scrolled");
}

TEST_F(WidgetScreens, ListFieldAndTableSelectedAndScrolled)
{
    OpenGallery();
    auto& list = dynamic_cast<CGUIListField&>(Widget("GWID_LISTFIELD_GALLERY"));
    CGUIBasicWindow& table = Widget("GWID_TABLE_GALLERY");
    // Label 3 is used next, so at least four labels must exist.
    ASSERT_GT(list.GetRowLabelCount(), 3u);
    ClickAt(list.GetLeft() + 40, list.GetRowLabel(3)->GetTop() + 5);
    // Labels stand for the visible rows, not for fixed ones. If the top row were 5, a click on
    // label 3 would select row 8.
    EXPECT_EQ(list.GetSelected(), list.GetTopRow() + 3);
    ClickAt(table.GetLeft() + 40, table.GetTop() + 24 + 19 * 2 + 5);
    Expect(list, "CGUIListField_selected");
    Expect(table, "CGUITable_selected");
    // Sent after the pictures of the selection, which would otherwise show the scrolled rows.
    SendToGuiWindow(&list, 2313, 0, 0, nullptr);
    SendToGuiWindow(&table, 2313, 3, 0, nullptr);
    Expect(list, "CGUIListField_scrolled");
    Expect(table, "CGUITable_scrolled");
}

TEST_F(WidgetScreens, LabelsWrappedCutAndSpin)
{
    OpenGallery();
    Expect(Widget("GWID_LABELFIELD_GALLERYWRAP"), "CGUILabelField_wrapped");
    auto& cut = dynamic_cast<CGUILabelField&>(Widget("GWID_LABELFIELD_GALLERYCUT"));
    cut.SetWrapMode(false);
    Expect(cut, "CGUILabelField_cut");
    EXPECT_TRUE(cut.IsCut());
    CGUIBasicWindow& spin = Widget("GWID_LABELFIELD_GALLERYSPIN");
    // The bar is looked up among the label's own children, since it belongs to the spin label and
    // is not one of the gallery's listed widgets.
    auto* bar = dynamic_cast<CGUIScrollbar*>(spin.AsParent()->FindChild(GwidHash("GWID_SCROLLBAR_SPINBAR")));
    ASSERT_NE(bar, nullptr);
    for (int i = 0; i < 12; ++i) {
        Click(*bar->GetFirstStepButton());
    }
    Send(Os::WM_MOUSEMOVE, 0, 5, 5);
    // Twelve clicks on the first step button count downwards. The shown text has a space between
    // the sign and the number.
    EXPECT_EQ(spin.GetShownText(), "- 12");
    Expect(spin, "CGUILabelField_spin");
}

TEST_F(WidgetScreens, ProgressBarsByModeAndFill)
{
    OpenGallery();
    for (const char* name : {"GWID_PROGRESSBAR_GALLERYCOLOUR", "GWID_PROGRESSBAR_GALLERYPICTURE",
                             "GWID_PROGRESSBAR_GALLERYINVERSE", "GWID_PROGRESSBAR_GALLERYVERTICAL"}) {
        // All four bars get the same value, so their pictures differ by mode and not by fill.
        SendToGuiWindow(&Widget(name), 2311, 6500, 0, nullptr);
    }
    Expect(Widget("GWID_PROGRESSBAR_GALLERYCOLOUR"), "CGUIProgressBar_horizontal");
    Expect(Widget("GWID_PROGRESSBAR_GALLERYINVERSE"), "CGUIProgressBar_inverse");
    Expect(Widget("GWID_PROGRESSBAR_GALLERYVERTICAL"), "CGUIProgressBar_vertical");
    Expect(Widget("GWID_PROGRESSBAR_GALLERYPICTURE"), "CGUIProgressBar_picture");
}

TEST_F(WidgetScreens, RadioGroupWithTheSecondOptionSelected)
{
    OpenGallery();
    Click(Widget("GWID_SIMPLEBUTTON_GALLERYRADIO2"));
    Send(Os::WM_MOUSEMOVE, 0, 5, 5);
    Expect(Widget("GWID_RADIOGROUP_GALLERY"), "CGUIRadioGroup_selected");
}

TEST_F(WidgetScreens, MenuWithHeaderAndQuestionDialog)
{
    CGUIBasicWindow* menu = Open("GWID_MENU_GALLERYHEADER");
    ASSERT_NE(menu, nullptr);
    Expect(*menu, "CGUIBasicMenuWindow_header");
    // Closed before the dialog opens, since the crop takes in whatever is drawn inside the
    // rectangle, other windows included.
    CloseGuiWindow(menu->GetId(), true);
    CGUIBasicWindow* dialog = Open("GWID_DIALOG_GALLERYQUESTION");
    ASSERT_NE(dialog, nullptr);
    Expect(*dialog, "CGUIDialog_question");
}

// The number picks the label that takes the row: Row(3, ...) refers to GWID_LABELFIELD_GENERIC3.
// Without a rectangle all four values are 0.
STooltipRow Row(int number, const char* text, int kind, int layout, std::array<int32_t, 4> rectangle = {})
{
    STooltipRow row;
    row.element = GwidHash(("GWID_LABELFIELD_GENERIC" + std::to_string(number)).c_str());
    row.text = text;
    row.kind = kind;
    row.layout = layout;
    std::copy(rectangle.begin(), rectangle.end(), row.rectangle);
    return row;
}

TEST_F(WidgetScreens, TooltipFilledWithEveryLayout)
{
    STooltipContent content;
    content.x = 700;
    content.y = 400;
    // Layouts 0 to 4 each occur at least once, and the sixth row is the only one of kind 1, with a
    // picture path as its text.
    content.rows = {Row(1, "Panzerkompanie", 0, 0),
                    Row(2, " ", 0, 0),
                    Row(3, "Reichweite:", 0, 0),
                    Row(4, "4 Felder", 0, 2, {120, -19, 0, 0}),
                    Row(5, "Treibstoff 80", 0, 3, {-280, 0, 0, 4}),
                    Row(6, "graphics/gui/progress_fill.png", 1, 0),
                    Row(7, "no_text_but_dont_skip", 0, 0),
                    Row(8, "Munition 12", 0, 1),
                    Row(9, "Kosten", 0, 4, {200, 110, 290, 130})};
    // Index 7 is the eighth row, "Munition 12", the only one with layout 1. Its position goes into
    // x and y, which Row does not set.
    content.rows[7].x = 0;
    content.rows[7].y = 118;
    OpenGuiTooltip(GwidHash("GWID_MENU_TOOLTIPSBUYMENU"), "GWID_MENU_TOOLTIPSBUYMENU", content);
    auto* tooltip = dynamic_cast<CGUITooltipMenuWindow*>(FindGuiWindow(GwidHash("GWID_MENU_TOOLTIPSBUYMENU")));
    ASSERT_NE(tooltip, nullptr);
    // Shown explicitly, so the picture does not depend on how the tooltip would otherwise come
    // into view.
    tooltip->SetVisible(true);
    Expect(*tooltip, "CGUITooltipMenuWindow_filled");
}

} // namespace
