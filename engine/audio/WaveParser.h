// Reads the layout of a RIFF/WAVE file held in memory: PCM at 8 or 16 bits,
// one or two channels. Everything is bounds-checked; a file that cannot be
// played as it is gives an error naming the offset.
#pragma once

#include <cstddef>
#include <string>

namespace Audio {

struct SWaveData {
    int channels = 0;      // 1 or 2
    int bitsPerSample = 0; // 8 (unsigned) or 16 (signed)
    int sampleRate = 0;
    size_t dataOffset = 0; // of the sample data in the parsed bytes
    size_t dataSize = 0;   // whole frames only
};

struct SWaveResult {
    bool ok = false;
    SWaveData wave;
    std::string error; // why it was refused, when not ok
};

[[nodiscard]] SWaveResult ParseWave(const unsigned char* bytes, size_t size);

} // namespace Audio
