/*
 * Tracks the mouse through hover, press and release, and tells the owner about presses, releases
 * and thumb drags. A press sets the held flag and focus; moves then keep the button pressed, and a
 * release clears both. The two slider ids also shift their own rectangle on each move while
 * pressed, and report it so that the owner can react. Inside a radio group, moves only notify the
 * hover and presses are ignored.
 */
#include "gui/widgets/buttons/CGUICommonButton.h"

#include "gui/core/GuiDispatch.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/WidgetSupport.h"

CGUICommonButton::CGUICommonButton(CGUIBasicWindow* owner, const char* name)
    : CGUIBasicWindow(name, "NewCommonButtons.txt")
    , CGUIButtonBase(owner, name, "NewCommonButtons.txt")
{
    // The record x counts from the owner's right edge: owner right 500, width 20 and x -5 give
    // left 475 and right 495.
    if (m_id == Widgets::CloseButtonId()) {
        const int32_t width = static_cast<int32_t>(m_width);
        m_left = m_ownerRight - width + m_definitionX;
        m_right = m_left + width;
    }
}

// Calls past CGUIButtonBase, whose version would lay the text out again; the two functions below
// do the same.
void CGUICommonButton::MoveTo(int x, int y)
{
    CGUIChildWindow::MoveTo(x, y);
}

void CGUICommonButton::SetBounds(int left, int top, int right, int bottom)
{
    CGUIChildWindow::SetBounds(left, top, right, bottom);
}

void CGUICommonButton::SetRect(int left, int top, int right, int bottom)
{
    CGUIChildWindow::SetRect(left, top, right, bottom);
}

void CGUICommonButton::HandleMessage()
{
    // Comes first because FollowPointer reads the drag deltas.
    UpdateDragDelta();
    const int32_t code = GetGuiState().currentMessage;
    switch (code) {
    case GuiMouseMove: OnMove(); break;
    case GuiLeftDown:
    case GuiRightDown: OnPress(code); break;
    case GuiLeftUp:
    case GuiRightUp: OnRelease(code); break;
    default: CGUIBasicWindow::HandleMessage(); break;
    }
}

void CGUICommonButton::OnMove()
{
    if (Widgets::IsOwnedByRadioGroup(this)) {
        NotifyHover();
        return;
    }
    if (Widgets::IsFocusHeld(this)) {
        return;
    }
    if (m_state == 1) {
        FollowPointer();
    } else {
        SetState(2);
    }
    // A held button that lost its pressed state gets it back when the pointer returns, replacing
    // the hover state set just above.
    if (m_held == 1) {
        SetState(1);
    }
    GetGuiState().focusWindow = this;
}

bool CGUICommonButton::FollowPointer()
{
    SGUIState& gui = GetGuiState();
    if (m_id == Widgets::SliderId()) {
        // Both edges move by the same amount, so the height stays: a delta of -4 takes top 100 to
        // 104. The owner is told only after the move.
        m_top -= gui.dragDeltaY;
        m_bottom -= gui.dragDeltaY;
    } else if (m_id == Widgets::SliderRoundId()) {
        m_left -= gui.dragDeltaX;
        m_right -= gui.dragDeltaX;
    } else {
        return false;
    }
    ReportToOwner(GuiMouseMove, nullptr);
    // The next step is measured from here; otherwise the distance already moved would be counted
    // again.
    gui.pressPosition = gui.hitPosition;
    gui.captureWindow = this;
    return true;
}

void CGUICommonButton::OnPress(int32_t code)
{
    if (Widgets::IsOwnedByRadioGroup(this)) {
        return;
    }
    SetState(1);
    m_held = 1;
    GetGuiState().focusWindow = this;
    ReportToOwner(code, this);
}

void CGUICommonButton::OnRelease(int32_t code)
{
    if (m_state != 3) {
        NotifyGuiMainWindow(2334, m_id, 0);
    }
    SGUIState& gui = GetGuiState();
    // The press began on another window: its hold ends, and this button neither changes state nor
    // reports.
    if (Widgets::IsFocusTaken(this)) {
        gui.focusWindow->SetHeld(0);
    } else {
        SetState(2); // the mouse is still over it
        m_held = 0;
        ReportToOwner(code, this);
    }
    // Cleared on both paths and after the report, so no focus or capture outlives the release.
    gui.focusWindow = nullptr;
    gui.captureWindow = nullptr;
}

void CGUICommonButton::ReportToOwner(int32_t code, CGUIBasicWindow* newFocus)
{
    if (m_owner != nullptr) {
        SendToGuiWindow(m_owner, GuiButtonReport, m_id, code, newFocus);
    }
}
