// One line of single-byte text in a bitmap font, aligned around the node's
// origin. Texts of equal length share one index buffer ("ibuf-text-<n>").
#pragma once

#include "engine/rendering/CRenderableBase.h"
#include "engine/rendering/math/CColor.h"

#include <string>

class CBitmapFont;
class CEffectParameter;

namespace Rendering {

class CBaseEffect;

class CText : public CRenderableBase {
public:
    enum : int {
        AlignLeft = 0,
        AlignCentre = 1,
        AlignRight = 2
    };
    enum : int {
        AlignTop = 0,
        AlignMiddle = 1,
        AlignBottom = 2
    };

    // The font is not owned (the renderer's font cache keeps it).
    CText(const std::string& text, CBitmapFont* font, const CColor& color, int horizontalAlignment,
          int verticalAlignment, CRenderer* renderer);
    ~CText() override;

    // Rebuilds the quads of the current text. An empty font or text, or a
    // font page without pixels, builds nothing and draws nothing.
    void BuildGeometry();
    void SetText(const std::string& text) { m_text = text; }
    const std::string& GetText() const { return m_text; }
    void SetColor(const CColor& color);
    const CColor& GetColor() const { return m_color; }
    CBitmapFont* GetFont() const { return m_font; }
    CBaseEffect* GetTextEffect() const { return m_effect; }

private:
    bool CanDraw() const;
    void WriteGlyphs();
    void MakeEffect();

    std::string m_text;
    CBitmapFont* m_font;
    CColor m_color;
    int m_horizontal;
    int m_vertical;
    CRenderer* m_renderer;
    CBaseEffect* m_effect = nullptr; // owned through the effect list
    CEffectParameter* m_textColor = nullptr;
};

} // namespace Rendering
