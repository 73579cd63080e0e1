// The game's clock across the wrap of the millisecond count: a second is
// counted when 1000 ms have passed since the last tick, however the count
// wraps in between (as a signed count after 24.8 days, as an unsigned one
// after 49.7).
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

}  // namespace
