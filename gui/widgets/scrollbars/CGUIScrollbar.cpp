/*
 * Turns step button presses, thumb drags and track clicks into a float value and reports it.
 * DispatchToChild brings a message to the hit children or to the bar; HandleMessage notes the old
 * value, lets OnDrag, OnRelease or OnChildReport work on it, and ReportChange then sends 2314 if
 * it moved. LayoutButtons derives the track, the thumb's range and m_ratio from the bar's edges,
 * and PlaceThumb relies on these, so the layout has to be redone after each move or resize.
 * SetRange and SyncBinding change the value without a report of their own.
 */
#include "gui/widgets/scrollbars/CGUIScrollbar.h"

#include "gui/core/GuiDispatch.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/WidgetSupport.h"
#include "gui/widgets/scrollbars/ScrollbarMath.h"

#include <cmath>

namespace {
// Goes to the owner of a spin bar with the bar's id, not with the value.
constexpr int32_t SpinChanged = 2305;
constexpr int32_t ReleasedOnTrack = 2313;
constexpr int32_t ValueChanged = 2314;

// Drops the fraction, then widens with the sign kept, so -3 is still -3 when the receiver casts
// the word back to a signed type.
Os::WPARAM AsWord(float value)
{
    return static_cast<Os::WPARAM>(static_cast<intptr_t>(Widgets::TruncToInt(value)));
}
}

CGUIScrollbar::CGUIScrollbar(CGUIBasicWindow* owner, const char* name)
    : CGUIBasicWindow(name, "Scrollbars.txt")
    , CGUIChildWindow(owner, name, "Scrollbars.txt")
    , CGUIParentWindow(name, "Scrollbars.txt")
{
    LoadImages(Widgets::ThemeFolder(GuiFolderScrollBars));
    GetGuiDefinitionReader().SetFields("T_UINT T_FLOAT T_FLOAT T_FLOAT T_FLOAT",
                                       {&m_horizontal, &m_min, &m_max, &m_step, &m_initialValue});
    GetGuiDefinitionReader().ReadRecord(m_name.c_str(), m_definitionPath.c_str(), GetOwnLine());
    m_value = m_initialValue;
    // Has to be known before any layout, because HasParts and the button getters choose their
    // child indices by it.
    m_spinBar = m_id == Widgets::SpinBarId();
    if (m_spinBar) {
        LayoutSpinBar();
    } else if (m_childCount != 0) {
        LayoutButtons();
    }
    // The start value itself is clamped, not just m_value, so ResetState later returns to a value
    // inside the range that was read.
    if (m_value <= m_min) {
        m_initialValue = m_min;
    } else if (m_value >= m_max) {
        m_initialValue = m_max;
    }
    m_value = m_initialValue;
    UpdateStepButtons();
    m_binding = nullptr;
}

// Guards the fixed child indices in the getters: a spin bar needs children 0 and 1, other bars 0
// to 2. Code that has passed this test may use the step buttons without a null check.
bool CGUIScrollbar::HasParts() const
{
    return m_children.size() >= (m_spinBar ? 2u : 3u);
}

CGUIBasicWindow* CGUIScrollbar::GetFirstStepButton() const
{
    return HasParts() ? m_children[m_spinBar ? 1 : 2] : nullptr;
}

CGUIBasicWindow* CGUIScrollbar::GetSecondStepButton() const
{
    return HasParts() ? m_children[m_spinBar ? 0 : 1] : nullptr;
}

CGUIBasicWindow* CGUIScrollbar::GetThumb() const
{
    return HasParts() && !m_spinBar ? m_children[0] : nullptr;
}

// The bound float is taken as it is, without clamping; a value at or past an end only disables the
// button that leads there.
void CGUIScrollbar::SyncBinding()
{
    if (m_binding == nullptr) {
        return;
    }
    m_value = *static_cast<float*>(m_binding);
    UpdateStepButtons();
    PlaceThumb(m_value);
}

void CGUIScrollbar::LayoutSpinBar()
{
    if (!HasParts()) {
        return;
    }
    // Halves round down: a bar 21 pixels high gives each button 10 and leaves one row free between
    // them.
    const int32_t half = static_cast<int32_t>(m_height / 2);
    Widgets::SetAbsoluteBounds(*GetFirstStepButton(), m_left, m_top, m_right, m_top + half);
    Widgets::SetAbsoluteBounds(*GetSecondStepButton(), m_left, m_bottom - half, m_right, m_bottom);
}

void CGUIScrollbar::LayoutButtons()
{
    if (m_spinBar) {
        LayoutSpinBar();
        return;
    }
    if (m_childCount == 0 || !HasParts()) {
        return;
    }
    CGUIBasicWindow& first = *GetFirstStepButton();
    CGUIBasicWindow& second = *GetSecondStepButton();
    const CGUIBasicWindow& thumb = *GetThumb();
    // Along the bar the buttons keep their own size, across it they are stretched to fill it. With
    // left 100, right 300, buttons 16 wide and a thumb 20 wide, the track runs from 116 to 284 and
    // the thumb's left edge from 116 to 264.
    if (IsHorizontal()) {
        const int32_t firstWidth = static_cast<int32_t>(first.GetWidth());
        const int32_t secondWidth = static_cast<int32_t>(second.GetWidth());
        Widgets::SetAbsoluteBounds(first, m_left, m_top, m_left + firstWidth, m_bottom);
        Widgets::SetAbsoluteBounds(second, m_right - secondWidth, m_top, m_right, m_bottom);
        m_trackStart = m_left + firstWidth;
        m_trackEnd = m_right - secondWidth;
        m_thumbEnd = m_trackEnd - static_cast<int32_t>(thumb.GetWidth());
    } else {
        const int32_t firstHeight = static_cast<int32_t>(first.GetHeight());
        const int32_t secondHeight = static_cast<int32_t>(second.GetHeight());
        Widgets::SetAbsoluteBounds(first, m_left, m_top, m_right, m_top + firstHeight);
        Widgets::SetAbsoluteBounds(second, m_left, m_bottom - secondHeight, m_right, m_bottom);
        m_trackStart = m_top + firstHeight;
        m_trackEnd = m_bottom - secondHeight;
        m_thumbEnd = m_trackEnd - static_cast<int32_t>(thumb.GetHeight());
    }
    m_thumbStart = m_trackStart;
    // Needs the new thumb range, and PlaceThumb needs the new ratio, so these steps cannot change
    // places.
    m_ratio = Widgets::ThumbRatio(m_thumbStart, m_thumbEnd, m_min, m_max);
    PlaceThumb(m_value);
}

// The offset comes from the value itself, not from its distance to min.
void CGUIScrollbar::PlaceThumb(float value)
{
    CGUIBasicWindow* thumb = GetThumb();
    if (thumb == nullptr) {
        return;
    }
    // With a ratio of 2 and a value of 30 the thumb starts 60 pixels after m_thumbStart.
    const int32_t offset = Widgets::TruncToInt(m_ratio * value);
    if (IsHorizontal()) {
        const int32_t left = m_thumbStart + offset;
        Widgets::SetAbsoluteBounds(*thumb, left, m_top, left + static_cast<int32_t>(thumb->GetWidth()), m_bottom);
    } else {
        const int32_t top = m_thumbStart + offset;
        Widgets::SetAbsoluteBounds(*thumb, m_left, top, m_right, top + static_cast<int32_t>(thumb->GetHeight()));
    }
}

// Clears the state of every child first, the thumb included, so a pressed state is lost here too.
// State 3 is the disabled one. When min equals max, a value there disables both buttons.
void CGUIScrollbar::UpdateStepButtons()
{
    for (CGUIBasicWindow* child : m_children) {
        child->SetState(0);
    }
    if (!HasParts()) {
        return;
    }
    // A negative step swaps the roles: with step -1 the first button subtracts -1, so it raises
    // the value and leads toward max.
    CGUIBasicWindow* towardMin = m_step >= 0.0f ? GetFirstStepButton() : GetSecondStepButton();
    CGUIBasicWindow* towardMax = m_step >= 0.0f ? GetSecondStepButton() : GetFirstStepButton();
    if (m_value <= m_min) {
        towardMin->SetState(3);
    }
    if (m_value >= m_max) {
        towardMax->SetState(3);
    }
}

// A value outside the new range is pulled to the nearer end, so 150 in 0 to 100 becomes 100. The
// bound float and m_initialValue are left as they were.
void CGUIScrollbar::SetRange(float value, float min, float max)
{
    m_min = min;
    m_max = max;
    m_value = value;
    UpdateStepButtons();
    if (m_value < m_min) {
        m_value = m_min;
        UpdateStepButtons();
    } else if (m_value > m_max) {
        m_value = m_max;
        UpdateStepButtons();
    }
    m_ratio = Widgets::ThumbRatio(m_thumbStart, m_thumbEnd, m_min, m_max);
    PlaceThumb(m_value);
}

void CGUIScrollbar::ResetRepeat()
{
    m_state = 0;
    SGUIState& gui = GetGuiState();
    // Focus is given up only if the bar itself holds it; a focused button or other window keeps
    // it.
    if (gui.focusWindow == this) {
        gui.focusWindow = nullptr;
    }
    m_repeat.Reset();
}

void CGUIScrollbar::SetMaxValue(float max)
{
    m_max = max;
    UpdateStepButtons();
    // A max of 0 means there is nothing to scroll. The ratio becomes 0, so PlaceThumb then puts
    // the thumb at m_thumbStart for whatever value it gets.
    m_ratio = m_max == 0.0f ? 0.0f : Widgets::ThumbRatio(m_thumbStart, m_thumbEnd, m_min, m_max);
}

// Neither clamps, moves the thumb nor writes the bound float; the caller has to see to these.
void CGUIScrollbar::SetValueAndRefresh(float value)
{
    m_value = value;
    UpdateStepButtons();
}

void CGUIScrollbar::ResetState()
{
    ResetRepeat();
    m_value = m_initialValue;
    UpdateStepButtons();
}

void CGUIScrollbar::MoveTo(int x, int y)
{
    CGUIChildWindow::MoveTo(x, y);
    CGUIParentWindow::MoveTo(x, y);
    // Comes last because it works from the bar's edges, which the base calls change.
    LayoutButtons();
}

void CGUIScrollbar::SetBounds(int left, int top, int right, int bottom)
{
    CGUIChildWindow::SetBounds(left, top, right, bottom);
    CGUIParentWindow::SetBounds(left, top, right, bottom);
    LayoutButtons();
}

void CGUIScrollbar::SetRect(int left, int top, int right, int bottom)
{
    CGUIChildWindow::SetRect(left, top, right, bottom);
    CGUIParentWindow::SetRect(left, top, right, bottom);
    LayoutButtons();
}

void CGUIScrollbar::RenderBody()
{
    // Runs before the children are drawn, so a repeated step already shows in this frame.
    Repeat();
    CGUIParentWindow::RenderBody();
}

// Once per drawn frame: a held step button presses itself again.
void CGUIScrollbar::Repeat()
{
    CGUIBasicWindow* focus = GetGuiState().focusWindow;
    // Only a focused child of this bar in the pressed state (1) repeats. StepBy sets the button to
    // 3 at the end of the range, which stops the repeat here.
    if (focus == nullptr || focus->GetState() != 1 || !focus->IsChild() || focus->AsChild()->GetOwner() != this) {
        return;
    }
    if (m_repeat.Advance(static_cast<float>(GetGuiState().frameTime))) {
        // Sends the same report as a real press, so the repeat takes the normal way through
        // OnChildReport, with its clamping and change report.
        SendToGuiWindow(this, GuiButtonReport, focus->GetId(), GuiLeftDown, nullptr);
    }
}

// Every child under the pointer gets the message, not just the first. The bar handles it itself
// only when no child was hit, which is how a click on the free track is told from one on a button
// or the thumb.
bool CGUIScrollbar::DispatchToChild()
{
    if (!HasParts()) {
        return false;
    }
    bool hit = false;
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        CGUIBasicWindow* child = m_children[i];
        if (!child->IsHit()) {
            continue;
        }
        hit = true;
        if (child->IsParent()) {
            child->DispatchToChild();
        } else {
            child->HandleMessage();
        }
    }
    if (hit) {
        return true;
    }
    if (IsHit()) {
        HandleMessage();
        return true;
    }
    return false;
}

void CGUIScrollbar::HandleMessage()
{
    SGUIState& gui = GetGuiState();
    const float previous = m_value;
    // Copied at the start, because the messages sent further down replace the current one.
    const int32_t code = gui.currentMessage;
    // Tested before HasParts, so a bar without parts still moves along with a dragged window.
    if (code == GuiDrag) {
        OnDrag();
    } else if (!HasParts()) {
        return;
    } else if (code == GuiLeftDown) {
        gui.focusWindow = this;
    } else if (code == GuiLeftUp) {
        OnRelease();
    } else if (code == GuiButtonReport) {
        OnChildReport(static_cast<GWID>(gui.word), static_cast<int32_t>(gui.value));
    }
    ReportChange(previous);
}

void CGUIScrollbar::OnDrag()
{
    if (!m_spinBar) {
        // The track and thumb limits are screen positions and must shift with the window, or the
        // next PlaceThumb would use the old place. A spin bar has no track to shift.
        const int32_t delta = IsHorizontal() ? GetGuiState().dragDeltaX : GetGuiState().dragDeltaY;
        m_trackStart -= delta;
        m_trackEnd -= delta;
        m_thumbStart -= delta;
        m_thumbEnd -= delta;
    }
    CGUIParentWindow::HandleMessage();
}

void CGUIScrollbar::OnRelease()
{
    NotifyGuiMainWindow(2334, m_id, 0);
    if (m_spinBar) {
        return;
    }
    SGUIState& gui = GetGuiState();
    CGUIBasicWindow* thumb = GetThumb();
    // The bar has the focus only if the press began on the track, since HandleMessage sets it on
    // left down. The side of the thumb that was clicked gives the direction of the page step. The
    // thumb cannot be null here: HasParts has passed and spin bars have left.
    if (gui.focusWindow == this) {
        const bool beforeThumb = IsHorizontal() ? GetGuiHitX() < thumb->GetLeft() : GetGuiHitY() < thumb->GetTop();
        m_value = Widgets::PageStep(m_value, m_step, m_min, m_max, beforeThumb);
        PlaceThumb(m_value);
        UpdateStepButtons();
        WriteBinding();
    }
    if (gui.focusWindow == thumb) {
        thumb->SetState(0);
        thumb->SetHeld(0);
    }
    // Sent on each release, whether or not the value moved. The bound float has been written by
    // then, so the owner can read either.
    if (m_owner != nullptr) {
        SendToGuiWindow(m_owner, ReleasedOnTrack, AsWord(m_value), 0, nullptr);
    }
    // With the report sent the current message is 2313, which the parent
    // handling passes over.
    CGUIParentWindow::HandleMessage();
}

void CGUIScrollbar::OnChildReport(GWID child, int32_t code)
{
    CGUIBasicWindow* first = GetFirstStepButton();
    CGUIBasicWindow* second = GetSecondStepButton();
    if (child == first->GetId() && code == GuiLeftDown) {
        StepBy(-1.0f, first, second);
    } else if (child == second->GetId() && code == GuiLeftDown) {
        StepBy(1.0f, second, first);
    } else if (!m_spinBar && (child == Widgets::SliderId() || child == Widgets::SliderRoundId())) {
        // Nothing to scroll: the thumb goes back to the start and both buttons are disabled.
        // Returning here leaves the bound float untouched.
        if (m_max == 0.0f) {
            PlaceThumb(0.0f);
            first->SetState(3);
            second->SetState(3);
            ResetRepeat();
            return;
        }
        if (code == GuiMouseMove) {
            DragThumb();
        } else if (code == GuiLeftUp) {
            // During the drag the thumb follows the pointer between steps; on release it jumps to
            // the place that belongs to the value.
            PlaceThumb(m_value);
            ResetRepeat();
        }
    } else {
        // Also reached when a step button is released, which ends its repeat.
        ResetRepeat();
    }
    WriteBinding();
}

// P subtracts the step and Q adds it; the limit is the end the step moves
// toward, and reaching it disables the pressed button.
void CGUIScrollbar::StepBy(float sign, CGUIBasicWindow* pressed, CGUIBasicWindow* other)
{
    // A step leads away from the other end, so that button becomes usable again.
    other->SetState(0);
    m_value += sign * m_step;
    // The direction comes from the signed step, so a negative m_step is clamped at the proper end.
    const bool towardMax = sign * m_step >= 0.0f;
    // With max 10 and step 3, a press at 9 gives 12, which is cut to 10. The negated test also
    // sends a NaN to the limit.
    if (towardMax && !(m_value < m_max)) {
        m_value = m_max;
        pressed->SetState(3);
        ResetRepeat();
    } else if (!towardMax && !(m_value > m_min)) {
        m_value = m_min;
        pressed->SetState(3);
        ResetRepeat();
    }
    PlaceThumb(m_value);
    if (m_spinBar && m_owner != nullptr) {
        // Leaves before OnChildReport writes the bound float, so at this moment GetValue has the
        // new value.
        SendToGuiWindow(m_owner, SpinChanged, m_id, 0, nullptr);
    }
}

// The thumb stays under the pointer while the value moves in whole steps.
void CGUIScrollbar::DragThumb()
{
    GetFirstStepButton()->SetState(0);
    GetSecondStepButton()->SetState(0);
    const CGUIBasicWindow* thumb = GetThumb();
    const int32_t p = IsHorizontal() ? thumb->GetLeft() : thumb->GetTop();
    // At either end of its travel the thumb sets min or max exactly, without rounding to steps,
    // and the drag ends.
    if (p <= m_thumbStart || p >= m_thumbEnd) {
        const float end = p <= m_thumbStart ? m_min : m_max;
        PlaceThumb(end);
        SetValueAndRefresh(end);
        ResetRepeat();
        return;
    }
    // An empty result leaves the value as it was.
    if (const auto value = Widgets::DragValue(p, m_thumbStart, m_step, m_ratio, m_min, m_max)) {
        SetValueAndRefresh(*value);
    }
}

void CGUIScrollbar::WriteBinding()
{
    if (m_binding != nullptr) {
        *static_cast<float*>(m_binding) = m_value;
    }
}

void CGUIScrollbar::ReportChange(float previous)
{
    // Compares the exact floats while the messages carry whole numbers, so a move from 2.25 to
    // 2.75 is reported as 2 to 2.
    if (m_value == previous) {
        return;
    }
    // The bar gets its own message first. HandleMessage has no branch for it here and the value
    // stays put meanwhile, so no second report follows; the container lays out its rows on it.
    SendToGuiWindow(this, ValueChanged, AsWord(m_value), static_cast<Os::LPARAM>(Widgets::TruncToInt(previous)),
                    nullptr);
    NotifyGuiMainWindow(ValueChanged, m_id, static_cast<Os::LPARAM>(Widgets::TruncToInt(m_value)));
}
