/*
 * Keeps one process-wide hook; installing another replaces it, and null means none.
 */
#include "engine/platform/GuiMessageHook.h"

namespace Application {
namespace {

GuiMessageHook installedHook = nullptr;

} // namespace

void SetGuiMessageHook(GuiMessageHook hook)
{
    installedHook = hook;
}

GuiMessageHook GetGuiMessageHook()
{
    return installedHook;
}

} // namespace Application
