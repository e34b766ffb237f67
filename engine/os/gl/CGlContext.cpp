/*
 * Ties an SDL GL context to a window it does not own. Create must succeed before GL is used, and
 * the context is deleted by Release or else by the destructor. The window has to outlive the calls
 * that use it.
 */
#include "engine/os/gl/CGlContext.h"

#include <GL/glew.h>
#include <SDL.h>

#include <cstdio>

namespace Os {

CGlContext::~CGlContext()
{
    if (m_context) {
        SDL_GL_DeleteContext(m_context);
    }
}

bool CGlContext::Create(SDL_Window* window)
{
    if (!window) {
        std::fprintf(stderr, "No window for the GL context\n");
        return false;
    }
    m_window = window;
    m_context = SDL_GL_CreateContext(window);
    if (!m_context) {
        std::fprintf(stderr, "SDL_GL_CreateContext failed: %s\n", SDL_GetError());
        return false;
    }
    // glewInit looks up entry points through the current context, so this must come first. If this
    // or a later step fails, the context stays held until Release or the destructor deletes it.
    if (SDL_GL_MakeCurrent(window, m_context) != 0) {
        std::fprintf(stderr, "SDL_GL_MakeCurrent failed: %s\n", SDL_GetError());
        return false;
    }
    // Must be set before glewInit; it makes GLEW load entry points even for extensions the driver
    // does not list.
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    // A GLX-built GLEW reports a missing GLX display on EGL contexts although
    // it has loaded every entry point.
    if (status != GLEW_OK && status != GLEW_ERROR_NO_GLX_DISPLAY) {
        std::fprintf(stderr, "glewInit failed: %s\n", reinterpret_cast<const char*>(glewGetErrorString(status)));
        return false;
    }
    if (!GLEW_VERSION_2_0 || !GLEW_EXT_framebuffer_object) {
        std::fprintf(stderr, "The GL driver lacks GL 2.0 or framebuffer objects\n");
        return false;
    }
    return true;
}

bool CGlContext::Release()
{
    if (!m_context) {
        return true;
    }
    // The context is detached before it is deleted. It is deleted even if SDL refuses the
    // detachment, and the null pointer then keeps the destructor from deleting it twice.
    const bool released = SDL_GL_MakeCurrent(m_window, nullptr) == 0;
    SDL_GL_DeleteContext(m_context);
    m_context = nullptr;
    return released;
}

void CGlContext::RaiseWindow() const
{
    // X11 refuses the focus for an unmapped window (a hidden test window).
    if (!m_window || (SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN) == 0) {
        return;
    }
    SDL_RaiseWindow(m_window);
    SDL_SetWindowInputFocus(m_window);
}

void CGlContext::SetSwapInterval(int interval) const
{
    // SDL applies the interval to the current context, so this belongs after Create.
    SDL_GL_SetSwapInterval(interval);
}

void CGlContext::SwapBuffers() const
{
    if (m_window) {
        SDL_GL_SwapWindow(m_window);
    }
}

} // namespace Os
