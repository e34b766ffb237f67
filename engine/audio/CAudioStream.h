// A decoder of 16-bit signed little-endian PCM, read in pieces while a
// stream sample plays.
#pragma once

#include <string>

namespace Audio {

class CAudioStream {
public:
    virtual ~CAudioStream() = default;

    // Opens the file through the file system; false when it cannot be decoded.
    virtual bool Open(const std::string& path) = 0;
    virtual bool Close() = 0;
    // Fills up to bytes (whole frames); with loop, wraps from the end to the
    // start without a gap. The byte count read (0 at the end of a stream that
    // does not loop), or -1 on a decoding error.
    virtual int Read(char* buffer, int bytes, bool loop) = 0;
    // Back to the first sample; false when the stream cannot seek.
    virtual bool Rewind() = 0;
    virtual int Channels() const = 0;
    virtual int Rate() const = 0;
};

} // namespace Audio
