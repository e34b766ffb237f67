// The Ogg Vorbis decoder over a file-system stream. Files with more than two
// channels are refused.
#pragma once

#include "engine/audio/CAudioStream.h"

#include <vorbis/vorbisfile.h>

class CFileWithResolver;

namespace Audio {

class CAudioStreamOggVorbis : public CAudioStream {
public:
    CAudioStreamOggVorbis() = default;
    ~CAudioStreamOggVorbis() override;
    CAudioStreamOggVorbis(const CAudioStreamOggVorbis&) = delete;
    CAudioStreamOggVorbis& operator=(const CAudioStreamOggVorbis&) = delete;

    bool Open(const std::string& path) override;
    bool Close() override;
    int Read(char* buffer, int bytes, bool loop) override;
    bool Rewind() override;
    int Channels() const override { return m_channels; }
    int Rate() const override { return m_rate; }

private:
    // One ov_read; holes (a damaged page) are skipped: 0 only at the end.
    long ReadSome(char* buffer, int bytes);

    CFileWithResolver* m_file = nullptr; // open while decoding; closed by ov_clear
    OggVorbis_File m_decoder{};
    int m_channels = 0;
    int m_rate = 0;
};

} // namespace Audio
