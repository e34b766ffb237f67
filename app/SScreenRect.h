// A window's rectangle on the screen, in pixels; screen y grows downwards,
// so top < bottom.
#pragma once

namespace Korvath::Game::Gui {

struct SScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

} // namespace Korvath::Game::Gui
