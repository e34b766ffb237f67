// The program's one window over SDL, with the Windows-like behaviour the
// game expects of it: a window procedure, activation reported once on show,
// full screen by display mode.
#pragma once

#include "engine/os/window/SDisplayConfig.h"
#include "engine/os/window/WindowMessages.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace Os {

struct SWindowSpec {
    std::wstring title;
    int width = 0; // client pixels
    int height = 0;
};

class CWindow {
public:
    // Opens a hidden OpenGL window at 0, 0 with the GL attributes set
    // before (SetGlAttributes), full screen when ChangeDisplayMode asked for
    // it, and starts text input. Null on failure, with SDL's error on stderr.
    // The window is the active window until it is destroyed.
    static std::unique_ptr<CWindow> Create(const SWindowSpec& spec, WindowProcedure procedure);

    ~CWindow(); // leaves full screen first
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    struct SDL_Window* SdlWindow() const { return m_window; }
    uint32_t SdlId() const;
    WindowProcedure Procedure() const { return m_procedure; }

    // Shows, restores and raises the window. The first show after creation
    // (or after a reported loss) reports the activation at once through the
    // window procedure: some window managers report focus late or never.
    void Show();
    void Minimize();

    bool EnterFullScreen(const SDisplayMode& mode);
    void LeaveFullScreen();
    bool IsFullScreen() const;

    // Whether WM_ACTIVATEAPP(1) was the last activation reported.
    bool ActivationReported() const { return m_activationReported; }
    void SetActivationReported(bool reported);

    SPoint Position() const;
    SPoint ClientSize() const;

private:
    CWindow(SDL_Window* window, WindowProcedure procedure);
    void UpdateMouseGrab();

    SDL_Window* m_window;
    WindowProcedure m_procedure;
    bool m_activationReported = false;
};

// The main window from its creation to its destruction, whatever has the
// focus; null otherwise.
HWND GetActiveWindow();

} // namespace Os
