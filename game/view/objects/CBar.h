// A value bar: a fill inside a background inside a frame, three coloured
// quads (the bar deletes them; none is an owned child).
#pragma once

#include "engine/rendering/CNode.h"
#include "engine/rendering/math/CVector2.h"

struct CColor;

namespace Rendering {
class CColoredQuad;
class CRenderer;
} // namespace Rendering

namespace Korvath::Game {

class CBar : public Rendering::CNode {
public:
    // width x height is the inner area; the frame adds the borders on each
    // side. The pivot is a fraction of the outer size.
    CBar(Rendering::CRenderer* renderer, float width, float height, float minimum, float maximum, float borderX,
         float borderY, const CVector2& pivot);
    ~CBar() override;

    // Not clamped: beyond the bounds the fill overshoots or turns negative.
    // Equal bounds give an empty fill.
    void SetValue(float value);
    void SetFillColor(const CColor& colour);
    void SetBackgroundColor(const CColor& colour);
    void SetFrameColor(const CColor& colour);

    const Rendering::CColoredQuad& GetFrame() const { return *m_frame; }
    const Rendering::CColoredQuad& GetFill() const { return *m_fill; }

private:
    void SkipHiddenBackground();

    Rendering::CColoredQuad* m_frame;
    Rendering::CColoredQuad* m_background;
    Rendering::CColoredQuad* m_fill;
    float m_minimum;
    float m_maximum;
    float m_width;
};

} // namespace Korvath::Game
