// The generator's own noise source: xorshift32, seeded per file, so every
// build writes the same samples whatever the C library does.
#pragma once

#include <cstdint>

class CXorShift32 {
public:
    explicit CXorShift32(uint32_t seed)
        : m_state(seed != 0 ? seed : 0x9E3779B9u)
    {}

    uint32_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }

    // Uniform in [-1, 1].
    float NextSigned() { return static_cast<float>(Next()) / 2147483648.0f - 1.0f; }

private:
    uint32_t m_state;
};
