// The sound back end: a listener, default 3D parameters for new samples, and
// samples addressed through handles. Changes are recorded and reach the
// device at Commit, once per frame; streams are refilled by UpdateStreams.
// Integer results: 0 success, 1 device error, 2 unknown sample id.
#pragma once

#include "engine/audio/CSample.h"
#include "engine/audio/SampleProperties.h"
#include "engine/rendering/math/CVector3.h"

#include <string>

namespace Audio {

// An abstract back end: the derived class supplies the pure virtual operations, and the named
// accessors at the end are inline forwards to the generic Float and Vector calls. A new back end
// therefore handles properties in eight overrides, by enum value, and gets every named accessor
// without further code. Setters report a result code; getters return the bare value and have no
// way to report a failure.
class CSampleManager {
public:
    // Virtual, so that a back end can be deleted through a pointer to this interface.
    virtual ~CSampleManager() = default;

    // 0 when the device is open; -1 when it cannot be opened.
    virtual int Init() = 0;
    // Refills the streams (audio thread, under the audio lock).
    virtual void UpdateStreams() = 0;
    // Sends the frame's changes (main thread, under the audio lock).
    virtual void Commit() = 0;
    // Answers with the integer results listed above, unlike Init, whose failure is -1.
    virtual int Shutdown() = 0;

    virtual int SetListenerPosition(const CVector3& position) = 0;
    virtual CVector3 GetListenerPosition() const = 0;
    // Both vectors are given in one call, so neither can be changed alone; to keep one, read it
    // back with GetListenerAt or GetListenerUp and pass it again.
    virtual int SetListenerOrientation(const CVector3& at, const CVector3& up) = 0;
    virtual CVector3 GetListenerAt() const = 0;
    virtual CVector3 GetListenerUp() const = 0;
    virtual int SetListenerVelocity(const CVector3& velocity) = 0;
    virtual CVector3 GetListenerVelocity() const = 0;
    virtual int SetListenerGain(float gain) = 0;
    virtual float GetListenerGain() const = 0;
    // Index: 0 inverse, 1 inverse clamped, 2 linear, 3 linear clamped,
    // 4 exponent, 5 exponent clamped, 6 none.
    virtual int SetDistanceModel(int index) = 0;
    // The index uses SetDistanceModel's numbering, so 0 means inverse, not "no model", which is 6.
    virtual int GetDistanceModel() const = 0;
    virtual int SetSpeedOfSound(float speed) = 0;
    virtual float GetSpeedOfSound() const = 0;
    // In OpenAL a factor of 0 turns the Doppler shift off, whatever the velocities are.
    virtual int SetDopplerFactor(float factor) = 0;
    virtual float GetDopplerFactor() const = 0;

    // Defaults apply to samples created afterwards.
    virtual int SetDefaultFloat(ESampleFloat property, float value) = 0;
    virtual float GetDefaultFloat(ESampleFloat property) const = 0;
    // Same rule as for the scalar defaults: a sample that already exists keeps its own value and
    // needs SetSampleVector.
    virtual int SetDefaultVector(ESampleVector property, const CVector3& value) = 0;
    virtual CVector3 GetDefaultVector(ESampleVector property) const = 0;

    // Always give the handle a new id; when the file cannot be played the id
    // addresses nothing (every operation on it is harmless) and the result
    // is non-zero.
    virtual int Create2DSample(CSample2D& sample, const std::string& wavePath) = 0;
    // The id the handle held before is overwritten, and destroying a handle releases nothing.
    // Release the old sample first, or keep a copy of its handle, or it can no longer be reached.
    virtual int Create3DSample(CSample3D& sample, const std::string& wavePath) = 0;
    // A stream is decoded while it plays, so it depends on regular UpdateStreams calls to keep
    // sounding.
    virtual int CreateStreamSample(CSampleStream& sample, const std::string& oggPath) = 0;
    // The sample goes at the next Commit.
    virtual int ReleaseSample(const CSample& sample) = 0;
    // False for an id whose creation failed, so a handle can be tested later without keeping the
    // creator's result.
    virtual bool SampleExists(const CSample& sample) const = 0;

    // Looping is chosen with each play call, not when the sample is created.
    virtual int PlaySample(const CSample& sample, bool loop) = 0;
    virtual int StopSample(const CSample& sample) = 0;
    virtual int PauseSample(const CSample& sample) = 0;
    virtual int ResumeSample(const CSample& sample) = 0;
    // Pause every playing and resume every paused sample (focus changes).
    virtual void PauseAll() = 0;
    // Takes no handle, so a caller cannot exempt a sample that it paused itself.
    virtual void ResumeAll() = 0;
    // A false answer does not mean that the sample has ended: an id that addresses nothing can
    // answer false to all four queries, as it does in the null back end.
    virtual bool IsSamplePlaying(const CSample& sample) const = 0;
    virtual bool IsSamplePaused(const CSample& sample) const = 0;
    virtual bool IsSampleLooping(const CSample& sample) const = 0;
    // Finished is a state apart from Stopped: a playing source reaches it by running to its end,
    // while Stopped is also the state before the first play.
    virtual bool IsSampleFinished(const CSample& sample) const = 0;

    // The property must be one of the named values; Count is the size of the table, not a
    // property.
    virtual int SetSampleFloat(const CSample& sample, ESampleFloat property, float value) = 0;
    // A 0 may be a real value or the answer for an id that addresses nothing; SampleExists tells
    // the two apart.
    virtual float GetSampleFloat(const CSample& sample, ESampleFloat property) const = 0;
    // Positions set here are absolute (not listener-relative).
    virtual int SetSampleVector(const CSample& sample, ESampleVector property, const CVector3& value) = 0;
    virtual CVector3 GetSampleVector(const CSample& sample, ESampleVector property) const = 0;

    // The properties by name.
    int SetDefaultPosition(const CVector3& v) { return SetDefaultVector(ESampleVector::Position, v); }
    CVector3 GetDefaultPosition() const { return GetDefaultVector(ESampleVector::Position); }
    int SetDefaultVelocity(const CVector3& v) { return SetDefaultVector(ESampleVector::Velocity, v); }
    CVector3 GetDefaultVelocity() const { return GetDefaultVector(ESampleVector::Velocity); }
    // In OpenAL a zero direction makes the source radiate equally to all sides, and the cone
    // properties then have no effect.
    int SetDefaultDirection(const CVector3& v) { return SetDefaultVector(ESampleVector::Direction, v); }
    CVector3 GetDefaultDirection() const { return GetDefaultVector(ESampleVector::Direction); }
    int SetDefaultGain(float v) { return SetDefaultFloat(ESampleFloat::Gain, v); }
    float GetDefaultGain() const { return GetDefaultFloat(ESampleFloat::Gain); }
    // In OpenAL 1 is the recorded pitch and 2 plays an octave higher, in half the time.
    int SetDefaultPitch(float v) { return SetDefaultFloat(ESampleFloat::Pitch, v); }
    float GetDefaultPitch() const { return GetDefaultFloat(ESampleFloat::Pitch); }
    int SetDefaultMaxDistance(float v) { return SetDefaultFloat(ESampleFloat::MaxDistance, v); }
    float GetDefaultMaxDistance() const { return GetDefaultFloat(ESampleFloat::MaxDistance); }
    // Works together with the maximum distance and the rolloff factor. In OpenAL's linear clamped
    // model with rolloff 1, a reference of 1000 and a maximum of 2500 give full gain up to 1000,
    // half at 1750 and silence from 2500.
    int SetDefaultReferenceDistance(float v) { return SetDefaultFloat(ESampleFloat::ReferenceDistance, v); }
    float GetDefaultReferenceDistance() const { return GetDefaultFloat(ESampleFloat::ReferenceDistance); }
    int SetDefaultRolloffFactor(float v) { return SetDefaultFloat(ESampleFloat::RolloffFactor, v); }
    float GetDefaultRolloffFactor() const { return GetDefaultFloat(ESampleFloat::RolloffFactor); }
    // OpenAL measures cone angles in degrees across the whole cone, so 90 reaches 45 degrees to
    // either side of the direction.
    int SetDefaultConeInnerAngle(float v) { return SetDefaultFloat(ESampleFloat::ConeInnerAngle, v); }
    float GetDefaultConeInnerAngle() const { return GetDefaultFloat(ESampleFloat::ConeInnerAngle); }
    int SetDefaultConeOuterAngle(float v) { return SetDefaultFloat(ESampleFloat::ConeOuterAngle, v); }
    float GetDefaultConeOuterAngle() const { return GetDefaultFloat(ESampleFloat::ConeOuterAngle); }
    int SetDefaultConeOuterGain(float v) { return SetDefaultFloat(ESampleFloat::ConeOuterGain, v); }
    float GetDefaultConeOuterGain() const { return GetDefaultFloat(ESampleFloat::ConeOuterGain); }

    // Takes the base handle, so 2D, 3D and stream samples all pass through the same accessors.
    int SetSamplePosition(const CSample& s, const CVector3& v)
    {
        return SetSampleVector(s, ESampleVector::Position, v);
    }
    CVector3 GetSamplePosition(const CSample& s) const { return GetSampleVector(s, ESampleVector::Position); }
    int SetSampleVelocity(const CSample& s, const CVector3& v)
    {
        return SetSampleVector(s, ESampleVector::Velocity, v);
    }
    CVector3 GetSampleVelocity(const CSample& s) const { return GetSampleVector(s, ESampleVector::Velocity); }
    int SetSampleDirection(const CSample& s, const CVector3& v)
    {
        return SetSampleVector(s, ESampleVector::Direction, v);
    }
    CVector3 GetSampleDirection(const CSample& s) const { return GetSampleVector(s, ESampleVector::Direction); }
    // The generic call's result is passed on unchanged, so an unknown id shows here as well.
    int SetSampleGain(const CSample& s, float v) { return SetSampleFloat(s, ESampleFloat::Gain, v); }
    float GetSampleGain(const CSample& s) const { return GetSampleFloat(s, ESampleFloat::Gain); }
    int SetSamplePitch(const CSample& s, float v) { return SetSampleFloat(s, ESampleFloat::Pitch, v); }
    float GetSamplePitch(const CSample& s) const { return GetSampleFloat(s, ESampleFloat::Pitch); }
    int SetSampleMaxDistance(const CSample& s, float v) { return SetSampleFloat(s, ESampleFloat::MaxDistance, v); }
    float GetSampleMaxDistance(const CSample& s) const { return GetSampleFloat(s, ESampleFloat::MaxDistance); }
    int SetSampleReferenceDistance(const CSample& s, float v)
    {
        return SetSampleFloat(s, ESampleFloat::ReferenceDistance, v);
    }
    float GetSampleReferenceDistance(const CSample& s) const
    {
        return GetSampleFloat(s, ESampleFloat::ReferenceDistance);
    }
    int SetSampleRolloffFactor(const CSample& s, float v) { return SetSampleFloat(s, ESampleFloat::RolloffFactor, v); }
    float GetSampleRolloffFactor(const CSample& s) const { return GetSampleFloat(s, ESampleFloat::RolloffFactor); }
    int SetSampleConeInnerAngle(const CSample& s, float v)
    {
        return SetSampleFloat(s, ESampleFloat::ConeInnerAngle, v);
    }
    float GetSampleConeInnerAngle(const CSample& s) const { return GetSampleFloat(s, ESampleFloat::ConeInnerAngle); }
    int SetSampleConeOuterAngle(const CSample& s, float v)
    {
        return SetSampleFloat(s, ESampleFloat::ConeOuterAngle, v);
    }
    float GetSampleConeOuterAngle(const CSample& s) const { return GetSampleFloat(s, ESampleFloat::ConeOuterAngle); }
    // With an inner angle of 60, an outer angle of 120 and a value of 0.2, OpenAL plays at full
    // gain up to 30 degrees off the direction, at 0.2 beyond 60 degrees, and blends in between.
    int SetSampleConeOuterGain(const CSample& s, float v) { return SetSampleFloat(s, ESampleFloat::ConeOuterGain, v); }
    float GetSampleConeOuterGain(const CSample& s) const { return GetSampleFloat(s, ESampleFloat::ConeOuterGain); }
};

} // namespace Audio
