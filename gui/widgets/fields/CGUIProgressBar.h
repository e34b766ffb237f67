// A fill growing along a bar's width or height. Counting mode: 2311 adds
// amounts (milliseconds) and the fill is the total times a unit made from
// the record's duration. Bound mode: binding an int holding the maximum
// sets the scale, and each 2311 without an amount shows the int's value.
#pragma once

#include "gui/core/CGUIChildWindow.h"

#include <memory>
#include <string>

namespace Rendering {
class CColoredQuad;
class CTexturedQuad;
}

class CGUIProgressBar : public CGUIChildWindow {
public:
    struct SFillRect {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
    };

    CGUIProgressBar(CGUIBasicWindow* owner, const char* name);
    ~CGUIProgressBar() override;

    // Pixels per unit of the bound int's value (0 for a value <= 0).
    void SyncBinding() override;
    void RenderBody() override;
    void HandleMessage() override;

    // The fill length in pixels, inside [0, extent].
    int32_t GetLength() const;
    // Where the fill stands relative to the bar's corner. The colour quad
    // of a vertical bar grows from the bottom, a picture from the top.
    SFillRect GetFillRect() const;
    float GetUnit() const { return m_unit; }
    uint32_t GetCount() const { return m_count; }

private:
    uint32_t Extent() const { return m_vertical ? m_height : m_width; }
    void DrawPicture(const SFillRect& fill);

    uint32_t m_barColour = 0;
    std::string m_barPictureName;
    // Cut to the fill by its texture coordinates; made again when the fill changes.
    std::unique_ptr<Rendering::CTexturedQuad> m_barPicture;
    SFillRect m_barPictureFill;
    std::unique_ptr<Rendering::CColoredQuad> m_fillQuad; // only without a bar picture
    uint32_t m_duration = 0;                             // ms
    uint32_t m_count = 0;
    std::string m_unusedText;
    bool m_vertical = false;
    bool m_inverse = false;
    bool m_boundMode = false;
    float m_unit = 0.0f;        // pixels per counted or bound unit
    float m_boundLength = 0.0f; // pixels
};
