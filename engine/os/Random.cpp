/*
 * Steps a per-thread 32-bit state that wraps on overflow.
 */
#include "engine/os/Random.h"

#include <cstdint>

namespace Os {
namespace {

thread_local uint32_t state = 1;

} // namespace

int Rand()
{
    state = state * 214013u + 2531011u;
    // From seed 1 the state becomes 2745024, whose bits 16 to 30 give 41.
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

void SRand(unsigned int seed)
{
    state = seed;
}

} // namespace Os
