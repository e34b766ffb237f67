// The GUI toolkit sees every window message before the window procedure.
// The toolkit sits above this layer, so it installs itself here.
#pragma once

#include "engine/os/window/WindowMessages.h"

namespace Application {

// True when the toolkit took the message.
using GuiMessageHook = bool (*)(Os::UINT message, Os::WPARAM word, Os::LPARAM value);

// Null removes the hook.
void SetGuiMessageHook(GuiMessageHook hook);
GuiMessageHook GetGuiMessageHook();

} // namespace Application
