/*
 * Turns calls on sample handles into recorded state and hands that state to OpenAL in Commit.
 * Creating a sample loads its sound and files it in m_pending under the handle's id; play, stop
 * and property calls look the id up and change the object found. Commit releases the queued ids,
 * moves pending samples to m_active, applies each one and drops unused WAV buffers, while
 * UpdateStreams refills the active ones in between. Listener, distance model, speed of sound and
 * Doppler calls go to OpenAL at once, so they need the context that Init makes current.
 */
#include "engine/audio/openal/CSampleManagerOpenAL.h"

#include "engine/audio/CAudioStreamOggVorbis.h"
#include "engine/audio/WaveParser.h"
#include "engine/audio/openal/CSampleOpenALWithBuffer.h"
#include "engine/audio/openal/CSampleOpenALWithStream.h"
#include "engine/filesystem/CFileSystem.h"
#include "engine/filesystem/CFileWithResolver.h"

#include <AL/al.h>

#include <iostream>
#include <limits>

namespace Audio {

namespace {

// WAVs are read whole inside the audio lock; anything bigger is no sound
// effect of ours.
constexpr std::streamoff MaxWaveBytes = 32 * 1024 * 1024;

// The position in this table is the model number used by SetDistanceModel and GetDistanceModel, so
// reordering it changes the meaning of the callers' numbers.
constexpr ALenum DistanceModels[] = {
    AL_INVERSE_DISTANCE,
    AL_INVERSE_DISTANCE_CLAMPED,
    AL_LINEAR_DISTANCE,
    AL_LINEAR_DISTANCE_CLAMPED,
    AL_EXPONENT_DISTANCE,
    AL_EXPONENT_DISTANCE_CLAMPED,
    AL_NONE,
};
// Must stay the index of AL_NONE and the last one in the table: it is the upper bound in
// SetDistanceModel and the end of the search in GetDistanceModel.
constexpr int DistanceModelNone = 6;

// The order in which a 3D sample takes the defaults after gain, pitch,
// position and velocity.
constexpr ESampleFloat FloatDefaultsAfterVelocity[] = {
    ESampleFloat::MaxDistance,
    ESampleFloat::ReferenceDistance,
    ESampleFloat::RolloffFactor,
};
// Taken after the direction. Together with gain, pitch and the table above, these make up the
// eight float properties of a sample.
constexpr ESampleFloat FloatDefaultsAfterDirection[] = {
    ESampleFloat::ConeInnerAngle,
    ESampleFloat::ConeOuterAngle,
    ESampleFloat::ConeOuterGain,
};

// Reading the error also clears it, so a second call straight after a failure answers true. OpenAL
// keeps the first error until it is read, which is why callers empty it with alGetError before the
// call they want to judge.
bool NoError()
{
    return alGetError() == AL_NO_ERROR;
}

// Relies on ParseWave letting through only one or two channels at 8 or 16 bits; other values would
// fall into the stereo or 16-bit branch. Two channels at 8 bits give AL_FORMAT_STEREO8.
ALenum WaveFormat(const SWaveData& wave)
{
    if (wave.channels == 1) {
        return wave.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    }
    return wave.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

void ReportUnplayable(const std::string& path, const std::string& reason)
{
    std::cerr << "Audio: " << path << ": " << reason << "\n";
}

// The whole file, or nothing (and a note why) when it cannot be read.
std::unique_ptr<char[]> ReadWaveFile(const std::string& path, std::streampos& size)
{
    FileSystem::CFileSystem& files = FileSystem::CFileSystem::GetInstance();
    CFileWithResolver* file = files.OpenFile(path.c_str(), FileSystem::OpenBinaryRead);
    std::unique_ptr<char[]> bytes;
    // A file of exactly 33554432 bytes is still read; one byte more is refused before anything is
    // allocated for it here.
    if (file->fail()) {
        ReportUnplayable(path, "cannot be opened");
    } else if (FileSystem::CFileSystem::GetStreamSize(*file) > MaxWaveBytes) {
        ReportUnplayable(path, "larger than " + std::to_string(MaxWaveBytes) + " bytes");
    } else {
        bytes = FileSystem::ReadWholeStream(*file, size, false);
    }
    // Reached on every branch, so a file that failed to open or was too large is handed back as
    // well.
    files.CloseFile(file);
    return bytes;
}

} // namespace

// The values equal OpenAL's own defaults for a listener and a source. With both cone angles at 360
// degrees a source sounds equally in all directions, so the outer gain of 0 has no effect until
// the angles are narrowed.
CSampleManagerOpenAL::CSampleManagerOpenAL()
    : m_listenerAt{0.0f, 0.0f, -1.0f}
    , m_listenerUp{0.0f, 1.0f, 0.0f}
{
    const auto set = [this](ESampleFloat property, float value) {
        m_defaultFloats[static_cast<int>(property)] = value;
    };
    set(ESampleFloat::Gain, 1.0f);
    set(ESampleFloat::Pitch, 1.0f);
    set(ESampleFloat::MaxDistance, std::numeric_limits<float>::max());
    set(ESampleFloat::ReferenceDistance, 1.0f);
    set(ESampleFloat::RolloffFactor, 1.0f);
    set(ESampleFloat::ConeInnerAngle, 360.0f);
    set(ESampleFloat::ConeOuterAngle, 360.0f);
    set(ESampleFloat::ConeOuterGain, 0.0f);
}

CSampleManagerOpenAL::~CSampleManagerOpenAL()
{
    Shutdown();
}

// A non-null m_device marks the manager as open, so a second call changes nothing. Each failure on
// the way clears the members again, so Init can be tried later.
int CSampleManagerOpenAL::Init()
{
    if (m_device != nullptr) {
        return ResultOk;
    }
    m_device = alcOpenDevice(nullptr);
    if (m_device == nullptr) {
        return -1;
    }
    m_context = alcCreateContext(m_device, nullptr);
    if (m_context == nullptr || alcMakeContextCurrent(m_context) == ALC_FALSE) {
        if (m_context != nullptr) {
            alcDestroyContext(m_context);
            m_context = nullptr;
        }
        alcCloseDevice(m_device);
        m_device = nullptr;
        return -1;
    }
    // Empties the error state so that the single check at the end covers all four listener calls.
    // The listener values are held in members and therefore carry over to a new context after
    // Shutdown; distance model, speed of sound and Doppler factor are not, and start at OpenAL's
    // defaults.
    alGetError();
    const float orientation[6] = {m_listenerAt.x, m_listenerAt.y, m_listenerAt.z,
                                  m_listenerUp.x, m_listenerUp.y, m_listenerUp.z};
    alListener3f(AL_POSITION, m_listenerPosition.x, m_listenerPosition.y, m_listenerPosition.z);
    alListenerf(AL_GAIN, m_listenerGain);
    alListener3f(AL_VELOCITY, m_listenerVelocity.x, m_listenerVelocity.y, m_listenerVelocity.z);
    alListenerfv(AL_ORIENTATION, orientation);
    return NoError() ? ResultOk : ResultOpenALError;
}

// Can be called repeatedly: without a device it only empties the maps and answers ResultOk, which
// is what the destructor meets after an explicit Shutdown.
int CSampleManagerOpenAL::Shutdown()
{
    // Sources and buffers go while the context still exists.
    ReleaseEverything();
    if (m_device == nullptr) {
        return ResultOk;
    }
    alGetError();
    // The order matters: the context is unbound before it is destroyed, and destroyed before its
    // device is closed, because alcCloseDevice fails while the device still has contexts.
    const bool unbound = alcMakeContextCurrent(nullptr) != ALC_FALSE;
    alcDestroyContext(m_context);
    m_context = nullptr;
    const bool closed = alcCloseDevice(m_device) != ALC_FALSE;
    m_device = nullptr;
    return unbound && closed ? ResultOk : ResultOpenALError;
}

// Samples go before buffers, since OpenAL refuses to delete a buffer that is still attached to a
// source. Queued releases are dropped because their samples are already gone.
void CSampleManagerOpenAL::ReleaseEverything()
{
    for (SampleMap* samples : {&m_active, &m_pending}) {
        for (auto& [id, sample] : *samples) {
            sample->Release();
        }
        samples->clear();
    }
    m_releaseQueue.clear();
    m_buffers.clear();
}

int CSampleManagerOpenAL::SetListenerPosition(const CVector3& position)
{
    alGetError();
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    if (!NoError()) {
        return ResultOpenALError;
    }
    // Stored only once OpenAL has accepted it, so the getter keeps answering the last accepted
    // position. Orientation and velocity follow the same rule.
    m_listenerPosition = position;
    return ResultOk;
}

int CSampleManagerOpenAL::SetListenerOrientation(const CVector3& at, const CVector3& up)
{
    alGetError();
    const float orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    if (!NoError()) {
        return ResultOpenALError;
    }
    m_listenerAt = at;
    m_listenerUp = up;
    return ResultOk;
}

int CSampleManagerOpenAL::SetListenerVelocity(const CVector3& velocity)
{
    alGetError();
    alListener3f(AL_VELOCITY, velocity.x, velocity.y, velocity.z);
    if (!NoError()) {
        return ResultOpenALError;
    }
    m_listenerVelocity = velocity;
    return ResultOk;
}

int CSampleManagerOpenAL::SetListenerGain(float gain)
{
    alListenerf(AL_GAIN, gain);
    // Reads the error only to discard it, so that a refused gain is not blamed on a later call.
    alGetError();
    m_listenerGain = gain;
    return ResultOk;
}

// Takes 0 to 6; an index such as 7 is refused without touching OpenAL.
int CSampleManagerOpenAL::SetDistanceModel(int index)
{
    if (index < 0 || index > DistanceModelNone) {
        return ResultOpenALError;
    }
    alGetError();
    alDistanceModel(DistanceModels[index]);
    return NoError() ? ResultOk : ResultOpenALError;
}

int CSampleManagerOpenAL::GetDistanceModel() const
{
    const ALint model = alGetInteger(AL_DISTANCE_MODEL);
    // Searches indices 0 to 5 only. AL_NONE, like any value not in the table, falls through to 6.
    for (int index = 0; index < DistanceModelNone; ++index) {
        if (DistanceModels[index] == model) {
            return index;
        }
    }
    return DistanceModelNone;
}

int CSampleManagerOpenAL::SetSpeedOfSound(float speed)
{
    alGetError();
    alSpeedOfSound(speed);
    return NoError() ? ResultOk : ResultOpenALError;
}

float CSampleManagerOpenAL::GetSpeedOfSound() const
{
    return alGetFloat(AL_SPEED_OF_SOUND);
}

int CSampleManagerOpenAL::SetDopplerFactor(float factor)
{
    alGetError();
    alDopplerFactor(factor);
    return NoError() ? ResultOk : ResultOpenALError;
}

float CSampleManagerOpenAL::GetDopplerFactor() const
{
    return alGetFloat(AL_DOPPLER_FACTOR);
}

// Affects only samples created afterwards, because the defaults are copied into a sample at
// creation. 2D and stream samples take just gain and pitch; 3D samples take them all.
int CSampleManagerOpenAL::SetDefaultFloat(ESampleFloat property, float value)
{
    m_defaultFloats[static_cast<int>(property)] = value;
    return ResultOk;
}

float CSampleManagerOpenAL::GetDefaultFloat(ESampleFloat property) const
{
    return m_defaultFloats[static_cast<int>(property)];
}

int CSampleManagerOpenAL::SetDefaultVector(ESampleVector property, const CVector3& value)
{
    m_defaultVectors[static_cast<int>(property)] = value;
    return ResultOk;
}

CVector3 CSampleManagerOpenAL::GetDefaultVector(ESampleVector property) const
{
    return m_defaultVectors[static_cast<int>(property)];
}

// The key is the path exactly as given, so two spellings of one file are loaded twice. Failures
// are not cached: the next request reads the file again. The returned pointer stays valid while
// other entries come and go, since map nodes do not move, but ends with its own entry.
SBufferEntry* CSampleManagerOpenAL::LoadWaveBuffer(const std::string& path)
{
    alGetError();
    const auto cached = m_buffers.find(path);
    if (cached != m_buffers.end()) {
        return &cached->second;
    }
    std::streampos size = 0;
    const std::unique_ptr<char[]> bytes = ReadWaveFile(path, size);
    if (!bytes) {
        return nullptr;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.get());
    const SWaveResult parsed = ParseWave(data, static_cast<size_t>(size));
    if (!parsed.ok) {
        ReportUnplayable(path, parsed.error);
        return nullptr;
    }
    SBufferEntry entry;
    if (!entry.buffer.Create()) {
        return nullptr;
    }
    const SWaveData& wave = parsed.wave;
    // OpenAL copies the samples, so the file bytes may be freed on return. The cast to ALsizei
    // cannot overflow because the file size is capped at 32 MiB.
    alBufferData(entry.buffer.Get(), WaveFormat(wave), data + wave.dataOffset, static_cast<ALsizei>(wave.dataSize),
                 wave.sampleRate);
    if (!NoError()) {
        ReportUnplayable(path, "refused by OpenAL");
        return nullptr;
    }
    return &m_buffers.emplace(path, std::move(entry)).first->second;
}

CSampleOpenAL* CSampleManagerOpenAL::CreateBufferSample(const CSample& sample, const std::string& path)
{
    SBufferEntry* entry = LoadWaveBuffer(path);
    if (entry == nullptr) {
        return nullptr;
    }
    auto made = std::make_unique<CSampleOpenALWithBuffer>();
    if (made->Init(entry) != ResultOk) {
        // Gives back whatever Init had already acquired. The cached entry stays in m_buffers until
        // a Commit finds it without references.
        made->Release();
        return nullptr;
    }
    // The raw pointer is taken before the move, which leaves made empty; from then on m_pending
    // owns the sample.
    CSampleOpenAL* raw = made.get();
    m_pending[sample.GetId()] = std::move(made);
    raw->SetFloat(ESampleFloat::Gain, GetDefaultGain());
    raw->SetFloat(ESampleFloat::Pitch, GetDefaultPitch());
    // Listener-relative at the listener: it sounds where the player is.
    raw->SetVector(ESampleVector::Position, CVector3{}, true);
    return raw;
}

int CSampleManagerOpenAL::Create2DSample(CSample2D& sample, const std::string& wavePath)
{
    alGetError();
    // The handle is replaced before loading, so the caller's former handle value is lost even when
    // creation fails.
    sample = CSample2D();
    return CreateBufferSample(sample, wavePath) != nullptr ? ResultOk : ResultOpenALError;
}

int CSampleManagerOpenAL::Create3DSample(CSample3D& sample, const std::string& wavePath)
{
    alGetError();
    sample = CSample3D();
    CSampleOpenAL* made = CreateBufferSample(sample, wavePath);
    if (made == nullptr) {
        return ResultOpenALError;
    }
    // Overrides the listener-relative position set by CreateBufferSample: passing false places the
    // sample in world coordinates.
    made->SetVector(ESampleVector::Position, GetDefaultPosition(), false);
    made->SetVector(ESampleVector::Velocity, GetDefaultVelocity(), false);
    for (const ESampleFloat property : FloatDefaultsAfterVelocity) {
        made->SetFloat(property, GetDefaultFloat(property));
    }
    made->SetVector(ESampleVector::Direction, GetDefaultDirection(), false);
    for (const ESampleFloat property : FloatDefaultsAfterDirection) {
        made->SetFloat(property, GetDefaultFloat(property));
    }
    return ResultOk;
}

int CSampleManagerOpenAL::CreateStreamSample(CSampleStream& sample, const std::string& oggPath)
{
    alGetError();
    sample = CSampleStream();
    // Streams bypass the buffer cache: each sample gets a decoder of its own, whose ownership
    // passes to it in Init. A file that cannot be opened is refused before the sample object
    // exists.
    auto stream = std::make_unique<CAudioStreamOggVorbis>();
    if (!stream->Open(oggPath)) {
        ReportUnplayable(oggPath, "no Ogg Vorbis stream of one or two channels");
        return ResultOpenALError;
    }
    auto made = std::make_unique<CSampleOpenALWithStream>();
    if (made->Init(std::move(stream)) != ResultOk) {
        made->Release();
        return ResultOpenALError;
    }
    CSampleOpenAL* raw = made.get();
    m_pending[sample.GetId()] = std::move(made);
    raw->SetFloat(ESampleFloat::Gain, GetDefaultGain());
    raw->SetFloat(ESampleFloat::Pitch, GetDefaultPitch());
    raw->SetVector(ESampleVector::Position, CVector3{}, true);
    return ResultOk;
}

// Only queues the id. The sample can still be found, and goes on sounding, until the next Commit;
// an unknown or repeated id is accepted here and skipped there.
int CSampleManagerOpenAL::ReleaseSample(const CSample& sample)
{
    m_releaseQueue.push_back(sample.GetId());
    return ResultOk;
}

bool CSampleManagerOpenAL::SampleExists(const CSample& sample) const
{
    return FindExisting(sample.GetId()) != nullptr;
}

// Pending samples are searched too, so a sample can be played or changed straight after creation,
// before its first Commit.
CSampleOpenAL* CSampleManagerOpenAL::FindExisting(int id) const
{
    for (const SampleMap* samples : {&m_active, &m_pending}) {
        const auto found = samples->find(id);
        if (found != samples->end()) {
            return found->second.get();
        }
    }
    return nullptr;
}

// Never fails: an unknown id yields m_invalid, so the forwarding methods need no check. PlaySample
// then answers ResultUnknownSample and IsSamplePlaying answers false.
CSampleOpenAL& CSampleManagerOpenAL::Find(const CSample& sample)
{
    CSampleOpenAL* found = FindExisting(sample.GetId());
    return found != nullptr ? *found : m_invalid;
}

const CSampleOpenAL& CSampleManagerOpenAL::Find(const CSample& sample) const
{
    const CSampleOpenAL* found = FindExisting(sample.GetId());
    return found != nullptr ? *found : m_invalid;
}

int CSampleManagerOpenAL::PlaySample(const CSample& sample, bool loop)
{
    return Find(sample).Play(loop);
}

int CSampleManagerOpenAL::StopSample(const CSample& sample)
{
    return Find(sample).Stop();
}

int CSampleManagerOpenAL::PauseSample(const CSample& sample)
{
    return Find(sample).Pause();
}

int CSampleManagerOpenAL::ResumeSample(const CSample& sample)
{
    return Find(sample).Resume();
}

// Stopped and finished samples are left alone, so ResumeAll will not start them. The pause reaches
// OpenAL at the next Commit.
void CSampleManagerOpenAL::PauseAll()
{
    for (SampleMap* samples : {&m_active, &m_pending}) {
        for (auto& [id, sample] : *samples) {
            if (sample->IsPlaying()) {
                sample->Pause();
            }
        }
    }
}

// Resumes every paused sample, including those paused singly through PauseSample, because the
// state does not record who paused it.
void CSampleManagerOpenAL::ResumeAll()
{
    for (SampleMap* samples : {&m_active, &m_pending}) {
        for (auto& [id, sample] : *samples) {
            if (sample->IsPaused()) {
                sample->Resume();
            }
        }
    }
}

bool CSampleManagerOpenAL::IsSamplePlaying(const CSample& sample) const
{
    return Find(sample).IsPlaying();
}

bool CSampleManagerOpenAL::IsSamplePaused(const CSample& sample) const
{
    return Find(sample).IsPaused();
}

bool CSampleManagerOpenAL::IsSampleLooping(const CSample& sample) const
{
    return Find(sample).IsLooping();
}

bool CSampleManagerOpenAL::IsSampleFinished(const CSample& sample) const
{
    return Find(sample).IsFinished();
}

int CSampleManagerOpenAL::SetSampleFloat(const CSample& sample, ESampleFloat property, float value)
{
    return Find(sample).SetFloat(property, value);
}

float CSampleManagerOpenAL::GetSampleFloat(const CSample& sample, ESampleFloat property) const
{
    return Find(sample).GetFloat(property);
}

// Passing false means that setting the position of a 2D or stream sample ends its
// listener-relative placement; velocity and direction leave that mode as it is.
int CSampleManagerOpenAL::SetSampleVector(const CSample& sample, ESampleVector property, const CVector3& value)
{
    return Find(sample).SetVector(property, value, false);
}

CVector3 CSampleManagerOpenAL::GetSampleVector(const CSample& sample, ESampleVector property) const
{
    return Find(sample).GetVector(property);
}

void CSampleManagerOpenAL::UpdateStreams()
{
    // Pending samples are skipped, as nothing has been applied to them yet. For samples that do
    // not override Refill this does nothing.
    for (auto& [id, sample] : m_active) {
        sample->Refill();
    }
}

// Releases come first so that a sample created, played and released between two commits is removed
// from m_pending without ever sounding.
void CSampleManagerOpenAL::Commit()
{
    for (const int id : m_releaseQueue) {
        for (SampleMap* samples : {&m_active, &m_pending}) {
            const auto found = samples->find(id);
            if (found != samples->end()) {
                found->second->Release();
                samples->erase(found);
                break;
            }
        }
    }
    m_releaseQueue.clear();
    // Moves the map nodes without copying, so the sample objects keep their addresses.
    m_active.merge(m_pending);
    m_pending.clear();
    for (auto& [id, sample] : m_active) {
        // Runs even for samples without changes, since Apply is also where a source that has run
        // out is noticed. Clearing the flags afterwards keeps the next Commit from sending the
        // same values again.
        sample->Apply();
        sample->ClearChangedFlags();
    }
    DeleteUnusedBuffers();
}

// Has to follow the releases in Commit, so that a WAV whose last sample has just gone is dropped
// in the same pass.
void CSampleManagerOpenAL::DeleteUnusedBuffers()
{
    std::erase_if(m_buffers, [](const auto& entry) { return entry.second.referenceCount == 0; });
}

unsigned CSampleManagerOpenAL::GetSourceName(const CSample& sample) const
{
    return Find(sample).GetSourceName();
}

// The pointer is only good until a Commit or Shutdown removes the entry.
const SBufferEntry* CSampleManagerOpenAL::FindBufferEntry(const std::string& wavePath) const
{
    const auto found = m_buffers.find(wavePath);
    return found != m_buffers.end() ? &found->second : nullptr;
}

} // namespace Audio
