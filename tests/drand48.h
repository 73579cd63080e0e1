// seed48 and drand48, which the tests take as the reference for the game's
// generator. The C library of Windows has none; there they are written out
// as the POSIX standard gives them: X' = (0x5DEECE66D X + 0xB) mod 2^48, and
// the result X' / 2^48.
#pragma once
#include <cstdlib>

#ifdef _WIN32
#include <cstdint>

namespace {

uint64_t drand48_state = 0;

unsigned short* seed48(unsigned short x[3])
{
    drand48_state = uint64_t(x[0]) | uint64_t(x[1]) << 16 | uint64_t(x[2]) << 32;
    return x;
}

double drand48()
{
    drand48_state = (0x5DEECE66Dull * drand48_state + 0xB) & 0xFFFFFFFFFFFFull;
    return double(drand48_state) / double(1ull << 48);
}

}  // namespace
#endif
