// The OpenGL context of the main window (a compatibility profile made by
// SDL on the window that the window layer created with the GL attributes).
#pragma once

struct SDL_Window;

namespace Os {

class CGlContext {
public:
    CGlContext() = default;
    ~CGlContext();
    CGlContext(const CGlContext&) = delete;
    CGlContext& operator=(const CGlContext&) = delete;

    // Creates the context, makes it current and loads the GL entry points;
    // false (with the reason on stderr) when any step fails or the driver
    // lacks GL 2.0 or framebuffer objects.
    [[nodiscard]] bool Create(SDL_Window* window);
    // Stops the context being current; false when SDL refuses. The context
    // itself is deleted as well.
    [[nodiscard]] bool Release();
    bool IsCreated() const { return m_context != nullptr; }

    // Brings the window to the front with the input focus.
    void RaiseWindow() const;
    // 0 off, 1 every vertical blank.
    void SetSwapInterval(int interval) const;
    void SwapBuffers() const;

private:
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr; // SDL_GLContext
};

} // namespace Os
