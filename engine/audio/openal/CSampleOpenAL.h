// A sample of the OpenAL back end: the properties and play state recorded
// since the last commit, with one changed flag per property, so that Apply
// sends only what changed. Unset properties are never sent.
#pragma once

#include "engine/audio/SampleProperties.h"
#include "engine/rendering/math/CVector3.h"

#include <cstdint>

namespace Audio {

class CSampleOpenAL {
public:
    // Changed-flag bits, in the order Apply sends the properties.
    static constexpr uint32_t FlagPlayState = 0x800;

    CSampleOpenAL();
    virtual ~CSampleOpenAL() = default;
    CSampleOpenAL(const CSampleOpenAL&) = delete;
    CSampleOpenAL& operator=(const CSampleOpenAL&) = delete;

    // Play from any state (a finished sample starts again); Stop, Pause and
    // Resume change nothing once finished.
    virtual int Play(bool loop);
    virtual int Stop();
    virtual int Pause();
    virtual int Resume();
    virtual bool IsPaused() const;
    virtual bool IsPlaying() const;
    virtual bool IsLooping() const;
    virtual bool IsFinished() const;

    virtual int SetFloat(ESampleFloat property, float value);
    virtual float GetFloat(ESampleFloat property) const;
    // relative only matters for the position: listener-relative when set.
    virtual int SetVector(ESampleVector property, const CVector3& value, bool relative);
    virtual CVector3 GetVector(ESampleVector property) const;

    // Gives the OpenAL objects back; the sample is deleted afterwards.
    virtual int Release() = 0;
    // Streams refill their queue (audio thread).
    virtual int Refill() { return ResultOk; }
    // Sends the recorded changes to OpenAL (at Commit).
    virtual int Apply() { return ResultOk; }
    // The OpenAL source, 0 when there is none.
    virtual unsigned GetSourceName() const { return 0; }

    void ClearChangedFlags() { m_changed = 0; }

protected:
    static uint32_t FlagOf(ESampleFloat property);
    static uint32_t FlagOf(ESampleVector property);
    bool HasChanged(uint32_t flag) const { return (m_changed & flag) != 0; }
    ESampleState GetState() const { return m_state; }
    // Changes the state without marking a change for Apply.
    void SetStateQuietly(ESampleState state) { m_state = state; }
    bool IsRelative() const { return m_relative; }

private:
    int ChangeStateUnlessFinished(ESampleState state);

    uint32_t m_changed = 0;
    float m_floats[SampleFloatCount] = {};
    CVector3 m_vectors[SampleVectorCount] = {};
    ESampleState m_state = ESampleState::Stopped;
    bool m_loop = false;
    bool m_relative = false;
};

} // namespace Audio
