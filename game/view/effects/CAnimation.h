// One running sprite of an effect: a frame grid played at a frame rate,
// one frame per update at most, for its loop count.
#pragma once

#include <cstdint>
#include <memory>

namespace Rendering {
class CRenderer;
class CTexturedQuad;
} // namespace Rendering

namespace Korvath::Game {

struct CAnimationDef;

class CAnimation {
public:
    // The definition must outlive the animation (the effect tables do).
    CAnimation(const CAnimationDef& definition, Rendering::CRenderer* renderer);
    ~CAnimation();
    CAnimation(const CAnimation&) = delete;
    CAnimation& operator=(const CAnimation&) = delete;

    void Start();
    void Update(int elapsedMs);

    bool IsPlaying() const { return m_state == Playing; }
    bool IsFinished() const { return m_state == Finished; }
    int GetFrame() const { return m_frame; }
    int GetFrameDuration() const { return m_frameDuration; }
    // Owned; the effect hangs it under its node without ownership.
    Rendering::CTexturedQuad* GetQuad() const { return m_quad.get(); }

private:
    enum EState {
        NotStarted,
        Playing,
        Finished
    };

    std::unique_ptr<Rendering::CTexturedQuad> m_quad;
    EState m_state = NotStarted;
    const CAnimationDef* m_definition;
    std::int64_t m_nextFrameTime = 0; // ms since the start
    std::int64_t m_elapsed = 0;
    int m_frame = 0;
    int m_frameDuration = 0; // ms
    int m_loopsLeft = 0;
};

} // namespace Korvath::Game
