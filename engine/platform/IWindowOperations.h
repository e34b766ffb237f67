// What the window procedure does to the display and the window when the
// full-screen game loses or regains activation; tests watch it through a
// recorder of their own.
#pragma once

#include "engine/os/window/SDisplayConfig.h"

namespace Application {

class IWindowOperations {
public:
    virtual ~IWindowOperations() = default;
    virtual bool ChangeDisplayMode(const Os::SDisplayMode& mode) = 0;
    virtual void RestoreDesktopMode() = 0;
    virtual void ShowWindow() = 0;
    virtual void MinimizeWindow() = 0;
};

} // namespace Application
