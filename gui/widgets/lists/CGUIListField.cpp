/*
 * Keeps a list of texts and shows part of it through a fixed set of labels: label i stands for row
 * m_topRow + i, and m_filled counts the labels in use. Rows come in through AddRow, directly or by
 * message; once they overflow, the owner is told the new range and an own scrollbar may join the
 * children, which narrows the row area. Scrolling and removing set m_topRow and m_filled together
 * and end with ShowRows, which fills the labels again. The row height must be known before labels
 * are made, since it decides how many there are.
 */
#include "gui/widgets/lists/CGUIListField.h"

#include "engine/rendering/quads/CColoredQuad.h"
#include "engine/rendering/text/CText.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/GuiDispatch.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/CFontMeasure.h"
#include "gui/widgets/WidgetSupport.h"
#include "gui/widgets/labels/CGUILabelField.h"
#include "gui/widgets/scrollbars/CGUIScrollbar.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int32_t WriteSelection = 2306;
constexpr int32_t ScrollTo = 2313;
constexpr int32_t AddOne = 2316;
constexpr int32_t AddMany = 2317;
constexpr int32_t RowRemoved = 2318;
constexpr int32_t SelectRow = 2319;
constexpr int32_t ResetFlag = 2305;

const char SampleText[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!\xA7$%&/()=?,.-+*\xC4\xD6\xDC\xE4\xF6\xFC";

// A word parameter that carries a signed index.
int64_t AsIndex(Os::WPARAM word)
{
    // Through the signed type of pointer size first, so -1 survives: a 32-bit word 0xFFFFFFFF
    // gives -1 here, while a direct conversion to 64 bits would give 4294967295.
    return static_cast<int64_t>(static_cast<intptr_t>(word));
}
}

CGUIListField::CGUIListField(CGUIBasicWindow* owner, const char* name)
    : CGUIBasicWindow(name, "ListFields.txt")
    , CGUIChildWindow(owner, name, "ListFields.txt")
    , CGUIParentWindow(name, "ListFields.txt")
{
    GetGuiDefinitionReader().SetFields("T_BOOL", {&m_makeScrollbar});
    GetGuiDefinitionReader().ReadRecord(m_name.c_str(), m_definitionPath.c_str(),
                                        17 + static_cast<unsigned>(m_children.size()));
    LoadImages(Widgets::ThemeFolder(GuiFolderListFields));
    if (CGUIDrawHelper* helper = GetGuiState().drawHelper.get()) {
        m_highlight = helper->CreateColouredPicture(static_cast<float>(m_width), 1.0f);
    }
    m_ownText = Widgets::MakeWindowText(m_font);
    const Widgets::CFontMeasure measure(m_font);
    m_sampleWidth = measure.Width(SampleText);
    m_rowHeight = measure.LineHeight();
    CreateRowLabels();
}

CGUIListField::~CGUIListField()
{
    // Takes the scrollbar out of the base's m_children while it still exists; the member that owns
    // it is destroyed before the base is, which would leave a dangling pointer in the list.
    Clear();
}

uint32_t CGUIListField::CountVisibleRows() const
{
    // Whole rows only: an area of 205 with rows of 20 gives 10. A height of 0 means no rows
    // instead of a division by zero.
    return m_rowHeight == 0 ? 0 : m_copyHeight / m_rowHeight;
}

void CGUIListField::CreateRowLabels()
{
    m_visibleRows = CountVisibleRows();
    const auto height = static_cast<int32_t>(m_rowHeight);
    // Starts after the labels that exist, so a repeated call adds what is lacking and removes
    // none. With the area's top at 100 and rows of 20, label 3 spans 160 to 180.
    for (std::size_t r = m_rowLabels.size(); r < m_visibleRows; ++r) {
        auto label = std::make_unique<CGUILabelField>(this, "GWID_LABELFIELD_GENERIC", nullptr, true);
        const int32_t top = m_copyTop + static_cast<int32_t>(r) * height;
        Widgets::SetAbsoluteBounds(*label, m_copyLeft, top, m_copyRight, top + height);
        label->SetSecondAlignment(m_alignment);
        label->LayoutText();
        m_rowLabels.push_back(std::move(label));
    }
    if (m_highlight != nullptr) {
        m_highlight->SetWidth(static_cast<float>(m_copyWidth));
        m_highlight->SetHeight(static_cast<float>(m_rowHeight));
    }
}

int32_t CGUIListField::MaxTopRow() const
{
    // Both counts become signed before the subtraction: 3 rows on 10 labels give -7 and so 0,
    // where unsigned values would wrap to a huge number.
    return std::max<int32_t>(static_cast<int32_t>(m_rows.size()) - static_cast<int32_t>(m_rowLabels.size()), 0);
}

void CGUIListField::ShowRows()
{
    for (std::size_t i = 0; i < m_rowLabels.size(); ++i) {
        const std::size_t row = static_cast<std::size_t>(m_topRow) + i;
        m_rowLabels[i]->SetText(row < m_rows.size() ? m_rows[row].text.c_str() : "");
    }
}

void CGUIListField::AddRow(const char* text)
{
    if (text == nullptr) {
        return;
    }
    // Clear drops the labels, so the first row after it makes them again for the area as it is
    // then.
    if (m_rowLabels.empty()) {
        CreateRowLabels();
    }
    SRow row;
    row.text = std::string(text).substr(0, RowTextCapacity);
    const Widgets::CFontMeasure measure(m_font);
    row.width = measure.Width(row.text);
    row.height = measure.LineHeight();
    m_rows.push_back(std::move(row));
    if (!m_rowLabels.empty()) {
        // With all labels taken the view moves down one row: with 10 labels, the eleventh row
        // raises m_topRow from 0 to 1 and label 9 shows row 10. Otherwise the next free label
        // takes the text and no other needs a refresh.
        if (static_cast<std::size_t>(m_filled) >= m_rowLabels.size()) {
            ++m_topRow;
            ShowRows();
        } else {
            m_rowLabels[static_cast<std::size_t>(m_filled)]->SetText(m_rows.back().text.c_str());
            ++m_filled;
        }
    }
    m_selected = static_cast<int32_t>(m_rows.size()) - 1;
    m_visibleRows = CountVisibleRows();
    FollowNewRow(m_rows.size());
}

// More rows than fit: the owner and the scrollbar learn the new range.
void CGUIListField::FollowNewRow(std::size_t rows)
{
    if (m_visibleRows >= rows) {
        return;
    }
    // The highest top row that still fills the view: 11 rows with 10 visible give 1. The owner
    // gets it with the new row's index, here 10.
    const auto max = static_cast<int32_t>(rows - m_visibleRows);
    if (m_owner != nullptr) {
        SendToGuiWindow(m_owner, AddOne, static_cast<Os::WPARAM>(rows - 1), max, nullptr);
    }
    if (m_scrollbar == nullptr && m_makeScrollbar) {
        m_scrollbar = std::make_unique<CGUIScrollbar>(this, "GWID_SCROLLBAR_SCROLLTEXT");
    }
    if (m_scrollbar != nullptr) {
        ShowOwnScrollbar(static_cast<float>(max));
    }
}

void CGUIListField::ShowOwnScrollbar(float max)
{
    // Being among the children is what counts as shown. The area shrinks only when the bar joins
    // them, because ShrinkForScrollbars subtracts from the current edges.
    const bool shown = std::find(m_children.begin(), m_children.end(), m_scrollbar.get()) != m_children.end();
    if (!shown) {
        m_children.push_front(m_scrollbar.get());
        Widgets::SetAbsoluteBounds(*m_scrollbar, m_right - OwnScrollbarWidth, m_top, m_right, m_bottom);
        ShrinkForScrollbars();
    }
    m_scrollbar->SetRange(static_cast<float>(m_topRow), 0.0f, max);
}

void CGUIListField::HideOwnScrollbar()
{
    const auto found = std::find(m_children.begin(), m_children.end(), m_scrollbar.get());
    if (m_scrollbar == nullptr || found == m_children.end()) {
        return;
    }
    // The bar leaves the children but stays owned. The area goes back to full size before
    // shrinking, so that only scrollbars still among the children are deducted.
    m_children.erase(found);
    RestoreRowArea();
    ShrinkForScrollbars();
}

void CGUIListField::ShrinkForScrollbars()
{
    for (const CGUIBasicWindow* child : m_children) {
        const auto* bar = dynamic_cast<const CGUIScrollbar*>(child);
        if (bar == nullptr) {
            continue;
        }
        if (bar->IsHorizontal()) {
            m_copyBottom -= static_cast<int32_t>(bar->GetHeight());
        } else {
            m_copyRight -= static_cast<int32_t>(bar->GetWidth());
        }
    }
    // Held at 0, so bars wider than the area cannot give a huge unsigned size. Edges 100 and 300
    // with a bar of 20 leave a width of 180.
    m_copyWidth = static_cast<uint32_t>(std::max<int64_t>(int64_t{m_copyRight} - m_copyLeft, 0));
    m_copyHeight = static_cast<uint32_t>(std::max<int64_t>(int64_t{m_copyBottom} - m_copyTop, 0));
}

void CGUIListField::RestoreRowArea()
{
    m_copyRight = m_right;
    m_copyBottom = m_bottom;
    m_copyWidth = m_width;
    m_copyHeight = m_height;
}

void CGUIListField::SetRowText(int32_t index, const char* text)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_rows.size() || text == nullptr) {
        return;
    }
    m_rows[static_cast<std::size_t>(index)].text = std::string(text).substr(0, RowTextCapacity);
    // With m_topRow 5, row 7 is on label 2; a row outside the view changes only in m_rows and
    // appears when it is scrolled in.
    const int64_t label = int64_t{index} - m_topRow;
    if (label >= 0 && static_cast<std::size_t>(label) < m_rowLabels.size()) {
        m_rowLabels[static_cast<std::size_t>(label)]->SetText(m_rows[static_cast<std::size_t>(index)].text.c_str());
    }
}

CGUIListField::SRow CGUIListField::GetSelectedRow() const
{
    if (m_selected < 0 || static_cast<std::size_t>(m_selected) >= m_rows.size()) {
        return {};
    }
    return m_rows[static_cast<std::size_t>(m_selected)];
}

// Removes the selected row itself (not the first with its text); the view
// and the selection stay inside the rows that are left.
void CGUIListField::RemoveSelectedRow()
{
    if (m_rows.empty() || m_selected < 0 || static_cast<std::size_t>(m_selected) >= m_rows.size()) {
        return;
    }
    // This moves the selection and the top row before the range is set and the owner is told, so
    // the owner gets the selection after the removal, -1 when no row is left.
    RemoveRowAt(static_cast<std::size_t>(m_selected));
    const auto rows = static_cast<int32_t>(m_rows.size());
    const int32_t max = std::max<int32_t>(rows - static_cast<int32_t>(m_visibleRows), 0);
    if (static_cast<uint32_t>(rows) < m_visibleRows) {
        HideOwnScrollbar();
    } else {
        for (CGUIBasicWindow* child : m_children) {
            if (auto* bar = dynamic_cast<CGUIScrollbar*>(child)) {
                bar->SetRange(static_cast<float>(m_topRow), 0.0f, static_cast<float>(max));
            }
        }
    }
    if (m_owner != nullptr) {
        SendToGuiWindow(m_owner, RowRemoved, static_cast<Os::WPARAM>(static_cast<intptr_t>(m_selected)), max, nullptr);
    }
}

void CGUIListField::RemoveRowAt(std::size_t index)
{
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(index));
    const auto rows = static_cast<int32_t>(m_rows.size());
    // The order counts: selection and top row are clamped to the new row count, and m_filled needs
    // the new top row. Removing row 10, the last of 11, with 10 labels and m_topRow 1 gives
    // selection 9, top row 0 and 10 filled labels.
    m_selected = std::min(m_selected, rows - 1);
    m_topRow = std::min(m_topRow, MaxTopRow());
    m_filled = std::min<int32_t>(static_cast<int32_t>(m_rowLabels.size()), rows - m_topRow);
    ShowRows();
}

void CGUIListField::Clear()
{
    m_rowLabels.clear();
    m_rows.clear();
    HideOwnScrollbar();
    RestoreRowArea();
    ShrinkForScrollbars();
    m_filled = 0;
    m_topRow = 0;
    m_selected = -1;
}

int32_t CGUIListField::RowAtMouse() const
{
    if (m_rowLabels.empty() || m_rowHeight == 0) {
        return -1;
    }
    // A point above the area gives a negative difference, which wraps to a large unsigned number
    // and fails the test below. An offset of 45 with rows of 20 is label 2.
    const auto k = static_cast<uint32_t>(GetGuiHitY() - m_copyTop) / m_rowHeight;
    return k <= m_rowLabels.size() - 1 ? static_cast<int32_t>(k) : -1;
}

void CGUIListField::MoveTo(int x, int y)
{
    CGUIChildWindow::MoveTo(x, y);
    CGUIParentWindow::MoveTo(x, y);
}

void CGUIListField::SetBounds(int left, int top, int right, int bottom)
{
    CGUIChildWindow::SetBounds(left, top, right, bottom);
    CGUIParentWindow::SetBounds(left, top, right, bottom);
}

void CGUIListField::SetRect(int left, int top, int right, int bottom)
{
    CGUIChildWindow::SetRect(left, top, right, bottom);
    CGUIParentWindow::SetRect(left, top, right, bottom);
}

void CGUIListField::RenderBody()
{
    Widgets::DrawOwnStatePicture(*this);
    if (CGUIDrawHelper* helper = GetGuiState().drawHelper.get(); helper != nullptr && m_ownText != nullptr) {
        helper->DrawText(m_ownText.get(), GetShownText(), 0, 0, OwnTextColour, m_bodyNode.get());
    }
    Widgets::PlaceWindowBody(*this);
    for (const auto& label : m_rowLabels) {
        label->Render();
    }
    DrawHighlight();
    // Last, so the scrollbar lies over the labels and the highlight.
    for (CGUIBasicWindow* child : m_children) {
        child->Render();
    }
}

// Over the selected row's label, after the labels, so it tints them.
void CGUIListField::DrawHighlight()
{
    CGUIDrawHelper* helper = GetGuiState().drawHelper.get();
    const int64_t label = int64_t{m_selected} - m_topRow;
    if (helper == nullptr || m_highlight == nullptr || m_selected < m_topRow ||
        static_cast<std::size_t>(label) >= m_rowLabels.size()) {
        return;
    }
    const CGUILabelField& row = *m_rowLabels[static_cast<std::size_t>(label)];
    helper->PlaceColouredPicture(row.GetLeft(), row.GetTop(), HighlightColour, m_highlight.get(),
                                 helper->GetRootNode());
}

void CGUIListField::HandleMessage()
{
    SGUIState& gui = GetGuiState();
    const Os::WPARAM word = gui.word;
    switch (gui.currentMessage) {
    case GuiLeftUp: {
        const int32_t k = RowAtMouse();
        // A click outside the labels gives -1, which passes the test and clears the selection; one
        // on an unused label gives an index past the filled ones and changes nothing.
        const int32_t index = k == -1 ? -1 : m_topRow + k;
        if (index < m_topRow + m_filled) {
            m_selected = index;
            if (m_owner != nullptr) {
                SendToGuiWindow(m_owner, SelectRow, static_cast<Os::WPARAM>(static_cast<intptr_t>(index)), 0, nullptr);
            }
        }
        break;
    }
    case GuiDrag:
        CGUIParentWindow::HandleMessage();
        for (const auto& label : m_rowLabels) {
            SendToGuiWindow(label.get(), GuiDrag, 0, 0, nullptr);
        }
        break;
    case WriteSelection:
        if (m_binding != nullptr) {
            const std::string text = GetSelectedRow().text;
            // At most 255 characters and the terminator, 256 bytes, which the bound buffer must
            // hold; with nothing selected just the terminator is written.
            std::memcpy(m_binding, text.c_str(), text.size() + 1);
        }
        break;
    case ScrollTo: {
        const auto top = static_cast<int32_t>(std::clamp<int64_t>(AsIndex(word), 0, MaxTopRow()));
        if (top != m_topRow) {
            m_topRow = top;
            m_filled = std::min<int32_t>(static_cast<int32_t>(m_rowLabels.size()),
                                         static_cast<int32_t>(m_rows.size()) - m_topRow);
            ShowRows();
        }
        break;
    }
    case AddOne:
        AddRow(reinterpret_cast<const char*>(word));
        if (word != 0) {
            m_selected = m_filled - 1;
        }
        break;
    case AddMany:
        if (const auto* texts = reinterpret_cast<const std::vector<const char*>*>(word)) {
            for (const char* text : *texts) {
                AddRow(text);
            }
        }
        break;
    case SelectRow: {
        const int64_t index = AsIndex(word);
        // Takes -1 for no selection and refuses rows below the view. The owner gets no report, as
        // a table answers a column's click by sending this message to all its children and a reply
        // would go round without end.
        if (index >= -1 && index < static_cast<int64_t>(m_rows.size()) && index < m_filled + m_topRow) {
            m_selected = static_cast<int32_t>(index);
        }
        break;
    }
    case ResetFlag: m_flag = false; break;
    default: break;
    }
}
