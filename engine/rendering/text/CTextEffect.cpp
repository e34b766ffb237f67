/*
 * Animates a text from elapsed milliseconds: Start hides it and records the values from which
 * Update computes height, scale and alpha until the time is over.
 */
#include "engine/rendering/text/CTextEffect.h"

#include <algorithm>

void CTextEffect::Start(int delayMs, bool grow)
{
    m_elapsed = 0;
    m_delay = delayMs;
    m_grow = grow;
    CTransform* local = GetLocalTransform();
    // Taken before a growing text's translation is replaced; Update takes the 30 off again, so the
    // text ends at its original height.
    m_startY = local->translation.y + 30.0f;
    SetEnabled(false);
    if (grow) {
        local->SetTranslation({0.0f, 0.0f, -100.0f});
    }
    local->SetScale(m_baseScale);
}

bool CTextEffect::Update(int elapsedMs)
{
    m_elapsed += elapsedMs;
    if (m_elapsed < m_delay) {
        return false;
    }
    if (m_elapsed > m_delay + DurationMs) {
        return true;
    }
    SetEnabled(true);
    // Halfway, e * e is 0.25: 7.5 units moved, alpha 0.75.
    const float e = static_cast<float>(m_elapsed - m_delay) / static_cast<float>(DurationMs);
    CTransform* local = GetLocalTransform();
    CVector3 position = local->translation;
    position.y = m_startY - 30.0f * e * e;
    local->SetTranslation(position);
    if (m_grow) {
        local->SetScale(m_baseScale + 4.0f * e * e);
    }
    const CColor& color = GetColor();
    SetColor(CColor(color.r, color.g, color.b, std::max(0.0f, 1.0f - e * e)));
    return false;
}
