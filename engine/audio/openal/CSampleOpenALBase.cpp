/*
 * Carries the recorded state over to one OpenAL source. Apply first acts on a changed play state,
 * then sends the changed properties, and finally asks the source whether it is still playing.
 * Derived classes supply Restart, which readies the source before it is played from the start.
 */
#include "engine/audio/openal/CSampleOpenALBase.h"

namespace Audio {

namespace {

struct SFloatParameter {
    ESampleFloat property;
    ALenum parameter;
};

// In Apply's order after position and velocity; direction comes between the
// rolloff and the cone angles.
constexpr SFloatParameter FloatsBeforeDirection[] = {
    {ESampleFloat::Gain, AL_GAIN},
    {ESampleFloat::Pitch, AL_PITCH},
    {ESampleFloat::MaxDistance, AL_MAX_DISTANCE},
    {ESampleFloat::ReferenceDistance, AL_REFERENCE_DISTANCE},
    {ESampleFloat::RolloffFactor, AL_ROLLOFF_FACTOR},
};
constexpr SFloatParameter FloatsAfterDirection[] = {
    {ESampleFloat::ConeInnerAngle, AL_CONE_INNER_ANGLE},
    {ESampleFloat::ConeOuterAngle, AL_CONE_OUTER_ANGLE},
    {ESampleFloat::ConeOuterGain, AL_CONE_OUTER_GAIN},
};

} // namespace

// Reset sets the name to 0, so a second Release does nothing.
int CSampleOpenALBase::Release()
{
    m_source.Reset();
    return ResultOk;
}

int CSampleOpenALBase::Apply()
{
    if (HasChanged(FlagPlayState)) {
        ApplyPlayState();
    }
    ApplyProperties();
    const ESampleState state = GetState();
    if (state == ESampleState::Playing || state == ESampleState::Resumed) {
        // Starting from AL_STOPPED means that a failed query counts as finished. The state is set
        // quietly because the source has already ended and needs no further call.
        ALint sourceState = AL_STOPPED;
        alGetSourcei(SourceName(), AL_SOURCE_STATE, &sourceState);
        if (sourceState != AL_PLAYING) {
            SetStateQuietly(ESampleState::Finished);
        }
    }
    return ResultOk;
}

void CSampleOpenALBase::ApplyPlayState()
{
    switch (GetState()) {
    case ESampleState::Stopped: alSourceStop(SourceName()); break;
    case ESampleState::Paused: alSourcePause(SourceName()); break;
    // Play goes through Restart and begins anew, whereas Resumed only calls alSourcePlay, which
    // continues a paused source from where it stood.
    case ESampleState::Playing:
        Restart(IsLooping());
        alSourcePlay(SourceName());
        break;
    case ESampleState::Resumed: alSourcePlay(SourceName()); break;
    case ESampleState::Finished: break;
    }
}

void CSampleOpenALBase::ApplyProperties() const
{
    const ALuint source = SourceName();
    const auto sendVector = [&](ESampleVector property, ALenum parameter) {
        if (HasChanged(FlagOf(property))) {
            const CVector3 v = GetVector(property);
            alSource3f(source, parameter, v.x, v.y, v.z);
        }
    };
    const auto sendFloats = [&](const auto& table) {
        for (const SFloatParameter& entry : table) {
            if (HasChanged(FlagOf(entry.property))) {
                alSourcef(source, entry.parameter, GetFloat(entry.property));
            }
        }
    };
    // SetVector records the relative mode together with the position, so one flag covers both.
    if (HasChanged(FlagOf(ESampleVector::Position))) {
        alSourcei(source, AL_SOURCE_RELATIVE, IsRelative() ? AL_TRUE : AL_FALSE);
    }
    sendVector(ESampleVector::Position, AL_POSITION);
    sendVector(ESampleVector::Velocity, AL_VELOCITY);
    sendFloats(FloatsBeforeDirection);
    sendVector(ESampleVector::Direction, AL_DIRECTION);
    sendFloats(FloatsAfterDirection);
}

} // namespace Audio
