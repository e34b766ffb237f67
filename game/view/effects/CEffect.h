// One instance of a named effect: a chosen sequence of steps, each starting
// sprite animations and sounds at the effect's node. Its user hangs the node
// under its own node, updates it every frame and deletes it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace AudioHelper {
class CAudioNode;
}
namespace Rendering {
class CRenderer;
}

namespace Korvath::Game {

class CAnimation;
struct CEffectDef;

class CEffect {
public:
    // The definition must outlive the instance (the effect tables do).
    CEffect(const CEffectDef& definition, Rendering::CRenderer* renderer);
    // Deletes the node (it leaves its parent) and every animation.
    ~CEffect();
    CEffect(const CEffect&) = delete;
    CEffect& operator=(const CEffect&) = delete;

    // -1 picks a sequence by rand() and keeps the pick for Restart. A
    // sequence the definition does not have plays nothing.
    void Play(int sequence);
    void Restart();
    // True when the effect has just finished (its last step ended or its
    // turns ran out).
    bool Update(int elapsedMs);
    void OnTurnPassed();
    void SetVisible(bool visible);
    void SetPosition(float x, float y, float z);

    AudioHelper::CAudioNode* GetNode() const { return m_node.get(); }
    bool IsPlaying() const { return m_playing; }
    bool IsVisible() const { return m_visible; }
    int GetTurnsLeft() const { return m_turnsLeft; }
    void SetTurnsLeft(int turns) { m_turnsLeft = turns; }
    int GetSequenceCount() const;
    // The sequence playing (or played last).
    int GetSequence() const { return m_sequence; }
    // The largest delay_in_ms of the sequence's first step (0 for none): when
    // an explosion peaks.
    int GetFirstStepPeak(int sequence) const;

private:
    struct SDelayed {
        std::unique_ptr<CAnimation> animation;
        std::uint32_t startTick;
    };

    void StartStep();
    void PlayStepSounds() const;
    void StartAnimation(std::unique_ptr<CAnimation> animation);

    Rendering::CRenderer* m_renderer;
    std::vector<std::unique_ptr<CAnimation>> m_running;
    std::vector<SDelayed> m_delayed;
    const CEffectDef* m_definition;
    int m_sequenceIndex = 0; // as given to Play; -1: choose at random
    int m_sequence = 0;      // the one playing
    int m_step = 0;
    int m_turnsLeft = -1; // -1 unlimited
    std::unique_ptr<AudioHelper::CAudioNode> m_node;
    bool m_visible = true;
    bool m_playing = false;
};

} // namespace Korvath::Game
