#include "app/BottomEdgePanel.h"

#include "app/IGuiWindows.h"

namespace Korvath::Game::Gui {

SPanelPlace PlaceAtBottomEdge(IGuiWindows& windows, const SBottomEdgePanel& panel, int screenHeight)
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    windows.GetRect(panel.panel, left, top, right, bottom);
    const SPanelPlace place{left, screenHeight > 0 ? screenHeight - (bottom - top) : top};
    windows.MoveTo(panel.panel, place.left, place.top);
    int hideLeft = 0;
    int hideTop = 0;
    int hideRight = 0;
    int hideBottom = 0;
    windows.GetRect(panel.hideMenu, hideLeft, hideTop, hideRight, hideBottom);
    windows.MoveTo(panel.hideMenu, place.left, place.top - (hideBottom - hideTop));
    windows.SetVisible(panel.showButton, false);
    windows.SetVisible(panel.hideButton, true);
    return place;
}

} // namespace Korvath::Game::Gui
