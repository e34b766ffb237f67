// A named volume channel: a node of the channel tree whose effective volume
// (its own times its ancestors') is the gain of every sample on it. The
// main thread changes the pending side; the audio thread's tick reads only
// the committed side, which changes at Commit under the audio lock.
#pragma once

#include "engine/audio/CAudioFade.h"
#include "engine/audio/CSample.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Audio {

class CSampleManager;

class CAudioChannel {
public:
    CAudioChannel(std::string name, CSampleManager& sampleManager);
    CAudioChannel(const CAudioChannel&) = delete;
    CAudioChannel& operator=(const CAudioChannel&) = delete;

    const std::string& GetName() const { return m_name; }
    // Null makes a root. A parent that would close a loop makes a root too.
    void SetParent(CAudioChannel* parent);
    CAudioChannel* GetParent() const { return m_parent; }

    // Main thread, under the audio lock. SetVolume ends a running fade.
    void SetVolume(float volume);
    void FadeTo(float volume, uint32_t milliseconds);
    // The committed volume; readable from any thread.
    float GetVolume() const { return m_volume.load(std::memory_order_relaxed); }
    // Own volume times every ancestor's; readable from any thread.
    float GetEffectiveVolume() const;

    // Main thread, under the audio lock: sets the sample's gain and puts it
    // on the channel from the next commit on.
    void AddSample(const CSample& sample);
    void RemoveSample(const CSample& sample);

    // Audio thread, under the lock, for every channel of the tree: first the
    // fades advance, then the gains go to the samples whose effective volume
    // changed (so a parent's change reaches every child in the same tick).
    void AdvanceFade(uint32_t now);
    void SendGain();
    // Main thread, under the lock.
    void Commit();

private:
    std::string m_name;
    CSampleManager& m_sampleManager;
    CAudioChannel* m_parent = nullptr; // owned by the channel tree
    std::atomic<float> m_volume{1.0f};
    float m_pendingVolume = 1.0f;
    bool m_volumePending = false;
    std::vector<CSample> m_committedSamples; // walked by the tick
    std::vector<CSample> m_pendingSamples;   // changed by the main thread
    bool m_samplesChanged = false;
    float m_lastAppliedVolume = 1.0f;
    bool m_force = false; // send the gain at the next tick regardless
    CAudioFade m_fade;
};

} // namespace Audio
