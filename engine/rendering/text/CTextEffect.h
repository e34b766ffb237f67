// A floating text: hidden for a delay, then rising and fading out over
// 1.5 seconds, optionally growing. Its owner deletes it when Update says so.
#pragma once

#include "engine/rendering/text/CText.h"

class CTextEffect : public Rendering::CText {
public:
    static constexpr int DurationMs = 1500;

    using CText::CText;

    // Starts hidden; the node's translation must be placed before.
    virtual void Start(int delayMs, bool grow);
    // True once the text has finished.
    virtual bool Update(int elapsedMs);

    // Set by the creator before Start.
    void SetBaseScale(float scale) { m_baseScale = scale; }
    float GetBaseScale() const { return m_baseScale; }

private:
    int m_elapsed = 0;
    int m_delay = 0;
    float m_startY = 0.0f;
    bool m_grow = false;
    float m_baseScale = 1.0f;
};
