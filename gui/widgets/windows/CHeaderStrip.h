// The coloured strip above the body of a menu or dialog, and the body
// drawing that goes with it: the strip in the colour of state 2, the state
// picture below it, the window text, then the children.
#pragma once

#include <cstdint>
#include <memory>

class CGUIParentWindow;
namespace Rendering {
class CColoredQuad;
}

namespace Widgets {

class CHeaderStrip {
public:
    // No strip for a height of 0; the parent's rectangle copy loses it.
    CHeaderStrip(CGUIParentWindow& window, int32_t height);
    ~CHeaderStrip();
    CHeaderStrip(const CHeaderStrip&) = delete;
    CHeaderStrip& operator=(const CHeaderStrip&) = delete;

    int32_t GetHeight() const { return m_height; }
    // Draws the whole window body; without a strip the parent's drawing.
    void Render(CGUIParentWindow& window) const;

private:
    void DrawBodyPicture(CGUIParentWindow& window) const;

    int32_t m_height;
    std::unique_ptr<Rendering::CColoredQuad> m_picture; // none without a strip or renderer
};

} // namespace Widgets
