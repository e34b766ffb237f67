// Tables and list fields through their messages: the column layout read
// from the seven settings lines, the scrollbar that follows the rows, the
// relays to every column, and list fields that have no font.
#include "gui/core/GuiDispatch.h"
#include "gui/widgets/lists/CGUIListField.h"
#include "gui/widgets/lists/CGUITable.h"
#include "gui/widgets/scrollbars/CGUIScrollbar.h"
#include "tests/gui/CWidgetWorld.h"

namespace {

using GuiTest::SRecord;
using WidgetTest::Record;

// These tests drive a two-column table with numbered window messages and check its layout, its
// scrollbar and the rows its columns hold. Build comes first in each test: it writes the record
// files, opens the menu and sets table_, which the test then uses. Messages that ask for something
// carry the address of a variable in their word, so the test reads the answer from its own
// variable after sending.
class TableMessages : public WidgetTest::CWidgetWorld {
protected:
    // The arguments are raw text for the table's settings. A header of "0" leaves the button names
    // out; any other text, such as "20", adds both names after the two widths.
    void Build(const char* separator, const char* scrollbar, const char* header = "0")
    {
        const bool withHeader = std::string(header) != "0";
        std::vector<std::string> lines = {header, "100", "50"};
        if (withHeader) {
            lines.insert(lines.end(), {"GWID_ELEMENTBUTTON_H1", "GWID_ELEMENTBUTTON_H2"});
        }
        // Seven lines close the settings in either case, so their position depends on the header:
        // they start at the fourth line without button names and at the sixth with them. A line
        // added or dropped before them would shift the meaning of each.
        lines.insert(lines.end(), {"0", separator, "0", scrollbar, "16", "0", "0"});
        std::string table =
            GuiTest::RecordText(SRecord{"GWID_TABLE_T", 10, 10, 200, 200, {"GWID_LISTFIELD_A", "GWID_LISTFIELD_B"}});
        for (const std::string& line : lines) {
            table += "Own:\t" + line + "\n";
        }
        m_folder.WriteFile("ini/gui/Tables.txt", "HEADER:\tHEADER\nDATA:\tDATA\n" + table);
        // The fourth numbers in these two records, 50 for A and 100 for B, agree with the widths
        // that the columns end up with in the layout test.
        WriteRecords("ListFields.txt", {Record(SRecord{"GWID_LISTFIELD_A", 0, 0, 50, 100, {}, true}, {"0"}),
                                        Record(SRecord{"GWID_LISTFIELD_B", 0, 0, 100, 100, {}, true}, {"0"})});
        WriteRecords("ElementButtons.txt", {Record({"GWID_ELEMENTBUTTON_H1", 0, 0, 10, 10}),
                                            Record({"GWID_ELEMENTBUTTON_H2", 0, 0, 10, 10})});
        WriteRecords(
            "Scrollbars.txt",
            {Record(SRecord{"GWID_SCROLLBAR_SCROLLTEXT",
                            0,
                            0,
                            16,
                            100,
                            {"GWID_COMMONBUTTON_ARROWUP", "GWID_COMMONBUTTON_ARROWDOWN", "GWID_COMMONBUTTON_SLIDER"}},
                    {"0", "0", "0", "1", "0"})});
        WriteRecords("NewCommonButtons.txt", {Record({"GWID_COMMONBUTTON_ARROWUP", 0, 0, 16, 16}),
                                              Record({"GWID_COMMONBUTTON_ARROWDOWN", 0, 0, 16, 16}),
                                              Record({"GWID_COMMONBUTTON_SLIDER", 0, 0, 16, 16})});
        WriteRecords("NewMenues.txt",
                     {Record(SRecord{"GWID_MENU_TABLE", 100, 100, 400, 300, {"GWID_TABLE_T"}}, {"0", "1"})});
        // The record files have to be on disk by now, because opening the menu builds the table
        // and its parts from them.
        Open("GWID_MENU_TABLE");
        table_ = Find<CGUITable>("GWID_TABLE_T");
        ASSERT_NE(table_, nullptr);
    }

    CGUITable* table_ = nullptr;
};

TEST_F(TableMessages, ColumnsStandSideBySideInReverseRecordOrder)
{
    Build("4278190335", "1");
    const auto columns = table_->GetColumns();
    ASSERT_EQ(columns.size(), 2u);
    // The table's record names A before B, yet column 0 is B. The width lines count in column
    // order, so the first one, 100, belongs to B and column 1 begins 100 pixels further right.
    EXPECT_EQ(columns[0]->GetName(), "GWID_LISTFIELD_B");
    EXPECT_EQ(columns[0]->GetLeft(), table_->GetLeft());
    EXPECT_EQ(columns[0]->GetWidth(), 100u);
    EXPECT_EQ(columns[1]->GetLeft(), table_->GetLeft() + 100);
    EXPECT_EQ(columns[1]->GetWidth(), 50u);
    // The settings lines follow the widths directly (L = 22): the number
    // is a colour, and the scrollbar was asked for.
    EXPECT_FALSE(table_->HasSeparators());
    // 4278190335 is 4278190080 (0xFF000000) plus 255 (0xFF), which gives 0xFF0000FF.
    EXPECT_EQ(table_->GetSeparatorColour(), 0xFF0000FFu);
    ASSERT_NE(table_->GetScrollbar(), nullptr);
}

TEST_F(TableMessages, HeaderButtonsStandAboveTheirColumns)
{
    Build("4278190335", "0", "20");
    EXPECT_EQ(table_->GetScrollbar(), nullptr);
    // The buttons are reversed like the columns: H2, named last, stands above column 0 and spans
    // its 100 pixels, and H1 starts where H2 ends.
    const CGUIBasicWindow* h2 = FindGuiWindow(GwidHash("GWID_ELEMENTBUTTON_H2"));
    const CGUIBasicWindow* h1 = FindGuiWindow(GwidHash("GWID_ELEMENTBUTTON_H1"));
    ASSERT_NE(h1, nullptr);
    EXPECT_EQ(h2->GetLeft(), table_->GetLeft());
    EXPECT_EQ(h2->GetRight(), table_->GetLeft() + 100);
    EXPECT_EQ(h2->GetBottom(), table_->GetTop() + 20);
    EXPECT_EQ(h1->GetLeft(), table_->GetLeft() + 100);
    // The header's 20 pixels are taken from the top of the table, so the columns begin below the
    // buttons.
    EXPECT_EQ(table_->GetColumns()[0]->GetTop(), table_->GetTop() + 20);
}

TEST_F(TableMessages, HeaderButtonPressesAndClicksLikeAButton)
{
    Build("4278190335", "0", "20");
    const CGUIBasicWindow* h2 = FindGuiWindow(GwidHash("GWID_ELEMENTBUTTON_H2"));
    const int x = h2->GetLeft() + 10;
    const int y = h2->GetTop() + 10;
    // What was recorded up to here is dropped, so that the counts below cover the mouse steps
    // alone.
    Forget();
    MoveTo(x, y);
    EXPECT_EQ(h2->GetState(), 2);
    LeftDown(x, y);
    EXPECT_EQ(h2->GetState(), 1);
    LeftUp(x, y);
    // The pointer has not moved since the press, yet the state goes to 0 on release and not back
    // to the 2 it had under the pointer.
    EXPECT_EQ(h2->GetState(), 0);
    const auto sounds = Received(2334);
    ASSERT_EQ(sounds.size(), 1u);
    // The one 2334 message names the pressed button by its hash. A header click sends no command,
    // unlike what a menu button might be expected to do.
    EXPECT_EQ(sounds[0].word, GwidHash("GWID_ELEMENTBUTTON_H2"));
    EXPECT_TRUE(Received(GuiCommand).empty());
}

TEST_F(TableMessages, ScrollbarStandsAtTheRightEdge_T2)
{
    Build("4278190335", "1");
    const CGUIScrollbar* bar = table_->GetScrollbar();
    EXPECT_EQ(bar->GetRight(), table_->GetRight());
    EXPECT_EQ(bar->GetLeft(), table_->GetRight() - 16);
    // Guards against a bar whose edges are swapped or that has no width.
    EXPECT_LT(bar->GetLeft(), bar->GetRight());
}

TEST_F(TableMessages, NewRowsMoveTheScrollbarOnlyWhenItFollows)
{
    Build("4278190335", "1");
    // The first message raises the maximum to 4 and takes the value along to 4.
    SendToGuiWindow(table_, 2316, 9, 4, nullptr);
    EXPECT_FLOAT_EQ(table_->GetScrollbar()->GetMax(), 4.0f);
    EXPECT_FLOAT_EQ(table_->GetScrollbar()->GetValue(), 4.0f);
    // Puts the bar at 1 within 0 to 4, away from its end, so the next message can show that the
    // value stays put.
    table_->GetScrollbar()->SetRange(1.0f, 0.0f, 4.0f);
    SendToGuiWindow(table_, 2316, 3, 4, nullptr);
    EXPECT_FLOAT_EQ(table_->GetScrollbar()->GetValue(), 1.0f);
    // -1 lies outside the bar's range, so a 1 read back can only have come from the table's
    // answer.
    float value = -1.0f;
    SendToGuiWindow(table_, 2326, reinterpret_cast<Os::WPARAM>(&value), 0, nullptr);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TableMessages, WithoutAScrollbarRowMessagesChangeNothing_T1)
{
    Build("4278190335", "0");
    SendToGuiWindow(table_, 2316, 9, 4, nullptr);
    SendToGuiWindow(table_, 2318, 9, 4, nullptr);
    float value = -1.0f;
    SendToGuiWindow(table_, 2326, reinterpret_cast<Os::WPARAM>(&value), 0, nullptr);
    // With no bar to ask, 2326 leaves the caller's variable as it was. A sender has to set a
    // starting value of its own.
    EXPECT_FLOAT_EQ(value, -1.0f);
}

// Headless there is no font: the row height is 0, so the columns make no
// row labels, but they keep their rows and the table its relays.
TEST_F(TableMessages, ColumnsWithoutAFontKeepRowsAndReport_F7)
{
    Build("4278190335", "1");
    // One text per column in column order: "Panzer" goes to column 0 (B) and "12" to column 1 (A).
    // Each message adds a row to both columns, so row 1 of column 1 reads "3".
    const CGUITable::ColumnTexts first = {"Panzer", "12"};
    const CGUITable::ColumnTexts second = {"Jeep", "3"};
    SendToGuiWindow(table_, 2321, reinterpret_cast<Os::WPARAM>(&first), 0, nullptr);
    SendToGuiWindow(table_, 2321, reinterpret_cast<Os::WPARAM>(&second), 0, nullptr);
    const auto columns = table_->GetColumns();
    EXPECT_EQ(columns[0]->GetRowLabelCount(), 0u);
    ASSERT_EQ(columns[0]->GetRowCount(), 2u);
    EXPECT_EQ(columns[1]->GetRow(1).text, "3");
    // Without labels no row is shown, so none can be chosen: the newest
    // row stays selected.
    SendToGuiWindow(table_, 2319, 0, 0, nullptr);
    EXPECT_EQ(columns[0]->GetSelectedRow().text, "Jeep");
    Forget();
    // -7 is neither a row nor the -1 that means no selection, so the 1 below must have been
    // written by the message.
    int32_t index = -7;
    SendToGuiWindow(table_, 2324, reinterpret_cast<Os::WPARAM>(&index), 0, nullptr);
    EXPECT_EQ(index, 1);
    const auto reports = Received(2323);
    ASSERT_EQ(reports.size(), 1u);
    // The report carries the table's hash, not that of a column, so a receiver sees the table as
    // the sender.
    EXPECT_EQ(reports[0].value, static_cast<Os::LPARAM>(GwidHash("GWID_TABLE_T")));
    // Clearing through the table empties its columns and also resets the selection to -1, so no
    // index to a removed row is left.
    SendToGuiWindow(table_, 2330, 0, 0, nullptr);
    EXPECT_EQ(columns[0]->GetRowCount(), 0u);
    EXPECT_EQ(columns[0]->GetSelected(), -1);
}

} // namespace
