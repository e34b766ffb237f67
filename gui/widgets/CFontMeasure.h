// Text widths in a window's bitmap font for the pure layout rules; every
// text is 0 wide without a font.
#pragma once

#include "engine/rendering/text/CBitmapFont.h"
#include "gui/widgets/labels/LabelText.h"

namespace Widgets {

class CFontMeasure final : public ITextMeasure {
public:
    explicit CFontMeasure(const CBitmapFont* font)
        : m_font(font)
    {}

    unsigned Width(const std::string& text) const override
    {
        return m_font != nullptr ? m_font->GetTextWidth(text.c_str()) : 0;
    }
    unsigned LineHeight() const { return m_font != nullptr ? m_font->GetCommon().lineHeight : 0; }

private:
    const CBitmapFont* m_font; // owned by the renderer's font cache
};

} // namespace Widgets
