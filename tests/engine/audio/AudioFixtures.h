// Small sound files made by the tests themselves: WAV bytes with chosen
// header fields, Ogg Vorbis tones, and the RMS of a mixed recording.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace AudioTest {

// Chooses OpenAL's null device unless the environment names a driver; call
// before the first device of the process opens.
void UseNullDeviceByDefault();

struct SWaveSpec {
    uint16_t tag = 1;
    int channels = 1;
    int rate = 22050;
    int bits = 16;
    int fmtBytes = 16;          // 16, 18 or 40 (extensible, PCM sub-format)
    uint16_t subFormat = 1;     // of an extensible format
    bool upperCaseIds = false;  // "FMT ", "DATA"
    bool lowerCaseRiff = false; // "riff", "wave"
    bool oddListBeforeData = false;
    int frames = 100;          // of a 440 Hz tone at -6 dBFS
    int extraDataBytes = 0;    // a partial frame after the frames
    int declaredDataExtra = 0; // data size written larger than the data
};

// A RIFF/WAVE file built from its parts: format, channels, bits and data.
std::string MakeWave(const SWaveSpec& spec);

// A sine tone encoded as Ogg Vorbis (quality 0.3), at -6 dBFS or, rising,
// from 0.1 to 0.9 of full scale over its length.
std::string EncodeOgg(int channels, int rate, int frames, float frequency, bool rising = false);

// A recording of the mixer: interleaved 16-bit stereo.
struct SRecording {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
};

// Walks the chunks of a recorder's output (extensible header, 16-bit).
// False when it is no such file.
bool ReadRecording(const std::string& bytes, SRecording& recording);

// RMS of one channel over frames [first, first + count), in full scale.
double ChannelRms(const SRecording& recording, int channel, size_t first, size_t count);

} // namespace AudioTest
