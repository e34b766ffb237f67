// Where a tooltip window goes: kept 20 px inside the screen, or above its
// anchor button.
#pragma once

#include "app/SScreenRect.h"
#include "engine/core/GwidHash.h"

#include <cstdint>

namespace Korvath::Game::Gui {

// A widget a tooltip explains: its id, its screen rectangle and the value
// the application keeps with it (a list row's number).
struct STooltipAnchor {
    GWID id = 0;
    SScreenRect rect;
    uintptr_t value = 0;
};

struct STooltipPlace {
    int x = 0;
    int y = 0;
    bool move = false; // false: the window stays where the toolkit put it
};

// window: where the toolkit opened it; screen: (0, 0, W, H); anchor: the
// button the tooltip explains, or null.
STooltipPlace PlaceTooltip(const SScreenRect& window, const SScreenRect& screen, const SScreenRect* anchor);

} // namespace Korvath::Game::Gui
