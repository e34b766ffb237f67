// List fields with a real font (the rows need a line height): following
// the newest row, removing rows, the own scrollbar, and indexes from
// messages that lie past the rows.
#include "gui/core/GuiDispatch.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/GuiWidgetClasses.h"
#include "gui/widgets/labels/CGUILabelField.h"
#include "gui/widgets/lists/CGUIListField.h"
#include "gui/widgets/lists/CGUITable.h"
#include "gui/widgets/scrollbars/CGUIScrollbar.h"
#include "tests/gui/GuiGlWorld.h"
#include "tests/gui/gallery/GalleryScene.h"

#include <algorithm>

namespace {

// SetUp opens the widget gallery and picks its list and table out by name. The tests then add,
// select and remove rows, by direct calls or by window messages, and compare the rows with the
// labels that show them.
class ListFieldRows : public GuiTest::CGuiGlWorld {
protected:
    void SetUp() override
    {
        CGuiGlWorld::SetUp();
        // Over the core gallery's probe classes.
        RegisterGuiWidgetClasses();
        // The widget classes must be registered before this, because the gallery's windows are
        // made here and the casts below need the real list and table.
        WidgetGallery::OpenGallery(0, 0);
        list = dynamic_cast<CGUIListField*>(WidgetGallery::FindWidget("GWID_LISTFIELD_GALLERY"));
        table = dynamic_cast<CGUITable*>(WidgetGallery::FindWidget("GWID_TABLE_GALLERY"));
        ASSERT_NE(list, nullptr);
        ASSERT_NE(table, nullptr);
        // A row height of 0 would mean no font, and the first test divides by it. A fatal failure
        // in SetUp keeps the test body from running.
        ASSERT_GT(list->GetRowHeight(), 0u);
    }

    void Add(const char* text) { SendToGuiWindow(list, 2316, reinterpret_cast<Os::WPARAM>(text), 0, nullptr); }
    // Numbering starts at 0 on each call, so a row's number equals its index just for the first
    // call on an empty list.
    void AddRows(int count)
    {
        for (int i = 0; i < count; ++i) {
            list->AddRow(("Zeile " + std::to_string(i)).c_str());
        }
    }
    // The list takes its scrollbar in and out of its children, so membership there is what tells
    // whether it is shown.
    bool ScrollbarShown() const
    {
        const auto& children = list->GetChildren();
        return std::find(children.begin(), children.end(), list->GetOwnScrollbar()) != children.end();
    }
    // The index counts labels from the top of the view, not rows: label n shows row GetTopRow() +
    // n.
    std::string LabelText(std::size_t label) const { return list->GetRowLabel(label)->GetShownText(); }

    CGUIListField* list = nullptr;
    CGUITable* table = nullptr;
};

TEST_F(ListFieldRows, TheViewFollowsTheNewestRowAndTheOwnerLearnsTheRange)
{
    const std::size_t labels = list->GetRowLabelCount();
    ASSERT_EQ(labels, list->GetHeight() / list->GetRowHeight());
    AddRows(static_cast<int>(labels));
    EXPECT_EQ(list->GetTopRow(), 0);
    EXPECT_FALSE(ScrollbarShown());
    // One row more than fits: the top row becomes rows - labels = 1, the new row with index labels
    // is selected, and it appears in the last label.
    list->AddRow("neu");
    EXPECT_EQ(list->GetTopRow(), 1);
    EXPECT_EQ(list->GetSelected(), static_cast<int32_t>(labels));
    EXPECT_EQ(LabelText(labels - 1), "neu");
    ASSERT_TRUE(ScrollbarShown());
    // The range ends at the highest possible top row, rows - visible = 1.
    EXPECT_FLOAT_EQ(list->GetOwnScrollbar()->GetMax(), 1.0f);
    EXPECT_LT(static_cast<uint32_t>(list->GetCopyWidth()), list->GetWidth());

    // A table's column tells the table: rows - 1 and rows - visible, so its
    // scrollbar follows to the end.
    const auto columns = table->GetColumns();
    // The loop ends as soon as column 0 has one row more than it has labels, so the range checked
    // below is again exactly 1.
    do {
        const CGUITable::ColumnTexts texts = {"Kompanie", "3"};
        SendToGuiWindow(table, 2321, reinterpret_cast<Os::WPARAM>(&texts), 0, nullptr);
    } while (columns[0]->GetRowCount() <= columns[0]->GetRowLabelCount());
    EXPECT_FLOAT_EQ(table->GetScrollbar()->GetMax(), 1.0f);
    EXPECT_FLOAT_EQ(table->GetScrollbar()->GetValue(), 1.0f);
}

// Rows 0 and 2 have the same text and row 2 is selected. Removing by index leaves Panzer, Jeep;
// removing the first match by text would leave Jeep, Panzer.
TEST_F(ListFieldRows, RemovesTheSelectedRowNotTheFirstWithItsText_F3)
{
    list->AddRow("Panzer");
    list->AddRow("Jeep");
    list->AddRow("Panzer");
    SendToGuiWindow(list, 2319, 2, 0, nullptr);
    list->RemoveSelectedRow();
    ASSERT_EQ(list->GetRowCount(), 2u);
    EXPECT_EQ(list->GetRow(0).text, "Panzer");
    EXPECT_EQ(list->GetRow(1).text, "Jeep");
    EXPECT_EQ(LabelText(2), "");
}

TEST_F(ListFieldRows, RemovingTheLastRowKeepsTheSelectionInside_F4)
{
    const int rows = static_cast<int>(list->GetRowLabelCount()) + 2;
    AddRows(rows);
    EXPECT_GT(list->GetTopRow(), 0);
    list->RemoveSelectedRow();
    // The selection was on the last row, rows - 1. After the removal that index is past the end,
    // so it moves to the new last row, rows - 2.
    EXPECT_EQ(list->GetSelected(), rows - 2);
    EXPECT_EQ(list->GetSelectedRow().text, "Zeile " + std::to_string(rows - 2));
    while (list->GetRowCount() > 0) {
        list->RemoveSelectedRow();
    }
    // With no rows left the selection is -1, and GetSelectedRow still has to return a row with an
    // empty text instead of reading the list.
    EXPECT_EQ(list->GetSelected(), -1);
    EXPECT_EQ(list->GetSelectedRow().text, "");
}

TEST_F(ListFieldRows, ClearedFieldStillDrawsItsSelection_F5)
{
    AddRows(3);
    list->Clear();
    // Drawing right after Clear checks that a selection left from the three rows is not used to
    // read a row that is gone.
    DrawGui();
    list->AddRow("wieder da");
    DrawGui();
    EXPECT_EQ(list->GetSelected(), 0);
    EXPECT_EQ(LabelText(0), "wieder da");
}

TEST_F(ListFieldRows, IndexesFromMessagesStayInsideTheRows_F6)
{
    AddRows(3);
    // Three rows fit in the view, so the highest top row is 0 and the 40 is cut down to it.
    SendToGuiWindow(list, 2313, 40, 0, nullptr);
    EXPECT_EQ(list->GetTopRow(), 0);
    // Casting through intptr_t widens the negative number with its sign before it becomes
    // unsigned. An index of -5 ends on the last row, 2, while -1 means no selection.
    SendToGuiWindow(list, 2319, static_cast<Os::WPARAM>(static_cast<intptr_t>(-5)), 0, nullptr);
    EXPECT_EQ(list->GetSelected(), 2);
    SendToGuiWindow(list, 2319, static_cast<Os::WPARAM>(static_cast<intptr_t>(-1)), 0, nullptr);
    EXPECT_EQ(list->GetSelected(), -1);
    // Index 3 is one past the three rows and -1 lies before them; neither call may add a row.
    list->SetRowText(3, "weg");
    list->SetRowText(-1, "weg");
    EXPECT_EQ(list->GetRowCount(), 3u);
    AddRows(static_cast<int>(list->GetRowLabelCount()));
    // There are now labels + 3 rows, so 1000 is limited to a top row of 3 and the last label shows
    // the last row.
    SendToGuiWindow(list, 2313, 1000, 0, nullptr);
    EXPECT_EQ(list->GetTopRow(), static_cast<int32_t>(list->GetRowCount() - list->GetRowLabelCount()));
    EXPECT_EQ(LabelText(list->GetRowLabelCount() - 1), list->GetRow(list->GetRowCount() - 1).text);
}

TEST_F(ListFieldRows, TheOwnScrollbarComesBackWhenTheRowsOverflowAgain_F8)
{
    const int labels = static_cast<int>(list->GetRowLabelCount());
    AddRows(labels + 1);
    ASSERT_TRUE(ScrollbarShown());
    const int32_t narrowed = list->GetCopyRight();
    // Two removals take labels + 1 rows down to labels - 1, which fit again, so the text area gets
    // its full width back.
    list->RemoveSelectedRow();
    list->RemoveSelectedRow();
    EXPECT_FALSE(ScrollbarShown());
    EXPECT_EQ(list->GetCopyRight(), list->GetRight());
    AddRows(3);
    EXPECT_TRUE(ScrollbarShown());
    // The right edge has to match the first narrowing exactly; taking the scrollbar's width off
    // twice would move it further left.
    EXPECT_EQ(list->GetCopyRight(), narrowed);
}

} // namespace
