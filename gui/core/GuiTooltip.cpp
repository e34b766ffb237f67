/*
 * Runs the single tooltip, held in tooltipWindow of the GUI state, on top of the normal window
 * stack. OpenGuiTooltip opens it hidden, UpdateGui counts it down and shows it, and
 * CloseGuiTooltip puts it into the cache for reuse. UpdateGui uses the time last given to
 * SetGuiFrameTime, so that has to be set anew for each frame.
 */
#include "gui/core/GuiTooltip.h"

#include "gui/core/CGUIBasicWindow.h"
#include "gui/core/GuiToolkit.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/core/IGUITooltip.h"
#include "gui/core/SGUIState.h"

void SetGuiFrameTime(uint32_t milliseconds)
{
    GetGuiState().frameTime = milliseconds;
}

bool UpdateGui()
{
    AssertGuiThread();
    SGUIState& state = GetGuiState();
    CGUIBasicWindow* window = state.tooltipWindow;
    IGUITooltip* tooltip = window ? window->AsTooltip() : nullptr;
    if (!tooltip) {
        return false;
    }
    // Below 0, not at 0: a delay of 2000 at 16 ms frames shows in frame 126.
    if (tooltip->CountDown(static_cast<float>(state.frameTime)) < 0.0f) {
        window->SetVisible(true);
        tooltip->HideMarkedRows();
        return true;
    }
    return false;
}

void OpenGuiTooltip(GWID id, const char* name, const STooltipContent& content)
{
    AssertGuiThread();
    SGUIState& state = GetGuiState();
    if (state.tooltipWindow) {
        return;
    }
    (void)OpenGuiWindow(id, name);
    // The result of OpenGuiWindow does not tell whether a window was made, so the stack is
    // searched. If no tooltip with the id is found, tooltipWindow stays null.
    for (CGUIBasicWindow* window : state.openWindows) {
        IGUITooltip* tooltip = window->GetId() == id ? window->AsTooltip() : nullptr;
        if (tooltip) {
            window->SetVisible(false);
            tooltip->SetContent(content);
            state.tooltipWindow = window;
            return;
        }
    }
}

void CloseGuiTooltip(GWID id)
{
    SGUIState& state = GetGuiState();
    CGUIBasicWindow* window = state.tooltipWindow;
    if (!window || (id != 0 && id != window->GetId())) {
        return;
    }
    // Cleared first: the close releases the capture, whose SetState (0)
    // comes back here and must find nothing to close.
    state.tooltipWindow = nullptr;
    if (IGUITooltip* tooltip = window->AsTooltip()) {
        // The window may come back from the cache, and must then wait its full delay again.
        tooltip->RestartCountdown();
    }
    window->SetVisible(false);
    CloseGuiWindow(window->GetId(), false);
}

bool IsGuiTooltipOpen()
{
    return GetGuiState().tooltipWindow != nullptr;
}
