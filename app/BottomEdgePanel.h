// A panel that the first time it is filled moves from its definition's place
// to the bottom edge of the screen, its hide menu right above it, the hide
// button shown in place of the show button.
#pragma once

#include "engine/core/GwidHash.h"

namespace Korvath::Game::Gui {

class IGuiWindows;

struct SBottomEdgePanel {
    GWID panel;
    GWID hideMenu;
    GWID showButton;
    GWID hideButton;
};

struct SPanelPlace {
    int left;
    int top;
};

// Places the panel on a screen that high; while the height is unknown (0)
// the definition's place stands. Returns the panel's new place.
SPanelPlace PlaceAtBottomEdge(IGuiWindows& windows, const SBottomEdgePanel& panel, int screenHeight);

} // namespace Korvath::Game::Gui
