/*
 * Lays out a set of option buttons, keeps one of them pressed and passes the choice on. An option
 * is its index in m_children, while the index in the definition counts from the other end. The
 * buttons report through GuiButtonReport; the group finds the reporting one by comparing an edge
 * of the focus window with m_anchors, presses it, releases the others and then tells the extra
 * window, the application and the owner. The anchors also place the labels, so they are taken
 * again after a layout or move and shifted during a drag.
 */
#include "gui/widgets/lists/CGUIRadioGroup.h"

#include "engine/rendering/text/CText.h"
#include "gui/core/GuiDispatch.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/WidgetSupport.h"

namespace {
constexpr int32_t OptionReleased = 2305;
constexpr int32_t WriteSelection = 2306;
constexpr int32_t ResetOptions = 2331;
}

CGUIRadioGroup::CGUIRadioGroup(CGUIBasicWindow* owner, const char* name)
    : CGUIBasicWindow(name, "RadioGroups.txt")
    , CGUIChildWindow(owner, name, "RadioGroups.txt")
    , CGUIParentWindow(name, "RadioGroups.txt")
{
    LoadImages(Widgets::ThemeFolder(GuiFolderRadioGroups));
    m_textWidth0 = m_textWidth;
    m_textHeight0 = m_textHeight;
    m_labels.resize(m_children.size());
    m_anchors.resize(m_children.size());
    int32_t initial = -1;
    if (!m_children.empty()) {
        // The reader leaves the definition's index in m_selection; it is moved to initial, because
        // m_selection holds a children index and SelectInitial does the conversion.
        ReadOwnLines();
        initial = m_selection;
        m_selection = -1;
        LayoutOptions();
    }
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        m_labelDrawables.push_back(Widgets::MakeWindowText(m_font));
    }
    SelectInitial(initial);
    m_boundSelection = nullptr;
    if (owner == nullptr) {
        PushGuiWindowToFront(this);
    }
}

CGUIRadioGroup::~CGUIRadioGroup() = default;

// The labels, the initial option, vertical, arrange and keep on reset, in
// one pass; the labels are cut to their field.
void CGUIRadioGroup::ReadOwnLines()
{
    CGUIDefinitionReader& reader = GetGuiDefinitionReader();
    reader.AddField(CGUIDefinitionReader::T_PCHAR, SGUIDestination(&m_labels[0], LabelCapacity), true);
    for (std::size_t i = 1; i < m_labels.size(); ++i) {
        reader.AddField(CGUIDefinitionReader::T_PCHAR, SGUIDestination(&m_labels[i], LabelCapacity), false);
    }
    reader.AddField(CGUIDefinitionReader::T_INT, SGUIDestination(&m_selection), false);
    reader.AddField(CGUIDefinitionReader::T_BOOL, SGUIDestination(&m_vertical), false);
    reader.AddField(CGUIDefinitionReader::T_BOOL, SGUIDestination(&m_arrange), false);
    reader.AddField(CGUIDefinitionReader::T_BOOL, SGUIDestination(&m_keepOnReset), false);
    // With 3 options the labels start at position 20 and the initial index follows them at 23,
    // which is where ResetState reads it again.
    reader.ReadRecord(m_name.c_str(), m_definitionPath.c_str(), 17 + static_cast<unsigned>(m_children.size()));
}

bool CGUIRadioGroup::IsOption(int32_t index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < m_children.size();
}

void CGUIRadioGroup::LayoutOptions()
{
    const auto n = static_cast<int64_t>(m_children.size());
    const CGUIBasicWindow& first = *m_children.front();
    const int64_t e = m_vertical ? first.GetHeight() : first.GetWidth();
    const int64_t extent = m_vertical ? m_height : m_width;
    // One option has no gap, and the test avoids a division by zero. Three options of 20 in an
    // extent of 100 give (100 - 60) / 2 = 20; options too large for the extent give a negative
    // gap, which becomes 0.
    const int64_t gap = n != 1 ? (extent - n * e) / (n - 1) : 0;
    m_gap = gap > 0 ? static_cast<uint32_t>(gap) : 0;
    int64_t offset = 0;
    // From the last child to the first, so the last stands at the top or left: in that example
    // child 2 gets offset 0, child 1 gets 40 and child 0 gets 80. Without m_arrange the options
    // stay where they are.
    for (int64_t i = n - 1; i >= 0; --i) {
        CGUIBasicWindow& option = *m_children[static_cast<std::size_t>(i)];
        if (i != n - 1) {
            offset += e + m_gap;
        }
        if (m_arrange) {
            const int32_t left = m_left + (m_vertical ? 0 : static_cast<int32_t>(offset));
            const int32_t top = m_top + (m_vertical ? static_cast<int32_t>(offset) : 0);
            Widgets::SetAbsoluteBounds(option, left, top, left + static_cast<int32_t>(option.GetWidth()),
                                       top + static_cast<int32_t>(option.GetHeight()));
            option.SetCaption(m_labels[static_cast<std::size_t>(i)].c_str());
        }
    }
    TakeAnchors();
}

void CGUIRadioGroup::TakeAnchors()
{
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        // These must match the options' real places: FindReportingOption compares them for
        // equality, and the labels are drawn there.
        m_anchors[i] = {m_children[i]->GetRight(), m_children[i]->GetTop()};
    }
}

void CGUIRadioGroup::SelectInitial(int32_t initial)
{
    // With 3 options, 0 in the definition means child 2 and 2 means child 0; 3 gives -1 and
    // selects nothing. No other option is released here; ResetState resets the children first.
    const int32_t option = initial == -1 ? -1 : static_cast<int32_t>(m_children.size()) - initial - 1;
    m_selection = IsOption(option) ? option : -1;
    if (m_selection != -1) {
        m_children[static_cast<std::size_t>(m_selection)]->SetState(1);
    }
}

void CGUIRadioGroup::Select(int32_t index, bool fromEnd)
{
    if (index == -1) {
        for (CGUIBasicWindow* option : m_children) {
            option->SetState(0);
        }
        return;
    }
    if (fromEnd) {
        // With 3 options, 0 from the end is option 2. A result below 0 fails the next test and
        // changes nothing.
        index = static_cast<int32_t>(m_children.size()) - index - 1;
    }
    if (!IsOption(index)) {
        return;
    }
    SetSelected(index);
}

// The option pressed, the others released; the bound int and the
// selection take the index.
void CGUIRadioGroup::SetSelected(int32_t option)
{
    // An option of -1 releases every button but leaves the selection and the bound int as they
    // were.
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->SetState(static_cast<int32_t>(i) == option ? 1 : 0);
    }
    if (IsOption(option)) {
        if (m_boundSelection != nullptr) {
            *m_boundSelection = option;
        }
        m_selection = option;
    }
}

void CGUIRadioGroup::SyncBinding()
{
    // From here on SetSelected writes each choice through at once; without it the int is written
    // only on WriteSelection.
    m_boundSelection = static_cast<int32_t*>(m_binding);
}

void CGUIRadioGroup::ResetState()
{
    const int32_t remembered = m_selection;
    ResetChildren();
    int32_t initial = -1;
    GetGuiDefinitionReader().SetFields("T_INT", {&initial});
    GetGuiDefinitionReader().ReadRecord(m_name.c_str(), m_definitionPath.c_str(),
                                        17 + 2 * static_cast<unsigned>(m_children.size()));
    if (m_keepOnReset) {
        m_selection = IsOption(remembered) ? remembered : -1;
        if (m_selection != -1) {
            m_children[static_cast<std::size_t>(m_selection)]->SetState(1);
        }
    } else {
        SelectInitial(initial);
    }
    // The bound int gets no more choices until SyncBinding runs again.
    m_boundSelection = nullptr;
}

void CGUIRadioGroup::MoveTo(int x, int y)
{
    CGUIChildWindow::MoveTo(x, y);
    CGUIParentWindow::MoveTo(x, y);
    TakeAnchors();
}

void CGUIRadioGroup::SetBounds(int left, int top, int right, int bottom)
{
    CGUIChildWindow::SetBounds(left, top, right, bottom);
    CGUIParentWindow::SetBounds(left, top, right, bottom);
    TakeAnchors();
}

void CGUIRadioGroup::SetRect(int left, int top, int right, int bottom)
{
    CGUIChildWindow::SetRect(left, top, right, bottom);
    CGUIParentWindow::SetRect(left, top, right, bottom);
    TakeAnchors();
}

void CGUIRadioGroup::SetVisible(bool visible)
{
    CGUIParentWindow::SetVisible(visible);
}

void CGUIRadioGroup::RenderBody()
{
    CGUIParentWindow::RenderBody();
    if (!GetShownText().empty()) {
        Widgets::DrawWindowText(*this, GetTextDrawable(), GetShownText(), m_textX, m_textY);
    }
    // An anchor is the option's right edge and top, so the label stands beside its button.
    for (std::size_t i = 0; i < m_labels.size() && i < m_labelDrawables.size(); ++i) {
        if (!m_labels[i].empty()) {
            Widgets::DrawWindowText(*this, m_labelDrawables[i].get(), m_labels[i], m_anchors[i].x, m_anchors[i].y);
        }
    }
}

int32_t CGUIRadioGroup::FindReportingOption() const
{
    const CGUIBasicWindow* focus = GetGuiState().focusWindow;
    if (focus == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < m_anchors.size(); ++i) {
        // A column tells its options apart by their tops, a row by their right edges, and the
        // first match wins, so these must differ between options.
        if (m_vertical ? m_anchors[i].y == focus->GetTop() : m_anchors[i].x == focus->GetRight()) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void CGUIRadioGroup::HandleMessage()
{
    SGUIState& gui = GetGuiState();
    switch (gui.currentMessage) {
    case GuiLeftDown: gui.focusWindow = this; break;
    case GuiLeftUp: gui.focusWindow = nullptr; break;
    case GuiDrag:
        for (SAnchor& anchor : m_anchors) {
            // A drag does not take the anchors again here, so they are shifted by the drag
            // distance to stay with the options.
            anchor.x -= gui.dragDeltaX;
            anchor.y -= gui.dragDeltaY;
        }
        CGUIParentWindow::HandleMessage();
        break;
    case WriteSelection:
        if (m_binding != nullptr) {
            *static_cast<int32_t*>(m_binding) = m_selection;
        }
        break;
    case ResetOptions: ResetChildren(); break;
    case GuiButtonReport:
        if (gui.value == GuiMouseMove) {
            const int32_t option = FindReportingOption();
            // State 1 marks the selected option, which must not lose it when the mouse passes
            // over.
            if (IsOption(option) && (gui.focusWindow == nullptr || gui.focusWindow->GetState() != 1)) {
                m_children[static_cast<std::size_t>(option)]->SetState(2);
            }
        } else if (gui.value == GuiLeftUp) {
            OnOptionReleased();
        }
        break;
    default: break;
    }
}

// Order matters: the window told by the extra word and the application may
// close or refill this group's menu, so nothing here is held across them.
void CGUIRadioGroup::OnOptionReleased()
{
    SGUIState& gui = GetGuiState();
    // Read before any message goes out, since handlers can change the focus window.
    const GWID released = gui.focusWindow != nullptr ? gui.focusWindow->GetId() : 0;
    // Needs the focus window still set. When no option matches, the earlier selection stands and
    // is the one reported below.
    SetSelected(FindReportingOption());
    if (m_bindingExtra != 0) {
        SendToGuiWindow(reinterpret_cast<CGUIBasicWindow*>(m_bindingExtra), OptionReleased, 0, 0, nullptr);
    }
    NotifyGuiMainWindow(GuiCommand, released, static_cast<Os::LPARAM>(m_selection));
    if (m_owner != nullptr && m_owner->IsParent()) {
        m_owner->AsParent()->ResetChildren();
    }
    GetGuiState().focusWindow = nullptr;
}
