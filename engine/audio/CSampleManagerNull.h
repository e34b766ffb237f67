// The back end when there is no sound: every operation is a harmless no-op.
// Creators hand out fresh ids that address nothing, queries answer false or 0.
#pragma once

#include "engine/audio/CSampleManager.h"

namespace Audio {

// Overrides every pure virtual of the interface and holds no state, so callers need no special
// case for silence. The base's named accessors end up here too, through the generic property
// calls.
class CSampleManagerNull : public CSampleManager {
public:
    // Nothing to open: the null back end never has a device (-1).
    int Init() override { return -1; }
    void UpdateStreams() override {}
    void Commit() override {}
    // Succeeds even though Init answered -1, so shutting down reports no second failure.
    int Shutdown() override { return ResultOk; }

    // The listener and default setters answer success but record nothing: a getter called
    // afterwards does not return the value just set.
    int SetListenerPosition(const CVector3&) override { return ResultOk; }
    CVector3 GetListenerPosition() const override { return {}; }
    int SetListenerOrientation(const CVector3&, const CVector3&) override { return ResultOk; }
    CVector3 GetListenerAt() const override { return {}; }
    CVector3 GetListenerUp() const override { return {}; }
    int SetListenerVelocity(const CVector3&) override { return ResultOk; }
    CVector3 GetListenerVelocity() const override { return {}; }
    int SetListenerGain(float) override { return ResultOk; }
    float GetListenerGain() const override { return 0.0f; }
    int SetDistanceModel(int) override { return ResultOk; }
    // Reads as the inverse model in the interface's numbering, whatever index was set.
    int GetDistanceModel() const override { return 0; }
    int SetSpeedOfSound(float) override { return ResultOk; }
    float GetSpeedOfSound() const override { return 0.0f; }
    int SetDopplerFactor(float) override { return ResultOk; }
    float GetDopplerFactor() const override { return 0.0f; }

    int SetDefaultFloat(ESampleFloat, float) override { return ResultOk; }
    float GetDefaultFloat(ESampleFloat) const override { return 0.0f; }
    int SetDefaultVector(ESampleVector, const CVector3&) override { return ResultOk; }
    CVector3 GetDefaultVector(ESampleVector) const override { return {}; }

    // The creators replace the caller's handle and return a non-zero result, as the interface
    // demands of a sample that cannot be played.
    int Create2DSample(CSample2D& sample, const std::string&) override;
    int Create3DSample(CSample3D& sample, const std::string&) override;
    int CreateStreamSample(CSampleStream& sample, const std::string&) override;
    // Succeeds, unlike the other operations on a sample, so cleanup after a failed creation raises
    // no error.
    int ReleaseSample(const CSample&) override { return ResultOk; }
    bool SampleExists(const CSample&) const override { return false; }

    // The result lets a caller notice that nothing was started.
    int PlaySample(const CSample&, bool) override { return ResultUnknownSample; }
    int StopSample(const CSample&) override { return ResultUnknownSample; }
    int PauseSample(const CSample&) override { return ResultUnknownSample; }
    int ResumeSample(const CSample&) override { return ResultUnknownSample; }
    void PauseAll() override {}
    void ResumeAll() override {}
    bool IsSamplePlaying(const CSample&) const override { return false; }
    bool IsSamplePaused(const CSample&) const override { return false; }
    bool IsSampleLooping(const CSample&) const override { return false; }
    // Stays false for ever, so waiting on this alone would not end; SampleExists shows that there
    // is nothing to wait for.
    bool IsSampleFinished(const CSample&) const override { return false; }

    int SetSampleFloat(const CSample&, ESampleFloat, float) override { return ResultUnknownSample; }
    float GetSampleFloat(const CSample&, ESampleFloat) const override { return 0.0f; }
    int SetSampleVector(const CSample&, ESampleVector, const CVector3&) override { return ResultUnknownSample; }
    CVector3 GetSampleVector(const CSample&, ESampleVector) const override { return {}; }
};

} // namespace Audio
