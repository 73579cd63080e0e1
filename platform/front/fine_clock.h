// The clock of the real game in finer steps than its readings, for the waits
// that must end the moment a reading is due (platform/front/clock.cpp).
#pragma once
#include <cstdint>

#include "platform/messages.h"

// Nanoseconds on the system's monotonic clock.
int64_t MonotonicNs();
// The moment (MonotonicNs) from which ReadClock reads `milliseconds` more
// than it reads now.
int64_t ReadingDueNs(int32_t milliseconds);

// The idle wait's timing, for the front's IdleWait: waits until the
// clock reads `milliseconds` more (IDLE_WAIT_FOREVER: until input). A timed
// wait ends the moment the reading is due, not after: the game measures its
// next second from the reading it takes then, so a wait that woke late
// would make every second of the score longer. The backend's wait for input
// counts whole milliseconds from its call, so it is asked for those that end
// before that moment, and the last fraction of a millisecond is spun, which
// costs no extra wake-up. The system may also end a wait late by a share of
// its length (`ends_late_ms`, WaitEndsLateMs in device.h): the wait ends
// that much early and the rest is spun too. `wait_for_input(left)` waits at
// most `left` whole milliseconds (IDLE_WAIT_FOREVER: as long as it takes)
// and returns true when the idle wait is over (input came). It is called
// directly, never through a pointer, so that the page may suspend the game
// inside it (Asyncify leaves calls by pointer alone).
template <typename WaitForInput>
void WaitForReading(int32_t milliseconds, int32_t ends_late_ms, WaitForInput wait_for_input)
{
    constexpr int64_t NS_PER_MS = 1000000;
    const int64_t due = milliseconds >= 0 ? ReadingDueNs(milliseconds) : -1;
    const int64_t spin_from = due >= 0 ? due - int64_t(ends_late_ms) * NS_PER_MS : -1;
    for (;;) {
        int32_t left = IDLE_WAIT_FOREVER;
        if (due >= 0) {
            int64_t left_ns = spin_from - MonotonicNs();
            left = left_ns > 0 ? int32_t(left_ns / NS_PER_MS) : 0;
            if (left == 0) {
                while (MonotonicNs() < due) {}
                return;
            }
        }
        if (wait_for_input(left))
            return;
    }
}
