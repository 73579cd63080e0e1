// The event pump over scripted messages: the mouse and key state it keeps,
// close requests, repaints, the re-centring gesture, how many messages one
// call takes, and the about box on F1.
#include <vector>

#include "shell/event_pump.h"
#include "tests/box_capture.h"
#include "tests/page_drawing.h"

namespace {

// Feeds PumpEvents with messages from the scripted platform and checks what it leaves in
// InputState, GameState, the window and the script's queue. Messages are stamped with the virtual
// clock, and PumpEvents(1) takes one due message at most, so tests queue, pump and look, one step
// at a time. Mouse buttons, the quit flag and lock keys carry over from call to call; table rows
// therefore either build on the rows before them or reset that state first. Each test gets a
// display of its own, closed before the base fixture is torn down.
class EventPumpTest : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        StartDisplayOnly();
    }

    void TearDown() override
    {
        // Runs after every test, including those that never caught a box and the F1 test, which
        // has already stopped catching by then.
        StopCatchingBox();
        CloseDisplay();
        ScenarioTest::TearDown();
    }

    // A fresh display on a screen of the given size.
    void RestartOnScreen(int32_t width, int32_t height)
    {
        CloseDisplay();
        // The screen size goes in between the platform's start and the display's, so the window is
        // placed for this screen from the beginning.
        StartScriptedPlatform();
        SetScriptedScreenSize(width, height);
        StartDisplayOnly();
    }
};

// A message due now; key messages carry their scan code as the platform's do.
void QueueNow(int32_t kind, int32_t wparam, int32_t x = 0, int32_t y = 0)
{
    // The scan code sits from bit 16 of the key's second parameter: 'B' has 0x30, giving 0x300000.
    // MSG_NONE queues nothing, so the next pump meets an empty queue. Kinds that are not keys lose
    // their wparam here; tests that need one call ScriptMessage themselves.
    bool key = kind == WM_KEYDOWN || kind == WM_KEYUP || kind == WM_SYSKEYDOWN;
    if (key)
        ScriptMessage(VirtualClock(), kind, wparam, MapVirtualKey(wparam, 0) << 16);
    else if (kind != MSG_NONE)
        ScriptMouse(VirtualClock(), kind, x, y);
}

TEST_F(EventPumpTest, MouseStateFollowsButtonAndMoveMessages)
{
    // A message, then the state expected after it. In mouse_buttons the left button is 1 and the
    // right 2. Rows depend on their order: with left held (1), a right double click gives 3, and
    // the left release then leaves 2.
    struct Step {
        int32_t kind, x, y;
        int32_t mouse_x, mouse_y, mouse_buttons;
    };
    // clang-format off
    const Step steps[] = {
        {WM_MOUSEMOVE, -10, 16, -10, 16, 0},   // the position words are signed
        {WM_MOUSEMOVE, 25, -2, 25, -2, 0},
        {WM_LBUTTONDOWN, 20, 30, 20, 30, 1},
        {WM_MOUSEMOVE, 26, 31, 26, 31, 1},
        {WM_RBUTTONDBLCLK, 40, 50, 40, 50, 3},
        {WM_LBUTTONUP, 400, 400, 40, 50, 2},   // a release leaves the position
        {WM_LBUTTONDBLCLK, 41, 51, 41, 51, 3},
        {WM_RBUTTONUP, 1, 1, 41, 51, 1},
        {WM_RBUTTONDOWN, 2, 3, 2, 3, 3},
        {WM_LBUTTONUP, 5, 5, 2, 3, 2},
        {WM_MOUSEMOVE, 7, 8, 7, 8, 2},
        {WM_RBUTTONUP, 9, 9, 7, 8, 0},
    };
    // clang-format on
    for (const Step& step : steps) {
        QueueNow(step.kind, 0, step.x, step.y);
        PumpEvents(1);
        EXPECT_EQ(InputState.mouse_x, step.mouse_x) << "message " << step.kind << " at " << step.x;
        EXPECT_EQ(InputState.mouse_y, step.mouse_y) << "message " << step.kind << " at " << step.x;
        EXPECT_EQ(InputState.mouse_buttons, step.mouse_buttons) << "message " << step.kind << " at " << step.x;
    }
}

TEST_F(EventPumpTest, KeysLastForOneCallAndModifiersAloneGiveNothing)
{
    // A message, then the key expected from that call alone. Shift and Caps Lock show only in
    // later rows: 'B' gives 98 plain, 66 with Shift down, and 66 again after Caps Lock is pressed
    // and released. A key without a character, such as the left arrow, still reports its scan
    // code.
    struct Step {
        int32_t kind, virtual_key;
        int32_t key_char, key_scan;
    };
    // clang-format off
    const Step steps[] = {
        {WM_KEYDOWN, 'B', 98, 0x30},
        {MSG_NONE, 0, 0, 0},   // cleared even when nothing comes
        {WM_KEYDOWN, VK_SHIFT, 0, 0},
        {WM_KEYDOWN, 'B', 66, 0x30},
        {WM_MOUSEMOVE, 0, 0, 0},
        {WM_KEYUP, VK_SHIFT, 0, 0},
        {WM_KEYDOWN, VK_CONTROL, 0, 0},
        {WM_KEYUP, VK_CONTROL, 0, 0},
        {WM_KEYDOWN, VK_CAPITAL, 0, 0},
        {WM_KEYUP, VK_CAPITAL, 0, 0},
        {WM_KEYDOWN, 'B', 66, 0x30},
        {WM_KEYDOWN, VK_SCROLL, 0, 0},
        {WM_SYSKEYDOWN, 'B', 0, 0},   // a key with Alt held
        {WM_KEYDOWN, VK_ESCAPE, 27, 0x01},
        {WM_KEYDOWN, VK_LEFT, 0, 0x4B},
    };
    // clang-format on
    for (const Step& step : steps) {
        QueueNow(step.kind, step.virtual_key);
        PumpEvents(1);
        EXPECT_EQ(InputState.key_char, step.key_char) << "message " << step.kind << " key " << step.virtual_key;
        EXPECT_EQ(InputState.key_scan, step.key_scan) << "message " << step.kind << " key " << step.virtual_key;
    }
}

TEST_F(EventPumpTest, CloseRequestsSetQuitRequested)
{
    // The parameter must match exactly: SC_CLOSE | 3 is 0xF063 and does not quit, although it
    // differs from SC_CLOSE in the low bits only.
    struct Case {
        int32_t kind, wparam;
        bool quits;
    };
    // clang-format off
    const Case cases[] = {
        {WM_CLOSE, 0, true},
        {WM_SYSCOMMAND, SC_CLOSE, true},
        {WM_SYSCOMMAND, 0xF020, false},   // minimise
        {WM_SYSCOMMAND, 0xF120, false},   // restore
        {WM_SYSCOMMAND, SC_CLOSE | 3, false},
        {WM_NCLBUTTONDOWN, HTCLOSE, true},
        {WM_NCLBUTTONDOWN, 2, false},   // the caption bar
        {WM_NCLBUTTONDOWN, 8, false},   // the minimise box
    };
    // clang-format on
    for (const Case& c : cases) {
        // The pump never takes the flag back, so without this a row that quits would decide the
        // rows after it.
        GameState.quit_requested = 0;
        ScriptMessage(VirtualClock(), c.kind, c.wparam, 0);
        PumpEvents(1);
        EXPECT_EQ(GameState.quit_requested, c.quits ? TRUE_VALUE : 0) << "message " << c.kind << ", " << c.wparam;
    }
    // Once asked for, the quit stays.
    QueueNow(WM_CLOSE, 0);
    QueueNow(WM_MOUSEMOVE, 0, 5, 5);
    PumpEvents(1);
    PumpEvents(1);
    EXPECT_EQ(GameState.quit_requested, TRUE_VALUE);
}

TEST_F(EventPumpTest, PaintShowsTheCurrentPage)
{
    SelectPage(2);
    ClearPage();
    DrawBevelBox(200, 150, 440, 330, "Page 2", 0, 0, 0);
    // Drawing on page 2 must not have reached the window yet, or the paint below would prove
    // nothing.
    ASSERT_FALSE(ScenarioTest::WindowImage() == PageImage(2));
    QueueNow(WM_PAINT, 0);
    PumpEvents(1);
    EXPECT_TRUE(ScenarioTest::WindowImage() == PageImage(2));
    SelectPage(1);
    QueueNow(WM_PAINT, 0);
    PumpEvents(1);
    EXPECT_TRUE(ScenarioTest::WindowImage() == PageImage(1));
}

TEST_F(EventPumpTest, RightButtonOverTheFrameCentresTheWindowAgain)
{
    // The screen's size and the window corner expected on it, half the space left by a 640 x 480
    // window: (1024 - 640) / 2 = 192. Negative halves round towards zero, so a width of 639 gives
    // -1 / 2 = 0 and 637 gives -3 / 2 = -1.
    struct Screen {
        int32_t width, height, x, y;
    };
    for (Screen screen : {Screen{1024, 768, 192, 144}, Screen{639, 480, 0, 0}, Screen{637, 478, -1, -1}}) {
        SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
        RestartOnScreen(screen.width, screen.height);
        int32_t x = 0, y = 0;
        GetWindowPosition(x, y);
        EXPECT_EQ(x, screen.x);
        EXPECT_EQ(y, screen.y);
        // Moved off centre first, so that a pump that does nothing fails the test.
        MoveGameWindow(10, 20);
        QueueNow(WM_RBUTTONDOWN, 0, 100, 100);
        QueueNow(WM_NCMOUSEMOVE, 0, 700, -10);
        // The first call records the right button as held; the second finds it held when the move
        // over the frame arrives.
        PumpEvents(1);
        PumpEvents(1);
        GetWindowPosition(x, y);
        EXPECT_EQ(x, screen.x);
        EXPECT_EQ(y, screen.y);
    }
}

TEST_F(EventPumpTest, OtherButtonsOverTheFrameLeaveTheWindowWhereItIs)
{
    // Button messages sent before the move over the frame. They leave mouse_buttons at 0, 1, 3 and
    // 0: the right button held together with the left does not count as the gesture.
    const std::vector<std::vector<int32_t>> presses = {
        {},
        {WM_LBUTTONDOWN},
        {WM_LBUTTONDOWN, WM_RBUTTONDOWN},
        {WM_RBUTTONDOWN, WM_RBUTTONUP},
    };
    for (const std::vector<int32_t>& messages : presses) {
        SCOPED_TRACE(std::to_string(messages.size()) + " button messages");
        MoveGameWindow(10, 20);
        for (int32_t kind : messages)
            QueueNow(kind, 0, 100, 100);
        QueueNow(WM_NCMOUSEMOVE, 0, 700, -10);
        while (ScriptPending() > 0)
            PumpEvents(1);
        int32_t x = 0, y = 0;
        GetWindowPosition(x, y);
        EXPECT_EQ(x, 10);
        EXPECT_EQ(y, 20);
        // Both buttons are let go, since a button still held would carry over into the next case.
        QueueNow(WM_LBUTTONUP, 0);
        QueueNow(WM_RBUTTONUP, 0);
        while (ScriptPending() > 0)
            PumpEvents(1);
    }
}

TEST_F(EventPumpTest, OnceTakesOneMessageOfABurst)
{
    // Moves are not merged: each call reports the oldest one waiting, even when newer positions
    // are queued.
    for (int32_t x : {10, 20, 30})
        QueueNow(WM_MOUSEMOVE, 0, x, 5);
    PumpEvents(1);
    EXPECT_EQ(InputState.mouse_x, 10);
    EXPECT_EQ(ScriptPending(), 2);
    PumpEvents(1);
    EXPECT_EQ(InputState.mouse_x, 20);
    EXPECT_EQ(ScriptPending(), 1);
}

// A message due after_ms after the wait starts; x and y count for mouse messages, wparam for keys.
struct Timed {
    int32_t after_ms, kind, wparam, x, y;
};

struct WaitCase {
    const char* name;
    std::vector<Timed> messages;
    int32_t held_before;  // mouse_buttons when the wait starts
    // Messages behind the one that ends the wait, which must stay queued. In "a key" the moves and
    // the key release are taken, the press at 50 ms ends the wait, and the last move is left.
    int32_t left_pending;
};

// clang-format off
const WaitCase WAITS[] = {
    {"a key",
     {{0, WM_MOUSEMOVE, 0, 10, 10}, {0, WM_KEYUP, 'B', 0, 0}, {0, WM_MOUSEMOVE, 0, 20, 20},
      {50, WM_KEYDOWN, 'B', 0, 0}, {50, WM_MOUSEMOVE, 0, 30, 30}},
     0, 1},
    {"a press", {{0, WM_MOUSEMOVE, 0, 10, 10}, {20, WM_LBUTTONDOWN, 0, 40, 40}, {20, WM_MOUSEMOVE, 0, 50, 50}}, 0, 1},
    {"a close request", {{0, WM_MOUSEMOVE, 0, 10, 10}, {0, WM_CLOSE, 0, 0, 0}, {0, WM_MOUSEMOVE, 0, 50, 50}}, 0, 1},
    {"a button already held", {{0, WM_MOUSEMOVE, 0, 10, 10}, {0, WM_MOUSEMOVE, 0, 50, 50}}, 1, 1},
};
// clang-format on

TEST_F(EventPumpTest, WaitingPumpReturnsOnlyAtInput)
{
    // Both values wait for input, unlike 1, which returns after a single message.
    for (int32_t once : {0, 2}) {
        for (const WaitCase& c : WAITS) {
            SCOPED_TRACE(std::string(c.name) + ", once = " + std::to_string(once));
            GameState.quit_requested = 0;
            // Set directly, because the button pressed in an earlier case would otherwise end this
            // wait at its first message.
            InputState.mouse_buttons = c.held_before;
            int32_t now = VirtualClock();
            for (const Timed& m : c.messages) {
                bool key = m.kind == WM_KEYDOWN || m.kind == WM_KEYUP;
                // A mouse position is packed with y in the high word and x in the low one: 40, 40
                // becomes 2621480.
                ScriptMessage(now + m.after_ms, m.kind, m.wparam,
                              key ? MapVirtualKey(m.wparam, 0) << 16 : (m.y << 16) | m.x);
            }
            PumpEvents(once);
            EXPECT_EQ(ScriptPending(), c.left_pending);
            while (ScriptPending() > 0) {
                // A message left over may not be due yet, and without moving the clock this loop
                // would never end.
                AdvanceVirtualClock(10);
                PumpEvents(1);
            }
        }
    }
}

TEST_F(EventPumpTest, F1OnTheGameScreenShowsTheAboutBox)
{
    std::vector<RGBValue> main_screen = ScenarioTest::WindowImage();
    // Both keys are queued beforehand because the box runs inside the one PumpEvents call below,
    // which comes back only when Return closes it.
    ScriptKey(VirtualClock(), VK_F1);
    ScriptKey(VirtualClock() + 300, VK_RETURN);
    StartCatchingBox();
    PumpEvents(1);
    StopCatchingBox();
    ASSERT_FALSE(opened_box_image.empty());
    // Two lines centred on x = 320 in the box of a two-line message, on its
    // face.
    struct Line {
        std::string text;
        int32_t x, y;
    };
    // Characters are 8 pixels wide, so 20 of them start at 320 - 80 = 240 and 23 at 320 - 92 =
    // 228.
    for (const Line& line : {Line{"Glimbo - Version 1.2", 240, 188}, Line{"Released March 23, 1999", 228, 206}}) {
        int32_t wrong = 0;
        for (int32_t y = line.y; y < line.y + 18; y++)
            for (int32_t x = line.x - 1; x < line.x + 8 * int32_t(line.text.size()); x++)
                if (opened_box_image[size_t(y * WINDOW_WIDTH + x)] !=
                    ShadowedTextPixel(line.text, line.x, line.y, x, y, WHITE, WHITE, PaletteColour(6)))
                    wrong++;
        EXPECT_EQ(wrong, 0) << line.text;
    }
    EXPECT_EQ(CurrentPage, 1);
    EXPECT_TRUE(ScenarioTest::WindowImage() == main_screen);
}

TEST_F(EventPumpTest, F1WhileABoxIsUpDoesNothingMore)
{
    // With page 2 current, F1 is reported like an ordinary key.
    SelectPage(2);
    QueueNow(WM_KEYDOWN, VK_F1);
    QueueNow(WM_KEYDOWN, VK_RETURN);
    PumpEvents(1);
    EXPECT_EQ(InputState.key_scan, 0x3B);
    // Return is still waiting: no box opened and took it, as happens on page 1.
    EXPECT_EQ(ScriptPending(), 1);
    EXPECT_EQ(CurrentPage, 2);
    PumpEvents(1);
    EXPECT_EQ(InputState.key_char, 13);
}

}  // namespace
