/*
 * Handles the mouse for a table's header button and passes left presses and releases to the owner.
 * Pressing sets the held flag and focus, moving keeps the pressed look while held, and releasing
 * returns to state 0. The right button gets no handling of its own here. Only SetBounds lays the
 * text out again; MoveTo and SetRect leave it alone.
 */
#include "gui/widgets/buttons/CGUIElementButton.h"

#include "gui/core/GuiDispatch.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/WidgetSupport.h"

namespace {
constexpr int32_t ElementReport = 2308;
}

CGUIElementButton::CGUIElementButton(CGUIBasicWindow* owner, const char* name)
    : CGUIBasicWindow(name, "ElementButtons.txt")
    , CGUIButtonBase(owner, name, "ElementButtons.txt")
{}

void CGUIElementButton::MoveTo(int x, int y)
{
    CGUIChildWindow::MoveTo(x, y);
}

void CGUIElementButton::SetRect(int left, int top, int right, int bottom)
{
    CGUIChildWindow::SetRect(left, top, right, bottom);
}

// Stores the rectangle as given: a left of 110 stays 110 whatever the record position.
// CGUIButtonBase's version is bypassed, so the text must be laid out here.
void CGUIElementButton::SetBounds(int left, int top, int right, int bottom)
{
    StoreRect(left, top, right, bottom);
    LayoutText();
}

void CGUIElementButton::RenderBody()
{
    DrawStatePicture();
    // In atlas mode the caption stays hidden even if the state picture is null, since the pictures
    // there come from the atlas.
    if (!IsAtlasMode() && GetStatePicture(m_state) == nullptr) {
        DrawCaption();
    }
}

void CGUIElementButton::HandleMessage()
{
    UpdateDragDelta();
    SGUIState& gui = GetGuiState();
    switch (gui.currentMessage) {
    case GuiMouseMove: OnMove(); break;
    case GuiLeftDown:
        SetState(1);
        m_held = 1;
        gui.focusWindow = this;
        if (m_owner != nullptr) {
            SendToGuiWindow(m_owner, ElementReport, m_id, GuiLeftDown, this);
        }
        break;
    case GuiLeftUp: OnRelease(); break;
    default: CGUIBasicWindow::HandleMessage(); break;
    }
}

void CGUIElementButton::OnMove()
{
    // While another window is held, passing over this button changes neither its look nor the
    // focus.
    if (Widgets::IsFocusHeld(this)) {
        return;
    }
    if (m_state != 1) {
        SetState(2);
    }
    // Restores the pressed state if the pointer left and came back with the button still held.
    if (m_held == 1) {
        SetState(1);
    }
    GetGuiState().focusWindow = this;
}

void CGUIElementButton::OnRelease()
{
    if (m_state != 3) {
        NotifyGuiMainWindow(2334, m_id, 0);
    }
    SGUIState& gui = GetGuiState();
    // Pressed on another window: that hold is dropped and the table gets no report, so a header
    // reacts only to a release that is its own.
    if (Widgets::IsFocusTaken(this)) {
        gui.focusWindow->SetHeld(0);
    } else {
        SetState(0);
        m_held = 0;
        if (m_owner != nullptr) {
            SendToGuiWindow(m_owner, ElementReport, m_id, GuiLeftUp, this);
        }
    }
    gui.focusWindow = nullptr;
    gui.captureWindow = nullptr;
}
