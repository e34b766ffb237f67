// A streamed sample: the decoder fills two OpenAL buffers of 16384 bytes in
// turn, refilled by the audio thread as the source plays them.
#pragma once

#include "engine/audio/CAudioStream.h"
#include "engine/audio/openal/CAlName.h"
#include "engine/audio/openal/CSampleOpenALBase.h"

#include <array>
#include <cstddef>
#include <memory>

namespace Audio {

class CSampleOpenALWithStream : public CSampleOpenALBase {
public:
    static constexpr int StagingBytes = 16384;
    // FillBuffer results besides 0.
    static constexpr int FillDecodeError = 4;
    static constexpr int FillEndOfData = 5;

    // Takes the open decoder, makes a source and two buffers; 1 on an OpenAL
    // error.
    int Init(std::unique_ptr<CAudioStream> stream);

    int Play(bool loop) override;
    int Stop() override;
    int Pause() override;
    int Resume() override;
    // Audio thread: refills the buffers the source has played, and starts a
    // source that ran dry while the sample should still play.
    int Refill() override;
    int Apply() override;
    // Closes the decoder, unqueues and deletes the buffers and the source.
    int Release() override;

    ALenum GetFormat() const { return m_format; }
    // For diagnostics and tests: one of the two buffers.
    ALuint GetBufferName(size_t index) const { return m_buffers[index].Get(); }

protected:
    // Queues the first two buffers. A replay rewinds the decoder and drops
    // whatever the earlier play left queued.
    int Restart(bool loop) override;

private:
    int FillBuffer(ALuint buffer);
    // Unqueues, fills and queues again every buffer the source has played.
    int RefillPlayed();
    void UnqueueAll();

    std::unique_ptr<CAudioStream> m_stream;
    std::array<CAlBuffer, 2> m_buffers;
    std::array<char, StagingBytes> m_staging{};
    ALenum m_format = AL_FORMAT_STEREO16;
    bool m_readLoop = false;
    bool m_shouldPlay = false;
};

} // namespace Audio
