/*
 * Runs an effect as a chain of steps: Play chooses the sequence, StartStep fills the running and
 * delayed lists, and Update moves to the next step once nothing is delayed or playing. Delayed
 * sprites wait on the system tick count, while running ones advance by the elapsed time passed in.
 * The lists own the sprites and the node only borrows their quads, so the node has to drop its
 * children before the running list is cleared.
 */
#include "game/view/effects/CEffect.h"

#include "engine/audio/CAudioNode.h"
#include "engine/os/Random.h"
#include "engine/os/Ticks.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "game/view/effects/CAnimation.h"
#include "game/view/effects/Effects.h"
#include "game/view/effects/SEffectDefinitions.h"

#include <algorithm>

namespace Korvath::Game {

namespace {

// A probability of the data files against a roll of rand() % 100.
float Percent(float probability)
{
    return probability * 100.0f;
}

} // namespace

CEffect::CEffect(const CEffectDef& definition, Rendering::CRenderer* renderer)
    : m_renderer(renderer)
    , m_definition(&definition)
    , m_node(std::make_unique<AudioHelper::CAudioNode>())
{}

CEffect::~CEffect()
{
    // The quads are borrowed children of the node: forget them first.
    m_node->RemoveAllChildren();
}

int CEffect::GetSequenceCount() const
{
    return static_cast<int>(m_definition->sequences.size());
}

int CEffect::GetFirstStepPeak(int sequence) const
{
    if (sequence < 0 || sequence >= GetSequenceCount()) {
        return 0;
    }
    int peak = 0;
    // front() needs at least one step; the table reader rejects an effect that has a sequence
    // without any.
    for (const SEffectAnimation& animation :
         m_definition->sequences[static_cast<std::size_t>(sequence)].front().animations) {
        peak = std::max(peak, animation.delayMs);
    }
    return peak;
}

void CEffect::Play(int sequence)
{
    m_sequenceIndex = sequence;
    if (m_sequenceIndex == -1 && GetSequenceCount() > 0) {
        m_sequenceIndex = Os::Rand() % GetSequenceCount();
    }
    // Also catches the -1 that stays in place when the definition has no sequences. m_sequence is
    // left alone, so it still names the one played last.
    if (m_sequenceIndex < 0 || m_sequenceIndex >= GetSequenceCount()) {
        m_playing = false;
        return;
    }
    m_sequence = m_sequenceIndex;
    m_playing = true;
    m_step = 0;
    m_turnsLeft = m_definition->maxTurnsActive;
    StartStep();
    PlayStepSounds();
}

void CEffect::Restart()
{
    Play(m_sequenceIndex);
}

void CEffect::StartStep()
{
    m_node->RemoveAllChildren();
    m_running.clear();
    const SEffectStep& step =
        m_definition->sequences[static_cast<std::size_t>(m_sequence)][static_cast<std::size_t>(m_step)];
    // A roll above the percentage leaves the step without sprites: at 0.5, rolls 51 to 99 do. The
    // callers still play its sounds, and with nothing running or delayed the next Update goes on
    // to the following step.
    if (Percent(step.probability) < static_cast<float>(Os::Rand() % 100)) {
        return;
    }
    for (const SEffectAnimation& entry : step.animations) {
        if (static_cast<float>(Os::Rand() % 100) > Percent(entry.probability)) {
            continue;
        }
        std::unique_ptr<CAnimation> animation = CreateAnimation(entry.name, m_renderer);
        if (animation == nullptr) {
            continue;
        }
        Rendering::CTexturedQuad* quad = animation->GetQuad();
        quad->GetLocalTransform()->SetTranslation({entry.offsetX, entry.offsetY, 0.0f});
        quad->GetLocalTransform()->SetScale(entry.scaleFactor);
        quad->SetVisible(m_visible);
        if (entry.delayMs < 1) {
            StartAnimation(std::move(animation));
        } else {
            // The quad joins the node only in StartAnimation, so the node has no child for this
            // sprite while it waits.
            m_delayed.push_back({std::move(animation), Os::GetTickCount() + static_cast<std::uint32_t>(entry.delayMs)});
        }
    }
}

void CEffect::StartAnimation(std::unique_ptr<CAnimation> animation)
{
    animation->Start();
    // Start makes the quad visible, so the effect's own visibility has to be applied after it, or
    // a hidden effect would show new sprites.
    animation->GetQuad()->SetVisible(m_visible);
    m_node->AddChild(animation->GetQuad(), false);
    m_running.push_back(std::move(animation));
}

void CEffect::PlayStepSounds() const
{
    const SEffectStep& step =
        m_definition->sequences[static_cast<std::size_t>(m_sequence)][static_cast<std::size_t>(m_step)];
    // One file is drawn from each slot, and all slots sound together. The modulo needs a non-empty
    // slot, which the table reader ensures.
    for (const std::vector<std::string>& slot : step.sounds) {
        m_node->PlaySound(slot[static_cast<std::size_t>(Os::Rand()) % slot.size()], false);
    }
}

bool CEffect::Update(int elapsedMs)
{
    if (!m_playing) {
        return false;
    }
    // A limit of 0 from the definition or SetTurnsLeft ends the effect before any sprite advances.
    if (m_turnsLeft == 0) {
        m_playing = false;
        return true;
    }
    // Running sprites advance before delayed ones start, so a sprite started below is not charged
    // with this update's time.
    for (const auto& animation : m_running) {
        animation->Update(elapsedMs);
    }
    if (!m_delayed.empty()) {
        const std::uint32_t now = Os::GetTickCount();
        for (std::size_t i = 0; i < m_delayed.size();) {
            if (now >= m_delayed[i].startTick) {
                StartAnimation(std::move(m_delayed[i].animation));
                // Erasing shifts the next entry into place i, so the index stays put here.
                m_delayed.erase(m_delayed.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        // A step cannot end in an update that began with delayed sprites, even if the last of them
        // has just started; the test below waits for the next call.
        return false;
    }
    if (std::any_of(m_running.begin(), m_running.end(), [](const auto& animation) { return animation->IsPlaying(); })) {
        return false;
    }
    ++m_step;
    const SEffectSequence& sequence = m_definition->sequences[static_cast<std::size_t>(m_sequence)];
    if (m_step < static_cast<int>(sequence.size())) {
        StartStep();
        PlayStepSounds();
        return false;
    }
    // With m_playing cleared, later updates return false, so the end is reported once.
    m_playing = false;
    return true;
}

void CEffect::OnTurnPassed()
{
    if (!m_playing || m_turnsLeft == -1) {
        return;
    }
    if (--m_turnsLeft <= 0) {
        m_turnsLeft = 0;
        m_playing = false;
    }
}

void CEffect::SetVisible(bool visible)
{
    m_visible = visible;
    for (const auto& animation : m_running) {
        // Finished sprites stay in the list until the next step clears it; without this test,
        // showing the effect again would bring back their hidden quads.
        animation->GetQuad()->SetVisible(visible && !animation->IsFinished());
    }
    for (const SDelayed& delayed : m_delayed) {
        delayed.animation->GetQuad()->SetVisible(visible);
    }
}

void CEffect::SetPosition(float x, float y, float z)
{
    m_node->GetLocalTransform()->SetTranslation({x, y, z});
}

} // namespace Korvath::Game
