/*
 * Checks a WAVE image in memory and locates its PCM bytes without copying them. ParseWave walks
 * the chunks once: ReadFormat fills an SFormat, while a data chunk leaves only its offset and
 * size. Bits, channels and rate are judged after the walk, so the two chunks may come in either
 * order. Errors travel as strings, empty for success, until Fail wraps them in a result.
 */
#include "engine/audio/WaveParser.h"

#include <cctype>
#include <cstdint>
#include <cstring>

namespace Audio {

namespace {

constexpr uint16_t TagPcm = 1;
constexpr uint16_t TagExtensible = 0xFFFE;
constexpr size_t MinFormatBytes = 16;
constexpr size_t MaxFormatBytes = 40; // WAVE_FORMAT_EXTENSIBLE
// Equal to the maximum, so an extensible chunk passes only at exactly 40 bytes.
constexpr size_t ExtensibleFormatBytes = 40;
// The PCM sub-format GUID after its first two bytes (which hold the tag 1).
constexpr unsigned char PcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                           0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Little-endian whatever the host's order or the pointer's alignment: bytes 0x44 0xAC give 0xAC44,
// which is 44100.
uint16_t U16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t U32(const unsigned char* p)
{
    return static_cast<uint32_t>(U16(p)) | (static_cast<uint32_t>(U16(p + 2)) << 16);
}

// Chunk identifiers are compared without regard to case.
bool IsTag(const unsigned char* p, const char* tag)
{
    for (int i = 0; i < 4; ++i) {
        if (std::tolower(p[i]) != std::tolower(static_cast<unsigned char>(tag[i]))) {
            return false;
        }
    }
    return true;
}

std::string At(size_t offset)
{
    return " at offset " + std::to_string(offset);
}

struct SFormat {
    uint16_t tag = 0;
    int channels = 0;
    int bits = 0;
    int rate = 0;
    // Tells a missing chunk from one whose fields are all zero.
    bool found = false;
};

// Empty when the chunk is usable.
std::string ReadFormat(const unsigned char* body, size_t size, size_t offset, SFormat& format)
{
    if (size < MinFormatBytes || size > MaxFormatBytes) {
        return "format chunk of " + std::to_string(size) + " bytes" + At(offset);
    }
    format.tag = U16(body);
    format.channels = U16(body + 2);
    // Clearing the top bit keeps the int from going negative; 0x80000000 becomes 0, which
    // CheckFormat refuses.
    format.rate = static_cast<int>(U32(body + 4) & 0x7FFFFFFF);
    format.bits = U16(body + 14);
    format.found = true;
    if (format.tag == TagExtensible) {
        // The size test comes first because the GUID occupies bytes 24 to 39 of the chunk.
        const bool pcm = size >= ExtensibleFormatBytes && U16(body + 24) == TagPcm &&
                         std::memcmp(body + 26, PcmGuidTail, sizeof(PcmGuidTail)) == 0;
        if (!pcm) {
            return "extensible format without the PCM sub-format" + At(offset);
        }
        // Stored as plain PCM, so CheckFormat has a single tag to accept.
        format.tag = TagPcm;
    }
    return {};
}

std::string CheckFormat(const SFormat& format)
{
    if (!format.found) {
        return "no format chunk";
    }
    if (format.tag != TagPcm) {
        return "format tag " + std::to_string(format.tag) + " is not PCM";
    }
    if (format.bits != 8 && format.bits != 16) {
        return std::to_string(format.bits) + " bits per sample (8 or 16 only)";
    }
    if (format.channels < 1 || format.channels > 2) {
        return std::to_string(format.channels) + " channels (1 or 2 only)";
    }
    if (format.rate <= 0) {
        return "sample rate 0";
    }
    return {};
}

SWaveResult Fail(std::string error)
{
    SWaveResult result;
    result.error = std::move(error);
    return result;
}

} // namespace

SWaveResult ParseWave(const unsigned char* bytes, size_t size)
{
    if (size < 12 || !IsTag(bytes, "RIFF") || !IsTag(bytes + 8, "WAVE")) {
        return Fail("not a RIFF/WAVE file");
    }
    SFormat format;
    bool haveData = false;
    SWaveData wave;
    size_t offset = 12;
    // Offset never exceeds size, so the unsigned subtraction cannot wrap. Fewer than 8 bytes left
    // cannot hold a header and are ignored.
    while (size - offset >= 8) {
        const unsigned char* header = bytes + offset;
        const size_t chunkSize = U32(header + 4);
        const size_t body = offset + 8;
        // Compared with the bytes left, since body + chunkSize could overflow a 32-bit size_t.
        if (chunkSize > size - body) {
            return Fail("chunk of " + std::to_string(chunkSize) + " bytes runs past the end" + At(offset));
        }
        if (IsTag(header, "fmt ")) {
            std::string error = ReadFormat(bytes + body, chunkSize, offset, format);
            if (!error.empty()) {
                return Fail(std::move(error));
            }
        } else if (IsTag(header, "data")) {
            // A later data chunk replaces an earlier one.
            wave.dataOffset = body;
            wave.dataSize = chunkSize;
            haveData = true;
        }
        // Chunks of odd size are followed by a pad byte (which a last chunk may lack).
        const size_t next = body + chunkSize + (chunkSize & 1);
        // A last chunk of 5 bytes at body 20 gives next 26; in a 25-byte file the walk must end
        // here, or size - offset would wrap.
        if (next > size) {
            break;
        }
        offset = next;
    }
    std::string error = CheckFormat(format);
    if (!error.empty()) {
        return Fail(std::move(error));
    }
    if (!haveData) {
        return Fail("no data chunk");
    }
    wave.channels = format.channels;
    wave.bitsPerSample = format.bits;
    wave.sampleRate = format.rate;
    // A trailing partial frame cannot be uploaded.
    const size_t frameBytes = static_cast<size_t>(format.channels * format.bits / 8);
    // CheckFormat has ensured a frame of at least 1 byte, so the modulo is defined. For 16-bit
    // stereo a frame is 4 bytes, and 4103 bytes are cut to 4100.
    wave.dataSize -= wave.dataSize % frameBytes;
    SWaveResult result;
    result.ok = true;
    result.wave = wave;
    return result;
}

} // namespace Audio
