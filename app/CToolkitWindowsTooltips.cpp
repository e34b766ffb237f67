// The toolkit's one tooltip window and the input state the tooltips read.
#include "app/CToolkitWindows.h"

#include "engine/os/window/MessageQueue.h"
#include "engine/platform/Engine.h"
#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/GuiTooltip.h"
#include "gui/core/SGUIState.h"

namespace Korvath::Game::Gui {

void CToolkitWindows::OpenTooltip(GWID id, const char* name, const STooltipContent& content)
{
    OpenGuiTooltip(id, name, content);
}

void CToolkitWindows::CloseTooltip(GWID id)
{
    CloseGuiTooltip(id);
}

GWID CToolkitWindows::GetOpenTooltip() const
{
    const CGUIBasicWindow* window = GetGuiState().tooltipWindow;
    return window != nullptr ? window->GetId() : 0;
}

bool CToolkitWindows::IsTooltipShown() const
{
    const CGUIBasicWindow* window = GetGuiState().tooltipWindow;
    return window != nullptr && window->IsVisible();
}

bool CToolkitWindows::WasInputTaken() const
{
    return GetGuiState().taken;
}

void CToolkitWindows::GetMousePosition(int& x, int& y) const
{
    // The cursor as the toolkit reads it for its mouse codes: the message
    // being handled may be a report whose long parameter is no position.
    const Os::SPoint client = Os::ScreenToClient(GetGuiState().mainWindow, Os::GetCursorPos());
    auto scaledX = static_cast<unsigned>(client.x);
    auto scaledY = static_cast<unsigned>(client.y);
    if (Application::IApplication* application = Application::GetApplication()) {
        application->ScaleCursor(scaledX, scaledY, &scaledX, &scaledY);
    }
    x = static_cast<int>(scaledX);
    y = static_cast<int>(scaledY);
}

} // namespace Korvath::Game::Gui
