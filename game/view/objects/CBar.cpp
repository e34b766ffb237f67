/*
 * Draws a value as the width of a coloured quad. Frame, background and fill are nested nodes, so
 * moving the bar moves all three, and the background's offset by the borders carries the fill with
 * it. The bounds are fixed at construction; value and colours can change at any time.
 */
#include "game/view/objects/CBar.h"

#include "engine/rendering/quads/CColoredQuad.h"

namespace Korvath::Game {

CBar::CBar(Rendering::CRenderer* renderer, float width, float height, float minimum, float maximum, float borderX,
           float borderY, const CVector2& pivot)
    : m_frame(
          new Rendering::CColoredQuad(renderer, width + 2.0f * borderX, height + 2.0f * borderY, {0.0f, 0.0f}, false))
    , m_background(new Rendering::CColoredQuad(renderer, width, height, {0.0f, 0.0f}, false))
    , m_fill(new Rendering::CColoredQuad(renderer, width, height, {0.0f, 0.0f}, false))
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_width(width)
{
    m_background->GetLocalTransform()->SetTranslation({borderX, borderY, 0.0f});
    m_frame->GetLocalTransform()->SetTranslation({-(width + borderX) * pivot.x, (height + borderY) * pivot.y, -0.0f});
    AddChild(m_frame, false);
    m_frame->AddChild(m_background, false);
    m_background->AddChild(m_fill, false);
}

CBar::~CBar()
{
    // The links were added unowned, so the quads are deleted here, children before their parents.
    delete m_fill;
    delete m_background;
    delete m_frame;
}

void CBar::SetValue(float value)
{
    const float range = m_maximum - m_minimum;
    // With bounds 0 and 200 and a width of 40, a value of 50 gives a fill 10 wide. The test for 0
    // keeps equal bounds from dividing by zero.
    m_fill->SetWidth(range != 0.0f ? (value - m_minimum) / range * m_width : 0.0f);
}

void CBar::SetFillColor(const CColor& colour)
{
    m_fill->SetColor(colour);
}

void CBar::SetBackgroundColor(const CColor& colour)
{
    m_background->SetColor(colour);
    SkipHiddenBackground();
}

void CBar::SetFrameColor(const CColor& colour)
{
    m_frame->SetColor(colour);
    SkipHiddenBackground();
}

void CBar::SkipHiddenBackground()
{
    // A background in the frame's colour looks like the frame: one draw
    // less per bar on a map of a hundred stacks. The fill stays drawn.
    const CColor& frame = m_frame->GetColor();
    const CColor& background = m_background->GetColor();
    // Both colour setters end here, so the last one called decides, in whichever order they come.
    // A later colour that differs brings the background back.
    m_background->SetVisible(frame.ToArgb() != background.ToArgb());
    m_fill->SetVisible(true);
}

} // namespace Korvath::Game
