/*
 * Lists the display's modes and remembers which one the game asked for. ChangeDisplayMode works
 * before or after the window exists: it stores the request, which CWindow::Create reads, and
 * applies it at once to a window that is already there.
 */
#include "engine/os/window/DisplayModes.h"

#include "engine/os/window/CWindow.h"
#include "engine/os/window/Video.h"

#include <SDL.h>
#include <algorithm>

namespace Os {
namespace {

// Empty means windowed.
std::optional<SDisplayMode> requestedMode;

} // namespace

int BitsPerPixelOf(uint32_t sdlPixelFormat)
{
    // Formats with an unused byte report 24 bits but take 4 bytes per pixel; they count as 32.
    if (SDL_BYTESPERPIXEL(sdlPixelFormat) == 4) {
        return 32;
    }
    return static_cast<int>(SDL_BITSPERPIXEL(sdlPixelFormat));
}

std::vector<SDisplayMode> EnumerateDisplayModes()
{
    if (!IsVideoStarted()) {
        return {};
    }
    if (IsHeadless()) {
        return {HeadlessDisplay()};
    }
    std::vector<SDisplayMode> modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int index = 0; index < count; ++index) {
        SDL_DisplayMode mode{};
        // A failed query ends the list, and the modes found so far are still returned.
        if (SDL_GetDisplayMode(0, index, &mode) != 0) {
            break;
        }
        modes.push_back({mode.w, mode.h, BitsPerPixelOf(mode.format)});
    }
    return modes;
}

SDisplayMode DesktopMode()
{
    // Falls back to the headless display, so callers get a size even before video starts.
    if (IsHeadless() || !IsVideoStarted()) {
        return HeadlessDisplay();
    }
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return HeadlessDisplay();
    }
    return {mode.w, mode.h, BitsPerPixelOf(mode.format)};
}

std::optional<SDisplayMode> RequestedFullScreenMode()
{
    return requestedMode;
}

bool ChangeDisplayMode(const SDisplayMode& mode)
{
    // Without a real display any size is accepted. Otherwise width and height must match a listed
    // mode; the colour depth is not compared.
    if (!IsHeadless()) {
        const std::vector<SDisplayMode> modes = EnumerateDisplayModes();
        const bool reported = std::any_of(modes.begin(), modes.end(), [&](const SDisplayMode& candidate) {
            return candidate.width == mode.width && candidate.height == mode.height;
        });
        if (!reported) {
            return false;
        }
    }
    requestedMode = mode;
    if (CWindow* window = GetActiveWindow()) {
        return window->EnterFullScreen(mode);
    }
    return true;
}

void RestoreDesktopMode()
{
    requestedMode.reset();
    if (CWindow* window = GetActiveWindow()) {
        window->LeaveFullScreen();
    }
}

} // namespace Os
