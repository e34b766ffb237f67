/*
 * Sends a command to the main window when the left button is released, unless another window has
 * the focus. In a radio group it makes no decisions: moves, presses and releases go to the group,
 * and the held flag and focus stay untouched here. On its own it goes from hover to pressed and
 * back to state 0.
 */
#include "gui/widgets/buttons/CGUISimpleButton.h"

#include "gui/core/GuiDispatch.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/WidgetSupport.h"

CGUISimpleButton::CGUISimpleButton(CGUIBasicWindow* owner, const char* name)
    : CGUIBasicWindow(name, "SimpleButtons.txt")
    , CGUIButtonBase(owner, name, "SimpleButtons.txt")
{}

// Keeps a radio group's pressed button at 1 while the mouse moves over the group. Under other
// messages, such as a click, the state can still change.
void CGUISimpleButton::SetState(int state)
{
    if (GetGuiState().currentMessage == GuiMouseMove && m_state == 1 && Widgets::IsOwnedByRadioGroup(this)) {
        return;
    }
    CGUIBasicWindow::SetState(state);
}

void CGUISimpleButton::HandleMessage()
{
    SGUIState& gui = GetGuiState();
    const int32_t code = gui.currentMessage;
    if (code == GuiMouseMove) {
        OnMove();
    } else if (code == GuiLeftDown) {
        if (Widgets::IsOwnedByRadioGroup(this)) {
            // Owned by a radio group implies a non-null owner, so the send needs no test of its
            // own.
            SendToGuiWindow(m_owner, GuiButtonReport, m_id, GuiLeftDown, this);
            return;
        }
        SetState(1);
        m_held = 1;
        gui.focusWindow = this;
    } else if (code == GuiLeftUp) {
        OnRelease();
    } else {
        CGUIBasicWindow::HandleMessage();
    }
}

void CGUISimpleButton::OnMove()
{
    if (Widgets::IsOwnedByRadioGroup(this)) {
        SendToGuiWindow(m_owner, GuiButtonReport, m_id, GuiMouseMove, this);
        return;
    }
    if (Widgets::IsFocusHeld(this)) {
        return;
    }
    SGUIState& gui = GetGuiState();
    if (m_state != 1) {
        SetState(2);
    }
    // A held focus window has already returned above, so this one was merely hovered and loses its
    // highlight. It must happen before the focus moves to this button.
    if (Widgets::IsFocusTaken(this)) {
        gui.focusWindow->SetState(0);
    }
    if (m_held == 1) {
        SetState(1);
    }
    gui.focusWindow = this;
}

void CGUISimpleButton::OnRelease()
{
    if (m_state != 3) {
        NotifyGuiMainWindow(2334, m_id, 0);
    }
    // Stands after the 2334 notification, so buttons of a radio group send that too, but never
    // GuiCommand from here.
    if (Widgets::IsOwnedByRadioGroup(this)) {
        SendToGuiWindow(m_owner, GuiButtonReport, m_id, GuiLeftUp, this);
        return;
    }
    SGUIState& gui = GetGuiState();
    if (Widgets::IsFocusTaken(this)) {
        // Pressed elsewhere: no command.
        gui.focusWindow->SetHeld(0);
        gui.focusWindow = nullptr;
        return;
    }
    // State and held flag are reset before the command goes out, so its receiver finds the button
    // released.
    SetState(0);
    m_held = 0;
    NotifyGuiMainWindow(GuiCommand, m_id, 0);
    gui.focusWindow = nullptr;
}
