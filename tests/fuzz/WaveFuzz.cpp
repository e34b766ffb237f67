// Feeds arbitrary bytes to the WAV reader: it must refuse them with a
// reason, or describe sample data that lies wholly inside them.
#include "engine/audio/WaveParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Audio::SWaveResult result = Audio::ParseWave(data, size);
    if (result.ok) {
        const Audio::SWaveData& wave = result.wave;
        const size_t frame = static_cast<size_t>(wave.channels) * static_cast<size_t>(wave.bitsPerSample / 8);
        if (wave.dataOffset > size || wave.dataSize > size - wave.dataOffset || frame == 0 ||
            wave.dataSize % frame != 0) {
            __builtin_trap();
        }
    } else if (result.error.empty()) {
        __builtin_trap();
    }
    return 0;
}
