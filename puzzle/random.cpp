/*
 * Steps one shared 48-bit state and scales it to a fraction or a whole number; equal seeds give
 * equal sequences.
 */
#include "puzzle/random.h"

#include <cmath>

namespace {
uint64_t random_state = 0;  // X, 48 bits
constexpr uint64_t MULTIPLIER = 0x5DEECE66DULL;
constexpr uint64_t INCREMENT = 11;
constexpr uint64_t MASK_48 = (1ULL << 48) - 1;
}  // namespace

void SeedRandom(uint32_t ticks)
{
    random_state = (uint64_t(ticks & 0xFFFF) << 32) | (uint64_t(ticks >> 16) << 16);
}

double NextRandom()
{
    // Overflow past 64 bits is harmless, since only the low 48 are kept.
    random_state = (MULTIPLIER * random_state + INCREMENT) & MASK_48;
    return std::ldexp(double(random_state), -48);
}

int32_t RandomInt(int32_t n)
{
    return int32_t(std::floor(double(n) * NextRandom()));
}
