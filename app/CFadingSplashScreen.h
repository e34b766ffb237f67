// A splash picture that fades in from a coloured overlay, stays, and fades
// back out; Escape ends it at once when it is skippable.
#pragma once

#include "app/ISplashScreen.h"

#include <cstdint>

namespace Rendering {
class CColoredQuad;
class CRenderer;
class CTexturedQuad;
}

class CFadingSplashScreen : public ISplashScreen {
public:
    enum EPhase : int {
        PhaseFadeIn = 0,
        PhaseShown = 1,
        PhaseFadeOut = 2,
        PhaseFinished = 3
    };

    // The renderer is not owned; it makes the picture and the overlay.
    explicit CFadingSplashScreen(Rendering::CRenderer* renderer);
    // The picture goes first, then the overlay it borrowed.
    ~CFadingSplashScreen() override;
    CFadingSplashScreen(const CFadingSplashScreen&) = delete;
    CFadingSplashScreen& operator=(const CFadingSplashScreen&) = delete;

    void Start() override;
    bool Update(bool skipKey) override;
    void Load(CXmlDocument& xml) override;
    Rendering::CNode* GetNode() override;

    int GetPhase() const { return m_phase; }
    // The overlay's opacity: 1 hides the picture, 0 shows it.
    float GetOverlayAlpha() const;

private:
    void SetOverlayAlpha(float alpha);

    Rendering::CRenderer* m_renderer;
    Rendering::CTexturedQuad* m_picture = nullptr; // owned
    Rendering::CColoredQuad* m_overlay = nullptr;  // owned; a borrowed child of the picture
    int32_t m_fadeInTime = 0;                      // ms
    int32_t m_fadeOutTime = 0;                     // ms
    int32_t m_activeTime = 0;                      // ms
    int32_t m_elapsed = 0;                         // ms in the current phase
    uint32_t m_lastTick = 0;
    bool m_skippable = false;
    int m_phase = PhaseFadeIn;
};
