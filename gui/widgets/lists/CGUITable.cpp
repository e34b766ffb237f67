/*
 * Joins several list fields into a table: each list is a column, and a row is the entries with the
 * same index in all of them. Texts for a row are dealt out to the columns, which report back to
 * the table as their owner when they overflow or lose a row, and from that the table sets the
 * range of its scrollbar. Scrolling and selecting go the other way, as one message passed to all
 * children, which keeps the columns level. The definition must be read before LayoutColumns, which
 * needs the widths and the header height.
 */
#include "gui/widgets/lists/CGUITable.h"

#include "engine/rendering/quads/CTexturedQuad.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/GuiDispatch.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/WidgetSupport.h"
#include "gui/widgets/buttons/CGUIElementButton.h"
#include "gui/widgets/lists/CGUIListField.h"
#include "gui/widgets/scrollbars/CGUIScrollbar.h"

#include <cstdlib>

namespace {
constexpr int32_t ScrollTo = 2313;
// The number a list field takes as a text to add. Coming from a column it carries a row index
// instead, so it is handled here and not passed to the children.
constexpr int32_t RowAdded = 2316;
constexpr int32_t RowRemoved = 2318;
constexpr int32_t SelectRow = 2319;
constexpr int32_t SetRowTexts = 2320;
constexpr int32_t AddRowTexts = 2321;
constexpr int32_t SelectedReport = 2323;
constexpr int32_t CollectSelection = 2324;
constexpr int32_t RemoveSelected = 2325;
constexpr int32_t ReadScrollValue = 2326;
constexpr int32_t ClearColumns = 2330;
}

CGUITable::CGUITable(CGUIBasicWindow* owner, const char* name)
    : CGUIBasicWindow(name, "Tables.txt")
    , CGUIChildWindow(owner, name, "Tables.txt")
    , CGUIParentWindow(name, "Tables.txt")
{
    LoadImages(Widgets::ThemeFolder(GuiFolderTables));
    ReadOwnLines();
    LayoutColumns();
}

CGUITable::~CGUITable() = default;

void CGUITable::ReadOwnLines()
{
    CGUIDefinitionReader& reader = GetGuiDefinitionReader();
    // Taken once at the start: header buttons and the scrollbar join m_children below, while the
    // positions depend on the children the definition gave.
    const unsigned n = m_childCount;
    m_columnWidths.assign(n, 0);
    reader.AddField(CGUIDefinitionReader::T_UINT, SGUIDestination(&m_headerHeight), true);
    for (uint32_t& width : m_columnWidths) {
        reader.AddField(CGUIDefinitionReader::T_UINT, SGUIDestination(&width), false);
    }
    reader.ReadRecord(m_name.c_str(), m_definitionPath.c_str(), 17 + n);
    // Before the scrollbar and the columns are placed, as both start at m_copyTop.
    CutHeaderFromCopy(static_cast<int32_t>(m_headerHeight));

    std::vector<std::string> headerNames(m_headerHeight != 0 ? n : 0);
    if (!headerNames.empty()) {
        reader.AddField(CGUIDefinitionReader::T_PCHAR, SGUIDestination(&headerNames[0], NameCapacity), true);
        for (std::size_t k = 1; k < headerNames.size(); ++k) {
            reader.AddField(CGUIDefinitionReader::T_PCHAR, SGUIDestination(&headerNames[k], NameCapacity), false);
        }
        reader.ReadRecord(m_name.c_str(), m_definitionPath.c_str(), 18 + 2 * n);
    }
    MakeHeaderButtons(headerNames);

    std::string separator;
    reader.SetFields("T_BOOL T_PCHAR T_UINT T_BOOL T_UINT T_BOOL T_UINT",
                     {&m_unusedFlag1, SGUIDestination(&separator, NameCapacity), &m_unusedNumber1, &m_makeScrollbar,
                      &m_scrollbarWidth, &m_unusedFlag2, &m_unusedNumber2});
    // Positions for 3 columns: header height at 20, widths from 21, header names from 24, and
    // these fields from 27, or from 24 when there is no header and so no names.
    reader.ReadRecord(m_name.c_str(), m_definitionPath.c_str(), (m_headerHeight != 0 ? 18 + 3 * n : 18 + 2 * n));
    MakeSeparators(separator);
    if (m_makeScrollbar) {
        MakeScrollbar();
    }
}

void CGUITable::MakeHeaderButtons(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        // Each goes to the front, so the last name comes first: names A, B, C stand as C, B, A
        // from left to right. LayoutColumns pairs headers and lists by children order.
        m_children.push_front(new CGUIElementButton(this, name.c_str()));
    }
}

// A number that reads as non-zero is a colour, never drawn; anything else
// names the picture.
void CGUITable::MakeSeparators(const std::string& separator)
{
    if (!GuiReadsAsZero(separator.c_str()) || separator.empty()) {
        m_separatorColour = GuiReadUnsigned(separator.c_str());
        return;
    }
    m_separatorColour = CGUIBasicWindow::NoColour;
    CGUIDrawHelper* helper = GetGuiState().drawHelper.get();
    if (helper == nullptr) {
        return;
    }
    const std::string path = Widgets::ThemeFolder(GuiFolderTables) + separator;
    // One picture for each inner boundary, so 3 columns need 2; picture i belongs at the left edge
    // of column i + 1.
    for (std::size_t boundary = 1; boundary < m_columnWidths.size(); ++boundary) {
        m_separators.push_back(helper->CreatePicture(path, 0, 1, 1, 0.0f, 0.0f));
    }
}

// At the table's right edge beside the row area; the columns keep their
// widths (the data leaves room).
void CGUITable::MakeScrollbar()
{
    auto* bar = new CGUIScrollbar(this, "GWID_SCROLLBAR_SCROLLTEXT");
    Widgets::SetAbsoluteBounds(*bar, m_right - static_cast<int32_t>(m_scrollbarWidth), m_copyTop, m_right, m_bottom);
    // Empty until a column reports more rows than fit.
    bar->SetRange(0.0f, 0.0f, 0.0f);
    m_scrollbar = bar;
    m_children.push_front(bar);
}

int32_t CGUITable::ColumnLeft(std::size_t column) const
{
    // With m_left 50 and widths 100, 80 and 60, column 2 starts at 230.
    int64_t left = m_left;
    for (std::size_t k = 0; k < column && k < m_columnWidths.size(); ++k) {
        left += m_columnWidths[k];
    }
    return static_cast<int32_t>(left);
}

void CGUITable::LayoutColumns()
{
    // Counted separately, because lists, header buttons and the scrollbar are mixed in m_children;
    // the n-th of each kind gets the n-th width.
    std::size_t column = 0;
    std::size_t header = 0;
    for (CGUIBasicWindow* child : m_children) {
        if (auto* list = dynamic_cast<CGUIListField*>(child); list != nullptr && column < m_columnWidths.size()) {
            const int32_t left = ColumnLeft(column);
            Widgets::SetAbsoluteBounds(*list, left, m_copyTop, left + static_cast<int32_t>(m_columnWidths[column]),
                                       m_bottom);
            ++column;
        } else if (auto* button = dynamic_cast<CGUIElementButton*>(child);
                   button != nullptr && header < m_columnWidths.size()) {
            const int32_t left = ColumnLeft(header);
            button->SetBounds(left, m_top, left + static_cast<int32_t>(m_columnWidths[header]),
                              m_top + static_cast<int32_t>(m_headerHeight));
            ++header;
        }
    }
}

std::vector<CGUIListField*> CGUITable::GetColumns() const
{
    // Children order, the same in which LayoutColumns places the lists, so index k means the same
    // column in widths, bindings and texts.
    std::vector<CGUIListField*> columns;
    for (CGUIBasicWindow* child : m_children) {
        if (auto* list = dynamic_cast<CGUIListField*>(child)) {
            columns.push_back(list);
        }
    }
    return columns;
}

void CGUITable::SyncBinding()
{
    const auto* bindings = static_cast<const ColumnBindings*>(m_binding);
    if (bindings == nullptr) {
        return;
    }
    const std::vector<CGUIListField*> columns = GetColumns();
    for (std::size_t k = 0; k < columns.size() && k < bindings->size(); ++k) {
        columns[k]->SetBinding((*bindings)[k], 0);
    }
}

void CGUITable::MoveTo(int x, int y)
{
    CGUIChildWindow::MoveTo(x, y);
    CGUIParentWindow::MoveTo(x, y);
}

void CGUITable::SetBounds(int left, int top, int right, int bottom)
{
    CGUIChildWindow::SetBounds(left, top, right, bottom);
    CGUIParentWindow::SetBounds(left, top, right, bottom);
}

void CGUITable::SetRect(int left, int top, int right, int bottom)
{
    CGUIChildWindow::SetRect(left, top, right, bottom);
    CGUIParentWindow::SetRect(left, top, right, bottom);
}

void CGUITable::RenderBody()
{
    CGUIParentWindow::RenderBody();
    CGUIDrawHelper* helper = GetGuiState().drawHelper.get();
    if (helper == nullptr) {
        return;
    }
    // After the children, so the separators lie over the columns; they start at m_top and so run
    // beside the header too.
    for (std::size_t i = 0; i < m_separators.size(); ++i) {
        helper->PlacePicture(ColumnLeft(i + 1), m_top, m_separators[i].get(), helper->GetRootNode());
    }
}

void CGUITable::SendToChildren(int32_t code, Os::WPARAM word)
{
    // By index with the size read each time, so a handler that changes the children leaves no
    // invalid iterator; header buttons and the scrollbar get the message too.
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        SendToGuiWindow(m_children[i], code, word, 0, nullptr);
    }
}

// The texts live in this frame until the application's handler returns.
void CGUITable::ReportSelection(Os::WPARAM indexTarget)
{
    SelectedTexts texts;
    // Each column overwrites the index, so the last column's stays; a column without a selection
    // gives an empty text and -1.
    for (CGUIListField* column : GetColumns()) {
        texts.push_back(column->GetSelectedRow().text);
        if (indexTarget != 0) {
            *reinterpret_cast<int32_t*>(indexTarget) = column->GetSelected();
        }
    }
    NotifyGuiMainWindow(SelectedReport, reinterpret_cast<Os::WPARAM>(&texts), static_cast<Os::LPARAM>(m_id));
}

void CGUITable::HandleMessage()
{
    const SGUIState& gui = GetGuiState();
    // Copied first, because AddRow and RemoveSelectedRow can send a report to this table while the
    // loops below still run.
    const Os::WPARAM word = gui.word;
    const Os::LPARAM value = gui.value;
    switch (gui.currentMessage) {
    case ScrollTo:
    case SelectRow: SendToChildren(gui.currentMessage, word); break;
    case RowAdded:
    case RowRemoved:
        if (m_scrollbar != nullptr) {
            const float max = static_cast<float>(value);
            // A new row 10 with a highest top row of 1 moves the bar to its end. After a removal
            // the word is the selection, so one near the top keeps the bar where it is. The word
            // is read as signed, as -1 means no row is left.
            const bool follow = static_cast<int64_t>(static_cast<intptr_t>(word)) >= value;
            m_scrollbar->SetRange(follow ? max : m_scrollbar->GetValue(), 0.0f, max);
        }
        break;
    case SetRowTexts:
    case AddRowTexts:
        if (const auto* texts = reinterpret_cast<const ColumnTexts*>(word)) {
            const std::vector<CGUIListField*> columns = GetColumns();
            for (std::size_t k = 0; k < columns.size() && k < texts->size(); ++k) {
                if (gui.currentMessage == SetRowTexts) {
                    columns[k]->SetRowText(static_cast<int32_t>(value), (*texts)[k]);
                } else {
                    // A null text adds no row, so an empty cell must be passed as "" to keep the
                    // columns equally long.
                    columns[k]->AddRow((*texts)[k]);
                }
            }
        }
        break;
    case CollectSelection: ReportSelection(word); break;
    case RemoveSelected:
        for (CGUIListField* column : GetColumns()) {
            // Each column removes its own selection; this is one table row as long as SelectRow
            // has kept the selections equal.
            column->RemoveSelectedRow();
        }
        break;
    case ReadScrollValue:
        if (word != 0 && m_scrollbar != nullptr) {
            *reinterpret_cast<float*>(word) = m_scrollbar->GetValue();
        }
        break;
    case ClearColumns:
        for (CGUIListField* column : GetColumns()) {
            column->Clear();
        }
        break;
    default: CGUIParentWindow::HandleMessage(); break;
    }
}
