// Message boxes for fatal failures. The text always reaches standard error;
// a real box appears only when a person is at the screen, so no test, CI or
// headless run can ever block on one.
#pragma once

#include <string>

namespace Os {

// False under CI, in headless runs (KV_HEADLESS, the offscreen or dummy video
// driver) and without a display.
bool IsInteractiveRun();

// Shows an error box with an OK button and returns when it is closed.
void ShowMessageBox(const std::string& caption, const std::string& text);

} // namespace Os
