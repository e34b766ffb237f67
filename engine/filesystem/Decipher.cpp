/*
 * XORs a buffer in place with a repeating key, or with a key stream derived from its length when
 * no key is given.
 */
#include "engine/filesystem/Decipher.h"

#include <vector>

namespace FileSystem {

void BuildKeyStream(uint32_t seed, char* out, std::size_t length)
{
    uint32_t state = seed;
    for (std::size_t i = 0; i < length; ++i) {
        state = state * 1664525u + 1013904223u;
        // With seed 3 the first state is 1018897798, whose top byte is 60.
        out[i] = static_cast<char>(state >> 24);
    }
}

void Decipher(char* data, std::size_t length, const char* key, std::size_t keyLength)
{
    std::vector<char> keyStream;
    if (!key || keyLength == 0) {
        // As long as the data, so the generated key never repeats.
        keyStream.resize(length);
        BuildKeyStream(static_cast<uint32_t>(length), keyStream.data(), length);
        key = keyStream.data();
        keyLength = length;
    }
    for (std::size_t i = 0; i < length; ++i) {
        data[i] = static_cast<char>(data[i] ^ key[i % keyLength]);
    }
}

} // namespace FileSystem
