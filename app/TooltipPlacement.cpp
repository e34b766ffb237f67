/*
 * Computes a tooltip's top left corner by correcting each axis on its own against the screen,
 * unless an anchor decides both.
 */
#include "app/TooltipPlacement.h"

namespace Korvath::Game::Gui {

namespace {

constexpr int ScreenMargin = 20;
constexpr int AnchorGap = 10;

} // namespace

STooltipPlace PlaceTooltip(const SScreenRect& window, const SScreenRect& screen, const SScreenRect* anchor)
{
    const int width = window.Width();
    const int height = window.Height();
    // An axis that needs no correction keeps the window's own coordinate.
    STooltipPlace place{window.left, window.top, false};
    // With a screen 800 wide, a window 150 wide that reaches past the right edge goes to 800 - 150
    // - 20 = 630.
    if (window.left < screen.left) {
        place = {screen.left + ScreenMargin, place.y, true};
    } else if (window.right > screen.right) {
        place = {screen.right - width - ScreenMargin, place.y, true};
    }
    if (window.top < screen.top) {
        place = {place.x, screen.top + ScreenMargin, true};
    } else if (window.bottom > screen.bottom) {
        place = {place.x, screen.bottom - height - ScreenMargin, true};
    }
    // Replaces both corrections: left edges line up and the window ends 10 px above the anchor.
    if (anchor != nullptr) {
        place = {anchor->left, anchor->top - height - AnchorGap, true};
    }
    return place;
}

} // namespace Korvath::Game::Gui
