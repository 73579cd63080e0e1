// The clock of the real game in finer steps than its readings, for the waits
// that must end the moment a reading is due (platform/real/clock.cpp).
#pragma once
#include <cstdint>

// Nanoseconds on the system's monotonic clock.
int64_t MonotonicNs();
// The moment (MonotonicNs) from which ReadClock reads `milliseconds` more
// than it reads now.
int64_t ReadingDueNs(int32_t milliseconds);
