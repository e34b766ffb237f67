/*
 * Writes the failure to standard error first, then opens a blocking SDL box if the environment
 * points to a person at a screen.
 */
#include "engine/os/MessageBox.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Os {
namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    // A variable set to an empty text counts as unset.
    return value && *value;
}

bool Equals(const char* name, const char* text)
{
    const char* value = std::getenv(name);
    return value && std::strcmp(value, text) == 0;
}

} // namespace

bool IsInteractiveRun()
{
    // The refusals come before the display test, so a CI machine with a virtual display still gets
    // no box.
    if (IsSet("CI") || IsSet("KV_HEADLESS")) {
        return false;
    }
    if (Equals("SDL_VIDEODRIVER", "offscreen") || Equals("SDL_VIDEODRIVER", "dummy")) {
        return false;
    }
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

void ShowMessageBox(const std::string& caption, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    if (IsInteractiveRun()) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr);
    }
}

} // namespace Os
