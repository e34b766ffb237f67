/*
 * Makes sound files in memory and measures recordings, so the audio tests need no files on disk.
 * MakeWave joins a format chunk and a data chunk, both built from SWaveSpec, under a RIFF header,
 * and EncodeOgg runs a generated tone through the Vorbis encoder. In the other direction,
 * ReadRecording extracts the 16-bit samples of a WAVE file and ChannelRms gives the loudness of
 * one channel in them. The small Put helpers append little-endian numbers to a string.
 */
#include "AudioFixtures.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace AudioTest {

namespace {

void PutU16(std::string& bytes, uint32_t value)
{
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// The low half goes first, so 22050 (0x5622) becomes the bytes 22 56 00 00.
void PutU32(std::string& bytes, uint32_t value)
{
    PutU16(bytes, value & 0xFFFF);
    PutU16(bytes, value >> 16);
}

// Reads from the highest byte down. The cast to uint8_t keeps bytes above 127 from being
// sign-extended, and the caller must make sure that four bytes exist at offset.
uint32_t U32At(const std::string& bytes, size_t offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<uint8_t>(bytes[offset + static_cast<size_t>(i)]);
    }
    return value;
}

std::string FormatChunk(const SWaveSpec& spec)
{
    // Bytes per frame: 2 for 16-bit mono, which at 22050 Hz gives a byte rate of 44100.
    const int blockAlign = spec.channels * spec.bits / 8;
    std::string body;
    // The extensible form has its own fixed tag, so spec.tag is ignored there and subFormat
    // carries the coding.
    PutU16(body, spec.fmtBytes == 40 ? 0xFFFE : spec.tag);
    PutU16(body, static_cast<uint32_t>(spec.channels));
    PutU32(body, static_cast<uint32_t>(spec.rate));
    PutU32(body, static_cast<uint32_t>(spec.rate * blockAlign));
    PutU16(body, static_cast<uint32_t>(blockAlign));
    PutU16(body, static_cast<uint32_t>(spec.bits));
    if (spec.fmtBytes == 18) {
        PutU16(body, 0);
    } else if (spec.fmtBytes == 40) {
        // The 22 bytes after this size field are bits (2), speaker mask (4) and sub-format GUID
        // (16); with the 16 before and the field itself they make 40.
        PutU16(body, 22);
        PutU16(body, static_cast<uint32_t>(spec.bits));
        PutU32(body, spec.channels == 2 ? 3 : 4);
        static const unsigned char guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        PutU16(body, spec.subFormat);
        body.append(reinterpret_cast<const char*>(guidTail), sizeof(guidTail));
    } else {
        // Does nothing for 16; a longer length is filled with zeros and a shorter one cuts fields
        // off.
        body.resize(static_cast<size_t>(spec.fmtBytes), '\0');
    }
    return body;
}

std::string SampleData(const SWaveSpec& spec)
{
    std::string data;
    for (int frame = 0; frame < spec.frames; ++frame) {
        const double value = 0.5 * std::sin(2.0 * 3.14159265358979 * 440.0 * frame / spec.rate);
        for (int c = 0; c < spec.channels; ++c) {
            if (spec.bits == 8) {
                // 8-bit WAVE samples are unsigned with silence at 128, so the tone swings between
                // 64 and 192.
                data.push_back(static_cast<char>(128 + std::lround(value * 127.0)));
            } else {
                const long pcm = std::lround(value * 32767.0);
                // For 24 bits the shifts are -8, 0 and 8: a zero byte, then the low and high byte
                // of the 16-bit value.
                for (int byte = 0; byte < spec.bits / 8; ++byte) {
                    // The top bytes of a wider sample; the rest padding.
                    const int shift = 8 * (byte - (spec.bits / 8 - 2));
                    data.push_back(static_cast<char>(shift < 0 ? 0 : (pcm >> shift) & 0xFF));
                }
            }
        }
    }
    data.append(static_cast<size_t>(spec.extraDataBytes), '\0');
    return data;
}

// The id must have at least four characters, which is why "fmt " ends in a space. Chunks start at
// even offsets, so an odd body gets a pad byte that its size does not count. With declaredExtra
// the size reaches past the body and no pad is written.
void PutChunk(std::string& file, const char* id, const std::string& body, uint32_t declaredExtra = 0)
{
    file.append(id, 4);
    PutU32(file, static_cast<uint32_t>(body.size()) + declaredExtra);
    file += body;
    if (body.size() % 2 != 0 && declaredExtra == 0) {
        file.push_back('\0');
    }
}

} // namespace

void UseNullDeviceByDefault()
{
    // The last argument 0 keeps a value that is already set.
    setenv("ALSOFT_DRIVERS", "null", 0);
}

std::string MakeWave(const SWaveSpec& spec)
{
    std::string chunks;
    PutChunk(chunks, spec.upperCaseIds ? "FMT " : "fmt ", FormatChunk(spec));
    if (spec.oddListBeforeData) {
        // Seven bytes, so a reader has to skip the pad byte as well to find the data chunk.
        PutChunk(chunks, "LIST", "INFOabc");
    }
    PutChunk(chunks, spec.upperCaseIds ? "DATA" : "data", SampleData(spec),
             static_cast<uint32_t>(spec.declaredDataExtra));
    std::string file(spec.lowerCaseRiff ? "riff" : "RIFF");
    // Counts the four letters of the form type and the real chunk bytes, not the declared extra.
    // The default spec gives 4 + 24 + 208 = 236 in a file of 244 bytes.
    PutU32(file, static_cast<uint32_t>(4 + chunks.size()));
    file += spec.lowerCaseRiff ? "wave" : "WAVE";
    return file + chunks;
}

std::string EncodeOgg(int channels, int rate, int frames, float frequency, bool rising)
{
    vorbis_info info;
    vorbis_info_init(&info);
    std::string out;
    // Settings the encoder refuses give an empty string; at this point info is the one thing to
    // clear.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.3f) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // A page points into memory of the stream that later calls reuse, so it is copied out at once.
    const auto writePage = [&out, &page] {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    };
    // Flushing here ends the header pages, so audio starts on a fresh page as Vorbis in Ogg
    // requires.
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage();
    }
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i) {
        // Halfway through a rising tone this gives 0.1 + 0.8 * 0.5 = 0.5.
        const float amplitude = rising ? 0.1f + 0.8f * static_cast<float>(i) / static_cast<float>(frames) : 0.5f;
        for (int c = 0; c < channels; ++c) {
            // Each channel has its own multiple of the frequency, 440 and 880 Hz for stereo, so
            // channels can be told apart.
            buffer[c][i] = amplitude * std::sin(2.0f * 3.14159265f * frequency * static_cast<float>(c + 1) *
                                                static_cast<float>(i) / static_cast<float>(rate));
        }
    }
    vorbis_analysis_wrote(&dsp, frames);
    // Zero frames mark the end of the stream; without this the encoder would keep waiting for more
    // input and hold back the tail.
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page) != 0) {
                writePage();
            }
        }
    }
    // Writes what is left over in a page that did not fill up.
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage();
    }
    // The block refers to dsp and dsp to info, so they are cleared in that order.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// The format chunk must come before the data, and the samples must be 16-bit stereo. The format
// tag is not checked, so the extensible form passes. On false, recording may already be partly
// filled.
bool ReadRecording(const std::string& bytes, SRecording& recording)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return false;
    }
    bool haveFormat = false;
    for (size_t offset = 12; offset + 8 <= bytes.size();) {
        const uint32_t size = U32At(bytes, offset + 4);
        const size_t body = offset + 8;
        if (bytes.compare(offset, 4, "fmt ") == 0 && size >= 16 && body + 16 <= bytes.size()) {
            recording.channels = static_cast<uint8_t>(bytes[body + 2]);
            recording.rate = static_cast<int>(U32At(bytes, body + 4));
            haveFormat = static_cast<uint8_t>(bytes[body + 14]) == 16;
        } else if (bytes.compare(offset, 4, "data") == 0 && haveFormat) {
            // A declared size beyond the end of the file is cut to the bytes present, and an odd
            // last byte is dropped.
            const size_t available = std::min<size_t>(size, bytes.size() - body) / 2;
            recording.samples.resize(available);
            std::memcpy(recording.samples.data(), bytes.data() + body, available * 2);
            return recording.channels == 2;
        }
        // An odd chunk is followed by a pad byte, so size 7 moves on by 8.
        offset = body + size + (size & 1);
    }
    return false;
}

// The channel is 0 or 1. Frames past the end are left out of the mean instead of counting as
// silence, and a range with no frames gives 0. A steady sine of amplitude 0.5 gives about 0.354.
double ChannelRms(const SRecording& recording, int channel, size_t first, size_t count)
{
    double sum = 0.0;
    size_t used = 0;
    for (size_t frame = first; frame < first + count; ++frame) {
        const size_t index = frame * 2 + static_cast<size_t>(channel);
        if (index >= recording.samples.size()) {
            break;
        }
        const double value = recording.samples[index] / 32768.0;
        sum += value * value;
        ++used;
    }
    return used == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(used));
}

} // namespace AudioTest
