// The toolkit's one tooltip window and the input state the tooltips read.
#include "app/CToolkitWindows.h"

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
    // Mouse codes carry y * 65536 + x.
    const auto value = static_cast<uint32_t>(GetGuiState().value);
    x = static_cast<int>(value & 0xFFFFu);
    y = static_cast<int>(value >> 16);
}

} // namespace Korvath::Game::Gui
