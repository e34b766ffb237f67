/*
 * Holds a channel's volume and samples as a pending and a committed side and turns the committed
 * side into sample gains. Commit copies pending changes across, while AdvanceFade writes the
 * committed volume directly. SendGain then multiplies up the parent chain and skips the samples
 * when nothing has changed.
 */
#include "engine/audio/CAudioChannel.h"

#include "engine/audio/CSampleManager.h"
#include "engine/os/Ticks.h"

#include <algorithm>

namespace Audio {

CAudioChannel::CAudioChannel(std::string name, CSampleManager& sampleManager)
    : m_name(std::move(name))
    , m_sampleManager(sampleManager)
{}

void CAudioChannel::SetParent(CAudioChannel* parent)
{
    // GetEffectiveVolume recurses through the parents, so a loop among them would never end.
    for (const CAudioChannel* ancestor = parent; ancestor != nullptr; ancestor = ancestor->m_parent) {
        if (ancestor == this) {
            parent = nullptr;
            break;
        }
    }
    m_parent = parent;
}

void CAudioChannel::SetVolume(float volume)
{
    m_pendingVolume = volume;
    m_volumePending = true;
    // A finished fade keeps reporting its target, so without this hold the next tick would
    // overwrite the new volume with it.
    m_fade.Hold(volume, Os::GetTickCount());
}

void CAudioChannel::FadeTo(float volume, uint32_t milliseconds)
{
    // SetVolume(0.2) followed by FadeTo(1.0, 1000) before a commit ramps from 0.2, and reaches 0.6
    // after 500 ms.
    const float from = m_volumePending ? m_pendingVolume : GetVolume();
    m_fade.Start(from, volume, milliseconds, Os::GetTickCount());
}

float CAudioChannel::GetEffectiveVolume() const
{
    const float parent = m_parent != nullptr ? m_parent->GetEffectiveVolume() : 1.0f;
    return GetVolume() * parent;
}

void CAudioChannel::AddSample(const CSample& sample)
{
    m_sampleManager.SetSampleGain(sample, GetEffectiveVolume());
    m_pendingSamples.push_back(sample);
    m_samplesChanged = true;
}

void CAudioChannel::RemoveSample(const CSample& sample)
{
    const int id = sample.GetId();
    for (size_t i = 0; i < m_pendingSamples.size();) {
        if (m_pendingSamples[i].GetId() == id) {
            // The last sample fills the gap, and i stays put so that the moved one is tested too.
            m_pendingSamples[i] = m_pendingSamples.back();
            m_pendingSamples.pop_back();
        } else {
            ++i;
        }
    }
    // The tick stops sending gains to it from the next commit on.
    m_samplesChanged = true;
}

void CAudioChannel::AdvanceFade(uint32_t now)
{
    float faded = 0.0f;
    if (m_fade.ValueAt(now, faded)) {
        m_volume.store(faded, std::memory_order_relaxed);
    }
}

void CAudioChannel::SendGain()
{
    const float effective = GetEffectiveVolume();
    if (effective == m_lastAppliedVolume && !m_force) {
        return;
    }
    m_lastAppliedVolume = effective;
    m_force = false;
    for (const CSample& sample : m_committedSamples) {
        m_sampleManager.SetSampleGain(sample, effective);
    }
}

void CAudioChannel::Commit()
{
    if (m_volumePending) {
        m_volume.store(m_pendingVolume, std::memory_order_relaxed);
        m_volumePending = false;
    }
    if (m_samplesChanged) {
        m_committedSamples = m_pendingSamples;
        m_samplesChanged = false;
        // A newly added sample needs the gain even if the effective volume is unchanged, a case
        // SendGain would otherwise skip.
        m_force = true;
    }
}

} // namespace Audio
