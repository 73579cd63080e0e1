// The game's clock: a second is counted when 1000 ms have passed since the
// last tick was due, however the count wraps in between (as a signed count
// after 24.8 days, as an unsigned one after 49.7) and however late a pass
// comes; a whole second missed counts as one tick and the seconds start
// afresh.
#include "tests/scenario.h"

namespace {

constexpr int32_t MINUTE_MS = 60000;

class ClockWrapTest : public ScenarioTest {};

TEST_F(ClockWrapTest, AMinuteAcrossTheWrapCountsSixtySeconds)
{
    struct Case {
        const char* what;
        uint32_t start;  // the clock's first reading
    };
    const Case cases[] = {
        {"through 2^31, where the signed count turns negative", 0x80000000u - 20000u},
        {"through 2^32, where the count starts again at 0", 0u - 20000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto at = [&](int32_t offset) { return int32_t(c.start + uint32_t(offset)); };
        StartScriptedPlatform(at(0));
        SetScriptedProgramPath(dir + "/glimbo");
        ScriptKey(at(2000), 'S');
        // The pointer moves over the window through the seconds around the
        // wrap, 20 s after the start: every pass of the main loop reads the
        // clock.
        for (int32_t moved = 17000; moved < 23000; moved += 5)
            ScriptMouse(at(moved), WM_MOUSEMOVE, 100 + moved % 200, 100);
        // The scramble has ended by then.
        int32_t seconds_at_start = -1, seconds = -1;
        ScriptAction(at(12000), [&] { seconds_at_start = GameState.elapsed_seconds; });
        ScriptAction(at(12000 + MINUTE_MS), [&] { seconds = GameState.elapsed_seconds - seconds_at_start; });
        ScriptKey(at(13000 + MINUTE_MS), 'Q');
        Run();
        EXPECT_GE(seconds_at_start, 0);
        EXPECT_GE(seconds, 59) << seconds;
        EXPECT_LE(seconds, 60);
    }
}

TEST_F(ClockWrapTest, LateWakeUpsDelayOnlyTheirOwnTick)
{
    struct Case {
        const char* what;
        int32_t late_wake_ms;  // every timed rest ends that much late
        int32_t stopped_ms;    // the process stopped once, 20 s into the minute
        int32_t box_ms;        // the best-times box open once, 30 s into it
        int32_t seconds;       // counted over the minute
    };
    const Case cases[] = {
        {"every wake-up on time", 0, 0, 0, 60},
        {"every wake-up 20 ms late", 20, 0, 0, 60},
        {"every wake-up 400 ms late", 400, 0, 0, 60},
        // The seconds stopped count as one, with no burst after them; the
        // count starts afresh, so the second they broke into is lost too.
        {"the process stopped for 10 s", 0, 10000, 0, 50},
        {"the best-times box open for 5 s", 0, 0, 5000, 55},
        {"a box open for 5 s, wake-ups 20 ms late", 20, 0, 5000, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartScriptedPlatform();
        SetScriptedProgramPath(dir + "/glimbo");
        SetScriptedLateWakeMs(c.late_wake_ms);
        ScriptKey(2000, 'S');
        const int32_t start = 12000;  // the scramble has ended by then
        if (c.stopped_ms > 0)
            ScriptAction(start + 20500, [&] { AdvanceVirtualClock(c.stopped_ms); });
        if (c.box_ms > 0) {
            ScriptKey(start + 30500, 'B');
            ScriptKey(start + 30500 + c.box_ms, VK_RETURN);
        }
        int32_t seconds_at_start = -1, seconds = -1;
        ScriptAction(start, [&] { seconds_at_start = GameState.elapsed_seconds; });
        ScriptAction(start + MINUTE_MS, [&] { seconds = GameState.elapsed_seconds - seconds_at_start; });
        ScriptKey(start + MINUTE_MS + 1000, 'Q');
        Run();
        EXPECT_GE(seconds_at_start, 0);
        EXPECT_EQ(seconds, c.seconds);
    }
}

}  // namespace
