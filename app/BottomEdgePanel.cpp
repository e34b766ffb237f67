/*
 * Moves a panel and its hide menu through the windows interface, placing the menu from the panel's
 * new top.
 */
#include "app/BottomEdgePanel.h"

#include "app/IGuiWindows.h"

namespace Korvath::Game::Gui {

SPanelPlace PlaceAtBottomEdge(IGuiWindows& windows, const SBottomEdgePanel& panel, int screenHeight)
{
    const SScreenRect rect = windows.GetRect(panel.panel);
    // The left edge is kept; a panel 120 high on a screen of 768 gets top 648.
    const SPanelPlace place{rect.left, screenHeight > 0 ? screenHeight - rect.Height() : rect.top};
    windows.MoveTo(panel.panel, place.left, place.top);
    windows.MoveTo(panel.hideMenu, place.left, place.top - windows.GetRect(panel.hideMenu).Height());
    windows.SetVisible(panel.showButton, false);
    windows.SetVisible(panel.hideButton, true);
    return place;
}

} // namespace Korvath::Game::Gui
