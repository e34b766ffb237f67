/*
 * Steps a textured quad through its grid of frames, on a clock fed by the elapsed milliseconds of
 * each Update. Start has to come first, since Update ignores time in any other state; it also
 * resets clock, frame and loops, so a finished animation can run again.
 */
#include "game/view/effects/CAnimation.h"

#include "engine/rendering/quads/CTexturedQuad.h"
#include "game/view/effects/SEffectDefinitions.h"

#include <algorithm>
#include <cmath>

namespace Korvath::Game {

CAnimation::CAnimation(const CAnimationDef& definition, Rendering::CRenderer* renderer)
    : m_quad(std::make_unique<Rendering::CTexturedQuad>(
          definition.file, renderer, CVector2{definition.pivotX, definition.pivotY},
          Rendering::CTexturedQuad::SGrid{static_cast<unsigned>(definition.cols),
                                          static_cast<unsigned>(definition.rows)},
          false, true))
    , m_definition(&definition)
{}

CAnimation::~CAnimation() = default;

void CAnimation::Start()
{
    // The nearest whole millisecond, halves down: 25 fps 40 ms, 30 fps 33 ms.
    m_frameDuration = static_cast<int>(std::ceil(1000.0f / m_definition->fps - 0.5f));
    m_nextFrameTime = m_frameDuration;
    m_elapsed = 0;
    m_frame = 0;
    m_state = Playing;
    m_quad->SetVisible(true);
    m_quad->SetFrame(0);
    m_loopsLeft = m_definition->loopCount;
}

void CAnimation::Update(int elapsedMs)
{
    if (m_state != Playing) {
        return;
    }
    m_elapsed += elapsedMs;
    if (m_elapsed < m_nextFrameTime) {
        // Matters only when elapsedMs is negative: the wait never grows beyond one frame duration.
        m_nextFrameTime = std::min(m_nextFrameTime, m_elapsed + m_frameDuration);
        return;
    }
    // Counted from now, so late time is dropped: with 40 ms frames, a first update of 100 ms shows
    // frame 1 and frame 2 is due at 140.
    m_nextFrameTime = m_elapsed + m_frameDuration;
    ++m_frame;
    if (m_frame >= m_definition->cols * m_definition->rows) {
        // -1 repeats without end. Other counts are whole passes: 2 plays twice, while 1 and 0 both
        // play once.
        if (m_loopsLeft == -1) {
            m_frame = 0;
        } else if (--m_loopsLeft > 0) {
            m_frame = 0;
        } else {
            m_state = Finished;
            m_quad->SetVisible(false);
            return;
        }
    }
    m_quad->SetFrame(m_frame);
}

} // namespace Korvath::Game
