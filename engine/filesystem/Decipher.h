// The cipher of the shipped data files: each byte XOR a key stream seeded by
// the file's length. Enciphering and deciphering are the same operation; the
// engine and the encipher tool both use this code.
#pragma once

#include <cstddef>
#include <cstdint>

namespace FileSystem {

// Fills length key bytes: state = seed; per byte state = state * 1664525 +
// 1013904223, and the byte is the state's top 8 bits.
void BuildKeyStream(uint32_t seed, char* out, std::size_t length);

// data[i] ^= key[i % keyLength]. Without a key (null or length 0) the key is
// the key stream seeded by length, which is how data files are enciphered.
void Decipher(char* data, std::size_t length, const char* key = nullptr, std::size_t keyLength = 0);

} // namespace FileSystem
