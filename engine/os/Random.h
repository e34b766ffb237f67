// The game's random numbers: the classic linear congruential sequence with
// one state per thread, so that a seeded game replays exactly.
#pragma once

namespace Os {

inline constexpr int RandMax = 32767;

// The next number of the calling thread's sequence, 0 to RandMax.
// Every thread starts with seed 1.
int Rand();

// Seeds the calling thread's sequence only.
void SRand(unsigned int seed);

} // namespace Os
