// What the view tests share: effect tables loaded from a text, a sound back
// end that records what is made and played, and a renderer without a
// context (quads stay plain data).
#pragma once

#include "engine/audio/CAudioManager.h"
#include "engine/audio/CSampleManagerNull.h"
#include "tests/support/CTempFolder.h"

#include <set>
#include <string>
#include <vector>

namespace ViewTest {

// An effects.xml text loaded into the process-wide tables while it lives.
class CLoadedEffects {
public:
    explicit CLoadedEffects(const std::string& xml);
    ~CLoadedEffects();
    CLoadedEffects(const CLoadedEffects&) = delete;
    CLoadedEffects& operator=(const CLoadedEffects&) = delete;

private:
    Support::CTempFolder m_folder;
};

// Samples that exist from creation to release and play until Finish.
class CRecordingSamples final : public Audio::CSampleManagerNull {
public:
    int Init() override { return 0; }
    int Create2DSample(Audio::CSample2D& sample, const std::string& path) override;
    int Create3DSample(Audio::CSample3D& sample, const std::string& path) override;
    int ReleaseSample(const Audio::CSample& sample) override;
    bool SampleExists(const Audio::CSample& sample) const override;
    int PlaySample(const Audio::CSample& sample, bool loop) override;
    bool IsSamplePlaying(const Audio::CSample& sample) const override;

    // Every playing sample stops.
    void Finish() { m_playing.clear(); }

    std::vector<std::string> created2D;
    std::vector<std::string> created3D;
    int plays = 0;

private:
    std::set<int> m_alive;
    std::set<int> m_playing;
};

// An audio manager over recording samples (no audio thread) with the
// node-sound manager, while it lives.
class CRecordedAudio {
public:
    CRecordedAudio();
    ~CRecordedAudio();
    CRecordedAudio(const CRecordedAudio&) = delete;
    CRecordedAudio& operator=(const CRecordedAudio&) = delete;

    CRecordingSamples& Samples() { return *m_samples; }
    Audio::CAudioManager& Manager() { return m_manager; }

private:
    CRecordingSamples* m_samples; // owned by the manager
    Audio::CAudioManager m_manager;
};

// Effects of the names the test prototypes use: markers, damage states,
// explosions whose first step peaks at 250 ms, a two-sequence muzzle flash,
// an impact, a one-shot and a looping work effect.
const char* ViewEffects();
// The unit test prototypes with view-minded units: "tank" (wreck, damage
// effects, destruction effect, the gun with its fire and impact effects)
// in place of the set's own, "soldier" (no wreck) and "dummy" (no hit
// points, no range, no weapons).
void LoadViewPrototypes();

} // namespace ViewTest
