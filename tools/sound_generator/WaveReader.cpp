/*
 * Loads the whole file into memory, checks the RIFF header, then walks the chunks until it has
 * seen a format and, after it, the data. Multi-byte fields are put together from single bytes, so
 * the result does not depend on the machine's byte order. The helpers do no bounds checks; the
 * caller makes sure the bytes exist before using them.
 */
#include "WaveReader.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Voices are short; anything larger is no file of ours.
constexpr size_t MaxFileBytes = 64u * 1024u * 1024u;

uint32_t U16At(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8;
}

uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at)
{
    return U16At(bytes, at) | U16At(bytes, at + 2) << 16;
}

bool TagAt(const std::vector<uint8_t>& bytes, size_t at, const char* tag)
{
    return std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

} // namespace

bool ReadWave(const std::string& path, SAudio& audio, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // A failed open leaves the stream failed without end of file, and the iterators then deliver
    // nothing.
    if (!file.eof() && !file) {
        error = path + ": cannot read the file";
        return false;
    }
    // The length test stands first because the tag at 8 reads up to byte 11.
    if (bytes.size() < 12 || bytes.size() > MaxFileBytes || !TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) {
        error = path + ": not a WAV file";
        return false;
    }
    bool formatFound = false;
    // Chunks follow each other, each padded to an even size; espeak-ng
    // leaves the data size open when it streams, so data runs to the end.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = U32At(bytes, at + 4);
        const size_t body = at + 8;
        if (TagAt(bytes, at, "fmt ")) {
            if (size < 16 || body + 16 > bytes.size() || U16At(bytes, body) != 1 || U16At(bytes, body + 14) != 16) {
                error = path + ": not 16-bit PCM";
                return false;
            }
            audio.channels = static_cast<int>(U16At(bytes, body + 2));
            audio.rate = static_cast<int>(U32At(bytes, body + 4));
            formatFound = audio.channels >= 1 && audio.rate > 0;
        } else if (TagAt(bytes, at, "data") && formatFound) {
            // Clamps an open or overlong size to the file: with body 44 in a file of 1044 bytes,
            // 0xFFFFFFFF gives end 1044.
            const size_t end = size > bytes.size() - body ? bytes.size() : body + size;
            audio.samples.clear();
            // An odd last byte is dropped, as half a sample has no value.
            for (size_t sample = body; sample + 1 < end; sample += 2) {
                // The int16_t cast restores the sign: 0x8000 becomes -32768 and thus -1.0.
                audio.samples.push_back(static_cast<float>(static_cast<int16_t>(U16At(bytes, sample))) / 32768.0f);
            }
            return true;
        }
        if (size > bytes.size() - body) {
            break;
        }
        // An odd size skips one more byte: size 5 moves on by 6.
        at = body + size + (size & 1u);
    }
    error = path + ": no format and data chunks";
    return false;
}
