// The sound back end over OpenAL: samples are created pending, become active
// at the next Commit and go at the Commit after their release; WAV buffers
// are shared through a cache keyed by path. No lock of its own: the audio
// manager's lock serialises Commit, UpdateStreams and every other call.
#pragma once

#include "engine/audio/CSampleManager.h"
#include "engine/audio/openal/CSampleOpenALInvalid.h"
#include "engine/audio/openal/SBufferEntry.h"

#include <AL/alc.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Audio {

class CSampleOpenAL;

class CSampleManagerOpenAL : public CSampleManager {
public:
    CSampleManagerOpenAL();
    // Shuts down when still open.
    ~CSampleManagerOpenAL() override;
    CSampleManagerOpenAL(const CSampleManagerOpenAL&) = delete;
    CSampleManagerOpenAL& operator=(const CSampleManagerOpenAL&) = delete;

    // Opens the default device; -1 when it cannot be opened, 1 when the
    // listener could not be set, else 0.
    int Init() override;
    void UpdateStreams() override;
    void Commit() override;
    // Releases every sample and buffer, then closes the device.
    int Shutdown() override;

    int SetListenerPosition(const CVector3& position) override;
    CVector3 GetListenerPosition() const override { return m_listenerPosition; }
    int SetListenerOrientation(const CVector3& at, const CVector3& up) override;
    CVector3 GetListenerAt() const override { return m_listenerAt; }
    CVector3 GetListenerUp() const override { return m_listenerUp; }
    int SetListenerVelocity(const CVector3& velocity) override;
    CVector3 GetListenerVelocity() const override { return m_listenerVelocity; }
    // Errors are ignored; the value is stored.
    int SetListenerGain(float gain) override;
    float GetListenerGain() const override { return m_listenerGain; }
    int SetDistanceModel(int index) override;
    int GetDistanceModel() const override;
    int SetSpeedOfSound(float speed) override;
    float GetSpeedOfSound() const override;
    int SetDopplerFactor(float factor) override;
    float GetDopplerFactor() const override;

    int SetDefaultFloat(ESampleFloat property, float value) override;
    float GetDefaultFloat(ESampleFloat property) const override;
    int SetDefaultVector(ESampleVector property, const CVector3& value) override;
    CVector3 GetDefaultVector(ESampleVector property) const override;

    int Create2DSample(CSample2D& sample, const std::string& wavePath) override;
    int Create3DSample(CSample3D& sample, const std::string& wavePath) override;
    int CreateStreamSample(CSampleStream& sample, const std::string& oggPath) override;
    int ReleaseSample(const CSample& sample) override;
    bool SampleExists(const CSample& sample) const override;

    int PlaySample(const CSample& sample, bool loop) override;
    int StopSample(const CSample& sample) override;
    int PauseSample(const CSample& sample) override;
    int ResumeSample(const CSample& sample) override;
    void PauseAll() override;
    void ResumeAll() override;
    bool IsSamplePlaying(const CSample& sample) const override;
    bool IsSamplePaused(const CSample& sample) const override;
    bool IsSampleLooping(const CSample& sample) const override;
    bool IsSampleFinished(const CSample& sample) const override;

    int SetSampleFloat(const CSample& sample, ESampleFloat property, float value) override;
    float GetSampleFloat(const CSample& sample, ESampleFloat property) const override;
    int SetSampleVector(const CSample& sample, ESampleVector property, const CVector3& value) override;
    CVector3 GetSampleVector(const CSample& sample, ESampleVector property) const override;

    // For diagnostics and tests: the sample's OpenAL source (0 when none),
    // and the cache entry of a WAV path (null when not cached).
    unsigned GetSourceName(const CSample& sample) const;
    const SBufferEntry* FindBufferEntry(const std::string& wavePath) const;

private:
    using SampleMap = std::map<int, std::unique_ptr<CSampleOpenAL>>;

    // The cached buffer of the file, loaded on first use; null when the file
    // cannot be read, is no playable WAV, or OpenAL refuses it.
    SBufferEntry* LoadWaveBuffer(const std::string& path);
    // Puts a buffered sample of the file under the handle's id.
    CSampleOpenAL* CreateBufferSample(const CSample& sample, const std::string& path);
    // Active first, then pending; null when the id addresses nothing.
    CSampleOpenAL* FindExisting(int id) const;
    // As FindExisting, else the invalid sample.
    CSampleOpenAL& Find(const CSample& sample);
    const CSampleOpenAL& Find(const CSample& sample) const;
    void ReleaseEverything();
    void DeleteUnusedBuffers();

    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    CVector3 m_listenerPosition;
    CVector3 m_listenerAt;
    CVector3 m_listenerUp;
    CVector3 m_listenerVelocity;
    float m_listenerGain = 1.0f;
    float m_defaultFloats[SampleFloatCount] = {};
    CVector3 m_defaultVectors[SampleVectorCount] = {};
    std::map<std::string, SBufferEntry> m_buffers;
    SampleMap m_pending; // created since the last commit
    std::vector<int> m_releaseQueue;
    SampleMap m_active;
    CSampleOpenALInvalid m_invalid;
};

} // namespace Audio
