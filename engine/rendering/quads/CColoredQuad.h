// A rectangle of one colour, filled or as an outline.
#pragma once

#include "engine/rendering/math/CColor.h"
#include "engine/rendering/quads/CQuad.h"

class CEffectParameter;

namespace Rendering {

class CBaseEffect;

class CColoredQuad : public CQuad {
public:
    // outline: five indices drawn as a line strip around the rectangle.
    CColoredQuad(CRenderer* renderer, float width, float height, const CVector2& pivot, bool outline);
    ~CColoredQuad() override;

    void SetColor(const CColor& color);
    const CColor& GetColor() const { return m_color; }
    CBaseEffect* GetEffect() const { return m_effect; }

private:
    CColor m_color;
    CBaseEffect* m_effect; // owned through the effect list
    CEffectParameter* m_inColor;
};

} // namespace Rendering
