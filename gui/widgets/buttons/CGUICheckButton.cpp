/*
 * Toggles a checked state when the left button is released over it, and keeps a bound bool and the
 * owner informed. The press itself does nothing, so no held flag or focus is set here. SyncBinding
 * goes the other way and takes the state from the bool.
 */
#include "gui/widgets/buttons/CGUICheckButton.h"

#include "gui/core/GuiDispatch.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/WidgetSupport.h"

// CGUIBasicWindow is a virtual base, so this class must initialise it itself; the initialiser in
// CGUIButtonBase is ignored here.
CGUICheckButton::CGUICheckButton(CGUIBasicWindow* owner, const char* name)
    : CGUIBasicWindow(name, "CheckButtons.txt")
    , CGUIButtonBase(owner, name, "CheckButtons.txt")
{}

void CGUICheckButton::SyncBinding()
{
    if (m_binding != nullptr) {
        SetState(*static_cast<bool*>(m_binding) ? 1 : 0);
    }
}

void CGUICheckButton::HandleMessage()
{
    switch (GetGuiState().currentMessage) {
    case GuiMouseMove:
        if (m_owner != nullptr) {
            SendToGuiWindow(m_owner, GuiCheckReport, m_id, GuiMouseMove, nullptr);
        }
        NotifyHover();
        break;
    case GuiLeftDown: break;
    case GuiLeftUp: OnRelease(); break;
    default: CGUIBasicWindow::HandleMessage(); break;
    }
}

void CGUICheckButton::OnRelease()
{
    if (m_state != 3) {
        NotifyGuiMainWindow(2334, m_id, 0);
    }
    SGUIState& gui = GetGuiState();
    // A press that began on another window only ends that window's hold; this button does not
    // toggle.
    if (Widgets::IsFocusTaken(this)) {
        gui.focusWindow->SetHeld(0);
        gui.focusWindow = nullptr;
        return;
    }
    SetState(m_state == 0 ? 1 : 0);
    // Written before the report, so an owner that reads the bool sees the new value.
    if (m_binding != nullptr) {
        *static_cast<bool*>(m_binding) = m_state != 0;
    }
    if (m_owner != nullptr) {
        SendToGuiWindow(m_owner, GuiCheckReport, m_id, static_cast<Os::LPARAM>(m_state), this);
    }
    gui.focusWindow = nullptr;
}
