// A copy of the colour of the viewport, kept in a framebuffer of its own:
// what a frame drew once can be put back in place of drawing it again.
// Main thread, context current. A GL without framebuffer copies, or one
// drawing into a multisampled framebuffer, keeps no copy.
#pragma once

#include <array>
#include <memory>

namespace Rendering {

class CGlNameRegistry;
class CRenderer;

class CScreenCopy {
public:
    explicit CScreenCopy(const CRenderer& renderer);
    ~CScreenCopy();
    CScreenCopy(const CScreenCopy&) = delete;
    CScreenCopy& operator=(const CScreenCopy&) = delete;

    // Copies the viewport's colour out of the framebuffer being drawn;
    // false when this GL cannot.
    [[nodiscard]] bool Store();
    // Puts the copy back over the viewport; false when none was stored for
    // a viewport of this place and size.
    [[nodiscard]] bool Restore();

private:
    bool CanCopy() const;
    // The framebuffer with a colour buffer of the size; false on failure.
    bool MakeTarget(int width, int height);
    void FreeTarget();

    const CRenderer& m_renderer;
    std::shared_ptr<CGlNameRegistry> m_names;
    unsigned m_framebuffer = 0;
    unsigned m_colour = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_stored = false;
    std::array<int, 4> m_viewport{}; // left, bottom, width, height of the copy
};

} // namespace Rendering
