/*
 * Plays a cached buffer through the sample's own source, so several samples can share one entry,
 * whose reference count Init raises and Release lowers.
 */
#include "engine/audio/openal/CSampleOpenALWithBuffer.h"

namespace Audio {

int CSampleOpenALWithBuffer::Init(SBufferEntry* entry)
{
    m_entry = entry;
    ++m_entry->referenceCount;
    if (!Source().Create()) {
        return ResultOpenALError;
    }
    alSourcei(SourceName(), AL_BUFFER, static_cast<ALint>(m_entry->buffer.Get()));
    return alGetError() == AL_NO_ERROR ? ResultOk : ResultOpenALError;
}

int CSampleOpenALWithBuffer::Release()
{
    // Clearing the pointer keeps a second Release from lowering the count twice.
    if (m_entry != nullptr) {
        --m_entry->referenceCount;
        m_entry = nullptr;
    }
    // Discards an earlier error so that the check below sees only the stop.
    alGetError();
    if (Source()) {
        alSourceStop(SourceName());
    }
    const bool failed = alGetError() != AL_NO_ERROR;
    Source().Reset();
    return failed ? ResultOpenALError : ResultOk;
}

int CSampleOpenALWithBuffer::Restart(bool loop)
{
    alSourcei(SourceName(), AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourceRewind(SourceName());
    return ResultOk;
}

} // namespace Audio
