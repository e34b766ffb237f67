// The owner of the program's window and its message loop.
#pragma once

#include <string>

namespace Input {
class CCursorDevice;
class CKeyboardDevice;
class CMouseDevice;
}

namespace Application {

class IApplication;

struct SWindowParams {
    int x = 0; // pixels
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    std::wstring title;
};

class IWindowManager {
public:
    virtual ~IWindowManager() = default;
    virtual void SetApplication(IApplication* application) = 0; // not owned
    virtual IApplication* GetApplication() = 0;
    // Switches the display for full screen and creates the window; false
    // after a failure that was shown in a message box.
    virtual bool Create(const SWindowParams& params) = 0;
    // The parameters of the last successful Create.
    virtual const SWindowParams* GetParams() const = 0;
    virtual bool IsActive() const = 0;
    virtual void Show() = 0;
    // The message loop, until the application is quitting.
    virtual void Run() = 0;
    // Gives the desktop back and destroys the window.
    virtual void Destroy() = 0;
    virtual Input::CMouseDevice* GetMouse() = 0;
    virtual Input::CKeyboardDevice* GetKeyboard() = 0;
    virtual Input::CCursorDevice* GetCursorDevice() = 0;
};

} // namespace Application
