/*
 * Runs a splash picture through fade-in, display and fade-out by changing only the opacity of a
 * coloured quad laid over it. Load builds both quads and reads the times, Start sets the clock and
 * the first phase, and each Update then adds the time passed and may step to the next phase.
 * Update returns true once the last phase is reached.
 */
#include "app/CFadingSplashScreen.h"

#include "app/SSplashDefinition.h"
#include "engine/os/Ticks.h"
#include "engine/rendering/quads/CColoredQuad.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "engine/xml/CXmlDocument.h"

CFadingSplashScreen::CFadingSplashScreen(Rendering::CRenderer* renderer)
    : m_renderer(renderer)
{}

CFadingSplashScreen::~CFadingSplashScreen()
{
    delete m_picture;
    delete m_overlay;
}

void CFadingSplashScreen::Load(CXmlDocument& xml)
{
    const SSplashDefinition definition = SSplashDefinition::Read(xml);
    const CVector2 centre{0.5f, 0.5f};
    m_picture = new Rendering::CTexturedQuad(definition.image, m_renderer, centre, {1, 1}, false, true);
    m_overlay = new Rendering::CColoredQuad(m_renderer, m_picture->GetWidth(), m_picture->GetHeight(), centre, false);
    m_overlay->SetColor(CColor(definition.overlayRed, definition.overlayGreen, definition.overlayBlue, 1.0f));
    m_picture->AddChild(m_overlay, false);
    m_fadeInTime = definition.fadeInTime;
    m_fadeOutTime = definition.fadeOutTime;
    m_activeTime = definition.activeTime;
    m_skippable = definition.skippable;
}

void CFadingSplashScreen::Start()
{
    m_lastTick = Os::GetTickCount();
    m_phase = PhaseFadeIn;
    m_elapsed = 0;
    SetOverlayAlpha(1.0f);
}

bool CFadingSplashScreen::Update(bool skipKey)
{
    if (m_skippable && skipKey) {
        // The switch below then takes its default branch, so the call returns true at once and the
        // overlay keeps its opacity.
        m_phase = PhaseFinished;
    }
    const uint32_t now = Os::GetTickCount();
    // Unsigned subtraction survives a wrap of the tick counter: from 0xFFFFFFF0 to 0x10 gives 32.
    m_elapsed += static_cast<int32_t>(now - m_lastTick);
    m_lastTick = now;
    switch (m_phase) {
    case PhaseFadeIn:
        if (m_elapsed < m_fadeInTime) {
            // A fade time of zero never gets here, so there is no division by zero. After 250 of
            // 1000 ms the opacity is 0.75.
            SetOverlayAlpha(1.0f - static_cast<float>(m_elapsed) / static_cast<float>(m_fadeInTime));
        } else {
            m_phase = PhaseShown;
            // Time beyond the phase's end is dropped, so one call advances by at most one phase.
            m_elapsed = 0;
            SetOverlayAlpha(0.0f);
        }
        break;
    case PhaseShown:
        // The colour stays as it is in the call that ends this phase.
        if (m_elapsed >= m_activeTime) {
            m_phase = PhaseFadeOut;
            m_elapsed = 0;
        }
        break;
    case PhaseFadeOut:
        if (m_elapsed < m_fadeOutTime) {
            SetOverlayAlpha(static_cast<float>(m_elapsed) / static_cast<float>(m_fadeOutTime));
        } else {
            m_phase = PhaseFinished;
            m_elapsed = 0;
            SetOverlayAlpha(1.0f);
        }
        break;
    default: break;
    }
    return m_phase == PhaseFinished;
}

Rendering::CNode* CFadingSplashScreen::GetNode()
{
    return m_picture;
}

float CFadingSplashScreen::GetOverlayAlpha() const
{
    // Before Load there is no overlay, and the opacity reads as 0.
    return m_overlay ? m_overlay->GetColor().a : 0.0f;
}

void CFadingSplashScreen::SetOverlayAlpha(float alpha)
{
    if (m_overlay) {
        // The colour is read back first so that red, green and blue stay as Load set them.
        CColor color = m_overlay->GetColor();
        color.a = alpha;
        m_overlay->SetColor(color);
    }
}
