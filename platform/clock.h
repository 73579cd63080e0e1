// Time sources.
#pragma once
#include <cstdint>

// Milliseconds since the system started, wrapping as a signed 32-bit count.
int32_t ReadClock();

// Timer ticks (18.2 a second) since midnight, local time.
uint32_t TicksSinceMidnight();
