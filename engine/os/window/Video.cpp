/*
 * Wraps the start and end of SDL's video and decides from the environment or the running driver
 * whether the run is headless.
 */
#include "engine/os/window/Video.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Os {
namespace {

bool IsHeadlessDriver(const char* driver)
{
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

} // namespace

bool StartVideo()
{
    // Outlives StopVideo, so a restart does not register SDL_Quit a second time.
    static bool quitAtExit = false;
    // The window procedure minimises by itself when activation is lost.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        return false;
    }
    if (!quitAtExit) {
        std::atexit(SDL_Quit);
        quitAtExit = true;
    }
    return true;
}

void StopVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        // Ends every SDL subsystem, not just video.
        SDL_Quit();
    }
}

bool IsVideoStarted()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool IsHeadless()
{
    // The marker wins over any driver. Without it, the running driver decides once video is up,
    // and the requested one before that.
    const char* marker = std::getenv(HeadlessVariable);
    if (marker && std::strcmp(marker, "1") == 0) {
        return true;
    }
    if (IsVideoStarted()) {
        return IsHeadlessDriver(SDL_GetCurrentVideoDriver());
    }
    return IsHeadlessDriver(std::getenv("SDL_VIDEODRIVER"));
}

SDisplayMode HeadlessDisplay()
{
    SDisplayMode mode{1920, 1080, 32};
    const char* size = std::getenv(HeadlessSizeVariable);
    int width = 0;
    int height = 0;
    char end = 0;
    // The trailing %c catches leftovers: "1280x720" converts two fields and passes, "1280x720p"
    // converts three and keeps the default.
    if (size && std::sscanf(size, "%dx%d%c", &width, &height, &end) == 2 && width > 0 && height > 0 && width <= 16384 &&
        height <= 16384) {
        mode.width = width;
        mode.height = height;
    }
    return mode;
}

} // namespace Os
