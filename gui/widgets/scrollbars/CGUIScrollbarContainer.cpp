/*
 * Scrolls a list of row windows by whole rows, with the scrollbar's value as the index of the
 * first row shown. Rows are made from names in the record, at construction or when first asked
 * for; SetItemCount then derives the visible count and the maximum, and LayoutRows shows and
 * places the rows in view. A step changes the value in the base class, whose 2314 message comes
 * back to HandleMessage and lays the rows out again. The rows live in m_rows, so drawing, input,
 * visibility and reset are passed on to them here.
 */
#include "gui/widgets/scrollbars/CGUIScrollbarContainer.h"

#include "gui/core/CGUIDefinitionReader.h"
#include "gui/core/GuiDispatch.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/WidgetSupport.h"
#include "gui/widgets/buttons/CGUICommonButton.h"
#include "gui/widgets/buttons/CGUISimpleButton.h"
#include "gui/widgets/labels/CGUILabelField.h"
#include "gui/widgets/scrollbars/ScrollbarMath.h"

namespace {
constexpr int32_t RowReleased = 2313;
constexpr int32_t ValueChanged = 2314;
}

CGUIScrollbarContainer::CGUIScrollbarContainer(CGUIBasicWindow* owner, const char* name)
    : CGUIBasicWindow(name, "Scrollbars.txt")
    , CGUIScrollbar(owner, name)
{
    GetGuiDefinitionReader().SetFields("T_BOOL T_POINT T_UINT T_UINT",
                                       {&m_rowsOnDemand, &m_marginAndGap, &m_capacity, &m_initialRowCount});
    GetGuiDefinitionReader().ReadRecord(m_name.c_str(), m_definitionPath.c_str(), GetOwnLine() + 5);
    // On demand no row exists yet and there is nothing to scroll; GetRowElement makes the rows
    // later.
    if (m_rowsOnDemand) {
        m_max = 0.0f;
    } else {
        CreateRows(m_initialRowCount);
    }
    // Only hidden, not removed: the thumb is still child 0, which HasParts and the step button
    // indices count on.
    if (CGUIBasicWindow* thumb = GetThumb()) {
        thumb->SetVisible(false);
    }
}

CGUIScrollbarContainer::~CGUIScrollbarContainer()
{
    // The rows were given this container as their owner, so they go while it is still whole.
    DeleteRows();
}

// The index picks the record line, not the place in the list; the new row goes to the end. The
// count is taken from m_rows because MakeRow may add nothing.
void CGUIScrollbarContainer::AppendRow(unsigned index)
{
    MakeRow(index);
    SetItemCount(static_cast<unsigned>(m_rows.size()));
}

// The row is made from line 26 + n + index by the first class word its
// name holds; a name with none makes nothing.
void CGUIScrollbarContainer::MakeRow(unsigned index)
{
    std::string rowName;
    GetGuiDefinitionReader().SetFields("T_PCHAR", {SGUIDestination(&rowName, CGUIBasicWindow::NameCapacity)});
    GetGuiDefinitionReader().ReadRecord(m_name.c_str(), m_definitionPath.c_str(), GetOwnLine() + 9 + index);
    const char* rowText = rowName.c_str();
    // The order of the tests decides for a name with several of the words: one with both
    // SimpleButton and LabelField becomes a simple button.
    if (CGUIDefinitionReader::ContainsWordNoCase("SimpleButton", rowText)) {
        m_rows.push_back(std::make_unique<CGUISimpleButton>(this, rowText));
    } else if (CGUIDefinitionReader::ContainsWordNoCase("CommonButton", rowText)) {
        m_rows.push_back(std::make_unique<CGUICommonButton>(this, rowText));
    } else if (CGUIDefinitionReader::ContainsWordNoCase("LabelField", rowText)) {
        m_rows.push_back(std::make_unique<CGUILabelField>(this, rowText, nullptr, true));
    }
}

// The count is set once all rows exist, so the record's first row stays.
void CGUIScrollbarContainer::CreateRows(unsigned count)
{
    for (unsigned i = 0; i < count; ++i) {
        // With rows on demand, each row is built from the same first name line.
        MakeRow(m_rowsOnDemand ? 0 : i);
    }
    SetItemCount(static_cast<unsigned>(m_rows.size()));
}

// With 10 rows and a capacity of 4, 4 are visible and the maximum is 6, so the last view starts at
// row 6. With 3 rows all are visible and the maximum is 0.
void CGUIScrollbarContainer::SetItemCount(unsigned count)
{
    m_visibleRows = count;
    // Set before SetMaxValue, which calls UpdateStepButtons, and that reads this flag.
    m_allRowsFit = true;
    if (count > m_capacity) {
        m_visibleRows = m_capacity;
        m_allRowsFit = false;
    }
    SetMaxValue(static_cast<float>(count - m_visibleRows));
    // A shorter list would leave the view past its end.
    m_value = Widgets::ClampToRange(m_value, 0.0f, m_max);
    // Repeated because the clamp may have moved the value onto an end. LayoutRows comes after it,
    // since RowStart looks at the first button's state.
    UpdateStepButtons();
    LayoutRows();
}

// A missing or disabled first button leaves its space to the rows, which then begin at the
// container's edge; otherwise they begin behind it.
int32_t CGUIScrollbarContainer::RowStart() const
{
    const CGUIBasicWindow* first = GetFirstStepButton();
    if (first == nullptr || first->GetState() == 3) {
        return IsHorizontal() ? m_left : m_top;
    }
    return m_trackStart;
}

void CGUIScrollbarContainer::LayoutRows()
{
    if (m_rows.empty()) {
        return;
    }
    const int32_t rowCount = static_cast<int32_t>(m_rows.size());
    // With 10 rows, 4 visible and a value of 3, rows 3 to 6 are shown and the others hidden. The
    // limits keep a negative or too large value from indexing outside m_rows.
    const int32_t first = std::min(std::max(Widgets::TruncToInt(m_value), 0), rowCount);
    for (int32_t i = 0; i < first; ++i) {
        m_rows[i]->SetVisible(false);
    }
    const int32_t start = RowStart();
    // Added in 64 bits so that a large visible count cannot wrap around.
    const int32_t end = std::min<int64_t>(static_cast<int64_t>(first) + m_visibleRows, rowCount);
    CGUIBasicWindow* last = nullptr;
    for (int32_t i = first; i < end; ++i) {
        CGUIBasicWindow& row = *m_rows[i];
        const int32_t k = i - first;
        const int32_t gap = k >= 1 ? m_marginAndGap[1] : 0;
        row.SetVisible(true);
        if (IsHorizontal()) {
            row.MoveTo(start + m_marginAndGap[0] + k * static_cast<int32_t>(row.GetWidth()) + gap, m_top);
        } else {
            row.MoveTo(m_left, start + m_marginAndGap[0] + k * static_cast<int32_t>(row.GetHeight()) + gap);
        }
        last = &row;
    }
    CGUIBasicWindow* second = GetSecondStepButton();
    // The second button follows the last shown row only when the view is full; with fewer rows it
    // stays where the base layout put it.
    if (last != nullptr && second != nullptr && m_visibleRows >= m_capacity) {
        if (IsHorizontal()) {
            second->MoveTo(last->GetRight() + m_marginAndGap[0], second->GetTop());
        } else {
            second->MoveTo(second->GetLeft(), last->GetBottom() + m_marginAndGap[0]);
        }
    }
    for (int32_t i = end; i < rowCount; ++i) {
        m_rows[i]->SetVisible(false);
    }
}

// Finds the window with this id in a row: a child if the row is a parent, else the row itself.
// Past the end, an on-demand container adds one row, however far the index lies: with 3 rows,
// index 3 and index 7 both give the new row 3. Callers should therefore ask for rows in order.
CGUIBasicWindow* CGUIScrollbarContainer::GetRowElement(unsigned index, GWID id)
{
    const auto elementOf = [id](CGUIBasicWindow& row) -> CGUIBasicWindow* {
        if (CGUIParentWindow* parent = row.AsParent()) {
            return parent->FindChild(id);
        }
        return row.GetId() == id ? &row : nullptr;
    };
    if (index < m_rows.size()) {
        return elementOf(*m_rows[index]);
    }
    if (!m_rowsOnDemand) {
        return nullptr;
    }
    const std::size_t before = m_rows.size();
    AppendRow(0);
    // Null if the name made no row, or if the new row has no such id.
    return m_rows.size() > before ? elementOf(*m_rows.back()) : nullptr;
}

// Searches the hidden rows too, unlike FindVisibleRow, and gives -1 for a window in none of them.
int CGUIScrollbarContainer::FindRowOf(const CGUIBasicWindow* window) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        CGUIBasicWindow* row = m_rows[i].get();
        const CGUIParentWindow* parent = row->AsParent();
        if (row == window || (parent != nullptr && parent->ContainsWindow(window))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Rows built from the same name can share ids, so the window tells them apart; with a null window
// the first match in view wins. The index returned counts from the start of the list, not from the
// top of the view.
int CGUIScrollbarContainer::FindVisibleRow(GWID id, const CGUIBasicWindow* window) const
{
    const int64_t first = Widgets::TruncToInt(m_value);
    const int64_t end = std::min<int64_t>(first + m_visibleRows, static_cast<int64_t>(m_rows.size()));
    for (int64_t i = std::max<int64_t>(first, 0); i < end; ++i) {
        CGUIBasicWindow* row = m_rows[static_cast<std::size_t>(i)].get();
        if (row->GetId() == id && (window == nullptr || row == window)) {
            return static_cast<int>(i);
        }
        if (CGUIParentWindow* parent = row->AsParent()) {
            const CGUIBasicWindow* child = parent->FindChild(id);
            if (child != nullptr && (window == nullptr || child == window)) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

uint32_t CGUIScrollbarContainer::ContentExtent(bool horizontal) const
{
    if (m_rows.empty()) {
        // Without rows the container's own size stands in.
        return horizontal ? m_width : m_height;
    }
    // The first row's size is used for all, so the result holds for rows of equal size.
    const CGUIBasicWindow& row = *m_rows.front();
    const int64_t offset = horizontal ? row.GetLeft() - m_left : row.GetTop() - m_top;
    const int64_t size = horizontal ? row.GetWidth() : row.GetHeight();
    int64_t extent = offset - m_marginAndGap[0] + m_visibleRows * size +
                     (static_cast<int64_t>(m_visibleRows) - 1) * m_marginAndGap[1];
    for (const CGUIBasicWindow* button : {GetFirstStepButton(), GetSecondStepButton()}) {
        if (button != nullptr && button->GetState() != 3) {
            extent += (horizontal ? button->GetWidth() : button->GetHeight()) + m_marginAndGap[0];
        }
    }
    return static_cast<uint32_t>(extent);
}

uint32_t CGUIScrollbarContainer::GetContentWidth() const
{
    return ContentExtent(true);
}

uint32_t CGUIScrollbarContainer::GetContentHeight() const
{
    return ContentExtent(false);
}

// Pointers from GetRowElement are dead after this. The counts and the maximum stay until the next
// SetItemCount.
void CGUIScrollbarContainer::DeleteRows()
{
    m_rows.clear();
}

void CGUIScrollbarContainer::SyncBinding()
{
    if (m_binding == nullptr) {
        return;
    }
    // Kept besides m_binding; a null binding leaves both this pointer and the value as they were.
    m_boundVariable = static_cast<float*>(m_binding);
    m_value = *m_boundVariable;
    UpdateStepButtons();
}

void CGUIScrollbarContainer::UpdateStepButtons()
{
    CGUIScrollbar::UpdateStepButtons();
    // With a negative step the first button leads toward max, and when all rows fit there is
    // nothing there, so it is disabled whatever the value is. While the base constructor runs, the
    // base version is called instead, so the flag is not read before it is set up.
    if (m_allRowsFit && m_step < 0.0f && GetFirstStepButton() != nullptr) {
        GetFirstStepButton()->SetState(3);
    }
}

void CGUIScrollbarContainer::ResetState()
{
    ResetRepeat();
    m_value = m_initialValue;
    UpdateStepButtons();
    for (auto& row : m_rows) {
        row->ResetState();
    }
    // A count of 0 keeps the row objects but hides them all, and sets the maximum and the value to
    // 0.
    SetItemCount(0);
}

void CGUIScrollbarContainer::MoveTo(int x, int y)
{
    CGUIScrollbar::MoveTo(x, y);
    // Has to follow the base call, which recomputes m_trackStart for RowStart and puts the second
    // button back at the far edge.
    LayoutRows();
}

void CGUIScrollbarContainer::SetBounds(int left, int top, int right, int bottom)
{
    CGUIScrollbar::SetBounds(left, top, right, bottom);
    LayoutRows();
}

void CGUIScrollbarContainer::SetRect(int left, int top, int right, int bottom)
{
    CGUIScrollbar::SetRect(left, top, right, bottom);
    LayoutRows();
}

void CGUIScrollbarContainer::SetVisible(bool visible)
{
    CGUIParentWindow::SetVisible(visible);
    for (auto& row : m_rows) {
        row->SetVisible(visible);
    }
}

void CGUIScrollbarContainer::RenderBody()
{
    // First, because a held button may step in here and move the rows, which are then drawn in
    // their new places.
    CGUIScrollbar::RenderBody();
    for (auto& row : m_rows) {
        row->Render();
    }
}

bool CGUIScrollbarContainer::DispatchToChild()
{
    // Rows come before the buttons and the track, and the first row that takes the message ends
    // the search.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->DispatchToChild()) {
            return true;
        }
    }
    return CGUIScrollbar::DispatchToChild();
}

void CGUIScrollbarContainer::HandleMessage()
{
    SGUIState& gui = GetGuiState();
    const auto code = static_cast<int32_t>(gui.value);
    if (gui.currentMessage == GuiButtonReport && (code == GuiLeftUp || code == GuiRightUp)) {
        const GWID element = static_cast<GWID>(gui.word);
        // The focused window tells which of several rows with the same id was released. A step
        // button belongs to no row, gives -1 and goes on to the base class.
        const int row = FindVisibleRow(element, gui.focusWindow);
        if (row != -1) {
            for (std::size_t i = 0; i < m_rows.size(); ++i) {
                if (static_cast<int>(i) != row) {
                    // The other rows are reset, those out of view included, so only the released
                    // one keeps its state.
                    m_rows[i]->ResetState();
                }
            }
            // The row index fills the low 16 bits and the code lies above them: row 3 gives code *
            // 65536 + 3, and row 65537 would arrive as 1.
            NotifyGuiMainWindow(RowReleased, element,
                                static_cast<Os::LPARAM>(code) * 65536 + static_cast<Os::LPARAM>(row % 65536));
            return;
        }
    }
    // Sent by ReportChange once the value has been stepped and clamped, so the rows are laid out
    // for the final value.
    if (gui.currentMessage == ValueChanged) {
        LayoutRows();
        return;
    }
    CGUIScrollbar::HandleMessage();
}
