/*
 * Streams decoded audio through two buffers that circulate between the decoder and the source's
 * queue. Restart fills and queues both, then Refill takes back the played ones, fills them through
 * the single staging array and queues them again. m_shouldPlay carries the intent to play across
 * these calls: Play and Resume set it, while Stop, Pause and a fill that gets no data clear it,
 * which turns Refill into a no-op.
 */
#include "engine/audio/openal/CSampleOpenALWithStream.h"

namespace Audio {

int CSampleOpenALWithStream::Init(std::unique_ptr<CAudioStream> stream)
{
    m_stream = std::move(stream);
    m_format = m_stream->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    if (!Source().Create() || !m_buffers[0].Create() || !m_buffers[1].Create()) {
        return ResultOpenALError;
    }
    return ResultOk;
}

int CSampleOpenALWithStream::Play(bool loop)
{
    // Set before the base call, so that a fill during it that gets no data can still clear the
    // flag.
    m_shouldPlay = true;
    return CSampleOpenALBase::Play(loop);
}

int CSampleOpenALWithStream::Stop()
{
    m_shouldPlay = false;
    return CSampleOpenALBase::Stop();
}

int CSampleOpenALWithStream::Pause()
{
    m_shouldPlay = false;
    return CSampleOpenALBase::Pause();
}

int CSampleOpenALWithStream::Resume()
{
    m_shouldPlay = true;
    return CSampleOpenALBase::Resume();
}

// Reads at most 16384 bytes per call: in 16-bit stereo at 44100 Hz that is 4096 frames, about 93
// ms of sound.
int CSampleOpenALWithStream::FillBuffer(ALuint buffer)
{
    const int bytes = m_stream->Read(m_staging.data(), StagingBytes, m_readLoop);
    if (bytes <= 0) {
        m_shouldPlay = false;
        return bytes < 0 ? FillDecodeError : FillEndOfData;
    }
    // OpenAL copies the data, so the one staging array can serve both buffers.
    alBufferData(buffer, m_format, m_staging.data(), bytes, m_stream->Rate());
    return ResultOk;
}

// Needs a stopped source, as only then does every queued buffer count as processed and come off.
void CSampleOpenALWithStream::UnqueueAll()
{
    ALint queued = 0;
    alGetSourcei(SourceName(), AL_BUFFERS_QUEUED, &queued);
    for (ALint i = 0; i < queued; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(SourceName(), 1, &buffer);
    }
}

int CSampleOpenALWithStream::Restart(bool loop)
{
    m_readLoop = loop;
    ALint queued = 0;
    alGetSourcei(SourceName(), AL_BUFFERS_QUEUED, &queued);
    if (queued > 0) {
        alSourceStop(SourceName());
        UnqueueAll();
        m_stream->Rewind();
    }
    for (const CAlBuffer& buffer : m_buffers) {
        const ALuint name = buffer.Get();
        const int result = FillBuffer(name);
        if (result != ResultOk) {
            return result;
        }
        alSourceQueueBuffers(SourceName(), 1, &name);
    }
    return ResultOk;
}

int CSampleOpenALWithStream::RefillPlayed()
{
    ALint processed = 0;
    alGetSourcei(SourceName(), AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(SourceName(), 1, &buffer);
        const int result = FillBuffer(buffer);
        if (result != ResultOk) {
            return result;
        }
        alSourceQueueBuffers(SourceName(), 1, &buffer);
    }
    return ResultOk;
}

int CSampleOpenALWithStream::Refill()
{
    // A stopped or paused stream keeps its queue as it is.
    if (!m_shouldPlay) {
        return ResultOk;
    }
    const int result = RefillPlayed();
    // End of data returns here, before the restart below, so a finished stream is not started
    // again.
    if (result != ResultOk) {
        return result;
    }
    // A source that ran dry stops, and OpenAL then counts every queued buffer
    // as played: refilled above, it must be started again here.
    ALint state = AL_STOPPED;
    alGetSourcei(SourceName(), AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
        alSourcePlay(SourceName());
        SetStateQuietly(ESampleState::Playing);
    }
    return ResultOk;
}

int CSampleOpenALWithStream::Apply()
{
    // A source that ran dry before a pause would replay its old buffers on
    // resuming: they get fresh data first.
    if (HasChanged(FlagPlayState) && GetState() == ESampleState::Resumed) {
        RefillPlayed();
    }
    return CSampleOpenALBase::Apply();
}

int CSampleOpenALWithStream::Release()
{
    m_stream.reset();
    alGetError();
    if (Source()) {
        alSourceStop(SourceName());
        UnqueueAll();
    }
    // The buffers go after the unqueueing, since OpenAL refuses to delete one still attached to a
    // source.
    for (CAlBuffer& buffer : m_buffers) {
        buffer.Reset();
    }
    const bool failed = alGetError() != AL_NO_ERROR;
    Source().Reset();
    return failed ? ResultOpenALError : ResultOk;
}

} // namespace Audio
