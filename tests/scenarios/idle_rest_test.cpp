// A game that rests when nothing happens: an idle pass of the main loop, a
// waiting box and the wait for a button's release each give the processor
// away until a message comes, or until the clock's next tick when a game
// runs, and nothing a player does is answered later for it.
#include "tests/scenario.h"

namespace {

// A minute of the virtual clock.
constexpr int32_t MINUTE_MS = 60000;

class IdleRestTest : public ScenarioTest {
protected:
    int32_t waits_at_mark = -1;
    int32_t seconds_at_mark = -1;

    // Notes the idle waits and the score at `at_ms`.
    void MarkAt(int32_t at_ms)
    {
        ScriptAction(at_ms, [this] {
            waits_at_mark = ScriptedIdleWaits();
            seconds_at_mark = GameState.elapsed_seconds;
        });
    }
};

TEST_F(IdleRestTest, IdleWaitsOverAQuietMinute)
{
    struct Case {
        const char* what;
        std::vector<int32_t> keys;  // one a second from 2 s on
        int32_t most_waits;         // over the minute after the keys
        int32_t seconds;            // counted by the clock meanwhile
    };
    const Case cases[] = {
        {"the main screen with no game", {}, 1, 0},
        {"a game in progress: one rest a tick", {'S'}, 62, 60},
        {"the directions box during a game", {'S', 'D'}, 1, 0},
        {"the best-times box", {'B'}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartScriptedPlatform();
        SetScriptedProgramPath(dir + "/glimbo");
        int32_t at = 2000;
        for (int32_t key : c.keys) {
            ScriptKey(at, key);
            at += 1000;
        }
        int32_t start = at + 10000;  // the scramble has ended by then
        MarkAt(start);
        int32_t waits = -1, seconds = -1;
        ScriptAction(start + MINUTE_MS, [&] {
            waits = ScriptedIdleWaits() - waits_at_mark;
            seconds = GameState.elapsed_seconds - seconds_at_mark;
        });
        // Whatever is open closes; then quit.
        ScriptKey(start + MINUTE_MS + 100, VK_RETURN);
        ScriptKey(start + MINUTE_MS + 1000, 'Q');
        Run();
        EXPECT_LE(waits, c.most_waits);
        EXPECT_GE(waits, 0);
        EXPECT_NEAR(seconds, c.seconds, 1);
    }
}

TEST_F(IdleRestTest, RestEndsTheMomentAMessageComes)
{
    // After a long rest, a click on Best is answered at once: the box is on
    // the window in the same millisecond as far as the virtual clock goes.
    int32_t shown_at = -1;
    SetWindowCopyObserver([&](int32_t, int32_t, int32_t width, int32_t) {
        if (shown_at < 0 && CurrentPage == PAGE_OVERLAY && width == PAGE_WIDTH)
            shown_at = VirtualClock();
    });
    const ButtonBox& best = COMMAND_BUTTONS[BEST_BUTTON];
    ScriptClick(50000, best.x1 + 10, best.y1 + 10);
    ScriptKey(51000, VK_RETURN);
    ScriptKey(52000, 'Q');
    Run();
    EXPECT_GE(shown_at, 50020);  // the box opens on the release
    EXPECT_LE(shown_at, 50040);
}

TEST_F(IdleRestTest, HeldButtonAndCloseRequestWaitForTheNextMessage)
{
    // A press on Quit held for a minute; then, with the level box open, a
    // close request that the box ignores for a minute before 3 is pressed.
    const ButtonBox& quit = COMMAND_BUTTONS[QUIT_BUTTON];
    ScriptMouse(2000, WM_MOUSEMOVE, quit.x1 + 10, quit.y1 + 10);
    ScriptMouse(2000, WM_LBUTTONDOWN, quit.x1 + 10, quit.y1 + 10);
    MarkAt(2100);
    int32_t held_waits = -1;
    ScriptAction(2000 + MINUTE_MS, [&] { held_waits = ScriptedIdleWaits() - waits_at_mark; });
    ScriptMouse(2000 + MINUTE_MS + 10, WM_LBUTTONUP, quit.x1 + 10, quit.y1 + 10);
    Run();
    EXPECT_LE(held_waits, 1);

    StartScriptedPlatform();
    SetScriptedProgramPath(dir + "/glimbo");
    ScriptKey(2000, 'L');
    ScriptClose(3000);
    MarkAt(3100);
    int32_t closed_waits = -1;
    ScriptAction(3000 + MINUTE_MS, [&] { closed_waits = ScriptedIdleWaits() - waits_at_mark; });
    ScriptKey(3000 + MINUTE_MS + 10, '3');
    Run();
    EXPECT_LE(closed_waits, 1);
    EXPECT_EQ(GameState.board_size, 6);
    EXPECT_TRUE(GameState.quit_requested);
}

}  // namespace
