/*
 * Records play requests and property values without calling OpenAL. Each setter stores the value
 * and raises its bit in m_changed, which a derived Apply reads and ClearChangedFlags resets. Only
 * the latest state counts: Pause followed by Resume before one commit leaves just Resumed.
 */
#include "engine/audio/openal/CSampleOpenAL.h"

namespace Audio {

namespace {

// Bit of each property in Apply's order: position, velocity, gain, pitch,
// maximum distance, reference distance, rolloff, direction, cone inner,
// cone outer, cone outer gain.
constexpr uint32_t FloatFlags[SampleFloatCount] = {0x4, 0x8, 0x10, 0x20, 0x40, 0x100, 0x200, 0x400};
// Both tables are indexed by the enum value, so they must follow the enums' order. Direction has
// 0x80, between rolloff at 0x40 and the inner cone angle at 0x100.
constexpr uint32_t VectorFlags[SampleVectorCount] = {0x1, 0x2, 0x80};

} // namespace

// The other floats read 0 until set; no flag is raised, so this gain is not sent either.
CSampleOpenAL::CSampleOpenAL()
{
    m_floats[static_cast<int>(ESampleFloat::Gain)] = 1.0f;
}

uint32_t CSampleOpenAL::FlagOf(ESampleFloat property)
{
    return FloatFlags[static_cast<int>(property)];
}

uint32_t CSampleOpenAL::FlagOf(ESampleVector property)
{
    return VectorFlags[static_cast<int>(property)];
}

int CSampleOpenAL::Play(bool loop)
{
    m_changed |= FlagPlayState;
    m_loop = loop;
    m_state = ESampleState::Playing;
    return ResultOk;
}

// Finished is left only through Play; the call still answers ResultOk.
int CSampleOpenAL::ChangeStateUnlessFinished(ESampleState state)
{
    if (m_state != ESampleState::Finished) {
        m_changed |= FlagPlayState;
        m_state = state;
    }
    return ResultOk;
}

int CSampleOpenAL::Stop()
{
    return ChangeStateUnlessFinished(ESampleState::Stopped);
}

int CSampleOpenAL::Pause()
{
    return ChangeStateUnlessFinished(ESampleState::Paused);
}

int CSampleOpenAL::Resume()
{
    return ChangeStateUnlessFinished(ESampleState::Resumed);
}

bool CSampleOpenAL::IsPaused() const
{
    return m_state == ESampleState::Paused;
}

// Resumed counts as playing, so PauseAll also catches samples that were paused before.
bool CSampleOpenAL::IsPlaying() const
{
    return m_state == ESampleState::Playing || m_state == ESampleState::Resumed;
}

bool CSampleOpenAL::IsLooping() const
{
    return m_loop;
}

bool CSampleOpenAL::IsFinished() const
{
    return m_state == ESampleState::Finished;
}

int CSampleOpenAL::SetFloat(ESampleFloat property, float value)
{
    m_floats[static_cast<int>(property)] = value;
    m_changed |= FlagOf(property);
    return ResultOk;
}

float CSampleOpenAL::GetFloat(ESampleFloat property) const
{
    return m_floats[static_cast<int>(property)];
}

int CSampleOpenAL::SetVector(ESampleVector property, const CVector3& value, bool relative)
{
    m_vectors[static_cast<int>(property)] = value;
    m_changed |= FlagOf(property);
    // Velocity and direction must not disturb the placement mode.
    if (property == ESampleVector::Position) {
        m_relative = relative;
    }
    return ResultOk;
}

CVector3 CSampleOpenAL::GetVector(ESampleVector property) const
{
    return m_vectors[static_cast<int>(property)];
}

} // namespace Audio
