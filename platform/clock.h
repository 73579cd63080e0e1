// Time sources.
#pragma once
#include <cstdint>

// Milliseconds since the game's first reading, wrapping as a signed 32-bit
// count (after 24.8 days of one game).
int32_t ReadClock();

// Timer ticks (18.2 a second) since midnight, local time.
uint32_t TicksSinceMidnight();
