// The game's random numbers: the 48-bit linear congruential generator of
// drand48, seeded once from the time of day.
#pragma once
#include <cstdint>

// Bits 32-47 of X from the low half of `ticks`, bits 16-31 from the high
// half, bits 0-15 zero.
void SeedRandom(uint32_t ticks);
// The next value in [0, 1).
double NextRandom();
// floor(n * u).
int32_t RandomInt(int32_t n);
