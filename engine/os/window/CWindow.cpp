/*
 * Wraps one SDL window and registers it as the active window for the rest of the engine. Create
 * opens it hidden and applies a full-screen mode requested earlier; Show makes it visible and
 * reports the activation. Full-screen state is read back from SDL, while the activation flag is
 * kept here, and the two together decide whether the mouse is confined.
 */
#include "engine/os/window/CWindow.h"

#include "engine/os/LoadedLibraries.h"
#include "engine/os/TextEncoding.h"
#include "engine/os/window/DisplayModes.h"
#include "engine/os/window/MessageQueue.h"
#include "engine/os/window/Video.h"

#include <SDL.h>
#include <cstdio>

namespace Os {
namespace {

CWindow* mainWindow = nullptr;

} // namespace

std::unique_ptr<CWindow> CWindow::Create(const SWindowSpec& spec, WindowProcedure procedure)
{
    const std::string title = Utf8FromWide(spec.title);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), 0, 0, spec.width, spec.height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
        return nullptr;
    }
    // SDL loads the OpenGL library for the first such window, so this call has to follow its
    // creation; later windows skip it.
    static bool driverKept = false;
    if (!driverKept) {
        KeepLoadedLibraries();
        driverKept = true;
    }
    std::unique_ptr<CWindow> created(new CWindow(window, procedure));
    if (const std::optional<SDisplayMode> mode = RequestedFullScreenMode()) {
        created->EnterFullScreen(*mode);
    }
    SDL_StartTextInput();
    return created;
}

CWindow::CWindow(SDL_Window* window, WindowProcedure procedure)
    : m_window(window)
    , m_procedure(procedure)
{
    mainWindow = this;
}

CWindow::~CWindow()
{
    // Needs the SDL window, so it comes before the destruction. The queued messages go afterwards,
    // since they hold a pointer to this object.
    LeaveFullScreen();
    SDL_DestroyWindow(m_window);
    DiscardMessagesOf(this);
    // A window created later has taken over the registration, which must then stay.
    if (mainWindow == this) {
        mainWindow = nullptr;
    }
}

uint32_t CWindow::SdlId() const
{
    return SDL_GetWindowID(m_window);
}

void CWindow::Show()
{
    SDL_ShowWindow(m_window);
    SDL_RestoreWindow(m_window);
    SDL_RaiseWindow(m_window);
    if (!m_activationReported) {
        // Set before the message is sent, so that window procedure code that calls Show again does
        // not report a second activation.
        SetActivationReported(true);
        SendMessage(this, WM_ACTIVATEAPP, 1, 0);
        PostMessage(this, WM_SETCURSOR, reinterpret_cast<WPARAM>(this), SetCursorOverClient);
    }
}

void CWindow::Minimize()
{
    SDL_MinimizeWindow(m_window);
}

bool CWindow::EnterFullScreen(const SDisplayMode& mode)
{
    // There is no real display to switch, so only the size changes and IsFullScreen stays false.
    if (IsHeadless()) {
        SDL_SetWindowSize(m_window, mode.width, mode.height);
        return true;
    }
    const SDisplayMode desktop = DesktopMode();
    // At the desktop's own size a borderless window does, without a mode switch.
    if (mode.width == desktop.width && mode.height == desktop.height) {
        return SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }
    SDL_DisplayMode wanted{};
    wanted.w = mode.width;
    wanted.h = mode.height;
    SDL_DisplayMode closest{};
    // The fields of wanted left at zero let SDL choose the pixel format and refresh rate.
    if (!SDL_GetClosestDisplayMode(0, &wanted, &closest) || SDL_SetWindowDisplayMode(m_window, &closest) != 0) {
        return false;
    }
    const bool entered = SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN) == 0;
    UpdateMouseGrab();
    return entered;
}

void CWindow::LeaveFullScreen()
{
    if (IsFullScreen()) {
        SDL_SetWindowFullscreen(m_window, 0);
    }
    UpdateMouseGrab();
}

bool CWindow::IsFullScreen() const
{
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit too, so one test covers both kinds of full
    // screen.
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void CWindow::SetActivationReported(bool reported)
{
    m_activationReported = reported;
    UpdateMouseGrab();
}

// A full-screen game keeps the pointer on its own screen while it is active.
void CWindow::UpdateMouseGrab()
{
    SDL_SetWindowMouseGrab(m_window, IsFullScreen() && m_activationReported ? SDL_TRUE : SDL_FALSE);
}

SPoint CWindow::Position() const
{
    SPoint position;
    SDL_GetWindowPosition(m_window, &position.x, &position.y);
    return position;
}

SPoint CWindow::ClientSize() const
{
    SPoint size;
    SDL_GetWindowSize(m_window, &size.x, &size.y);
    return size;
}

HWND GetActiveWindow()
{
    return mainWindow;
}

} // namespace Os
