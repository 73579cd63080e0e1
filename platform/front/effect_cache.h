// What the sound tests read of the front's effect cache (sound.cpp); the
// game itself never calls it.
#pragma once
#include <cstdint>

// How often since the start an effect file was read to be decoded: a file
// is read again only once it has changed.
int32_t SoundDecodeAttempts();
