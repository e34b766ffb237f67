/*
 * Builds the complete file in memory, header first and samples after, then writes it in one go.
 * The sizes in the header come from the sample count, so they are known before the first byte is
 * stored.
 */
#include "WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {

// Every field is little-endian whatever the machine.
void PutU16(std::vector<uint8_t>& bytes, uint32_t value)
{
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void PutU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    PutU16(bytes, value & 0xFFFF);
    PutU16(bytes, value >> 16);
}

void PutTag(std::vector<uint8_t>& bytes, const char* tag)
{
    bytes.insert(bytes.end(), tag, tag + 4);
}

int16_t ToPcm16(float sample)
{
    // Without the clamp a sample of 1.5 would scale to about 49151, which does not fit into 16
    // bits. Both ends scale by 32767, so -1.0 gives -32767 and silence stays exactly 0.
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

} // namespace

bool WriteWave(const std::string& path, const SAudio& audio)
{
    const uint32_t channels = static_cast<uint32_t>(audio.channels);
    const uint32_t rate = static_cast<uint32_t>(audio.rate);
    const uint32_t blockAlign = channels * 2;
    const uint32_t dataBytes = static_cast<uint32_t>(audio.samples.size()) * 2;

    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the data.
    PutU32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);
    PutU16(bytes, 1); // PCM
    PutU16(bytes, channels);
    PutU32(bytes, rate);
    // Bytes per second: 44100 Hz stereo has blocks of 4 bytes, which makes 176400.
    PutU32(bytes, rate * blockAlign);
    PutU16(bytes, blockAlign);
    PutU16(bytes, 16);
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (const float sample : audio.samples) {
        PutU16(bytes, static_cast<uint16_t>(ToPcm16(sample)));
    }

    // Replaces an existing file. If the open fails, the write does nothing and the stream's state
    // gives false.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
