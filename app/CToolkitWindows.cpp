/*
 * Carries window requests made by id over to the GUI toolkit's free functions and widgets.
 * Operations on an existing window look it up anew on each call and keep no pointer between calls.
 * When the lookup finds nothing, setters do nothing and getters give an empty or zero value. The
 * scroll and dialog calls also check the kind of widget, and a window of another kind counts as
 * missing.
 */
#include "app/CToolkitWindows.h"

#include "engine/platform/Engine.h"
#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/GuiDispatch.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/widgets/scrollbars/CGUIScrollbar.h"
#include "gui/widgets/windows/CGUIDialog.h"

namespace Korvath::Game::Gui {

void CToolkitWindows::Open(GWID id, const char* name)
{
    // The result is dropped on purpose; callers reach the window later through its id.
    static_cast<void>(OpenGuiWindow(id, name));
}

void CToolkitWindows::Close(GWID id, bool discard)
{
    CloseGuiWindow(id, discard);
}

bool CToolkitWindows::IsOpen(GWID id) const
{
    return FindGuiWindow(id) != nullptr;
}

bool CToolkitWindows::Exists(GWID id) const
{
    return FindGuiWindow(id) != nullptr;
}

std::string CToolkitWindows::GetName(GWID id) const
{
    const CGUIBasicWindow* window = FindGuiWindow(id);
    return window ? window->GetName() : std::string();
}

int CToolkitWindows::GetState(GWID id) const
{
    const CGUIBasicWindow* window = FindGuiWindow(id);
    return window ? window->GetState() : 0;
}

void CToolkitWindows::SetState(GWID id, int state)
{
    if (CGUIBasicWindow* window = FindGuiWindow(id)) {
        window->SetState(state);
    }
}

void CToolkitWindows::SetText(GWID id, const std::string& text)
{
    if (CGUIBasicWindow* window = FindGuiWindow(id)) {
        // Labels show a text, buttons a caption; each ignores the other.
        window->SetText(text.c_str());
        window->SetCaption(text.c_str());
    }
}

void CToolkitWindows::SetVisible(GWID id, bool visible)
{
    if (CGUIBasicWindow* window = FindGuiWindow(id)) {
        window->SetVisible(visible);
    }
}

float CToolkitWindows::GetScrollValue(GWID id) const
{
    // The cast gives null both for an unknown id and for a window that is no scrollbar, so both
    // read as 0.
    const auto* scrollbar = dynamic_cast<const CGUIScrollbar*>(FindGuiWindow(id));
    return scrollbar ? scrollbar->GetValue() : 0.0f;
}

void CToolkitWindows::SetScrollValue(GWID id, float value)
{
    if (auto* scrollbar = dynamic_cast<CGUIScrollbar*>(FindGuiWindow(id))) {
        // Stored, laid out (which moves the thumb there), then set again.
        scrollbar->SetValueAndRefresh(value);
        scrollbar->LayoutButtons();
        scrollbar->SetValueAndRefresh(value);
    }
}

void CToolkitWindows::ShowMessageDialog(GWID id, const std::string& text, int32_t value)
{
    static_cast<void>(ShowGuiMessageDialog(id, text.c_str(), "", value));
}

int32_t CToolkitWindows::GetDialogValue(GWID id) const
{
    const auto* dialog = dynamic_cast<const CGUIDialog*>(FindGuiWindow(id));
    // A 0 can mean a dialog holding 0 or no dialog under this id; the caller can't tell the two
    // apart.
    return dialog ? dialog->GetValue() : 0;
}

void CToolkitWindows::SendCommand(GWID button)
{
    NotifyGuiMainWindow(GuiCommand, button, 0);
}

void CToolkitWindows::GetMainWindowSize(int& width, int& height) const
{
    // Zeroed first, so both outputs are set even while there is no window manager or it has no
    // parameters yet.
    width = 0;
    height = 0;
    if (const Application::IWindowManager* manager = Application::GetWindowManager()) {
        if (const Application::SWindowParams* params = manager->GetParams()) {
            width = params->width;
            height = params->height;
        }
    }
}

} // namespace Korvath::Game::Gui
