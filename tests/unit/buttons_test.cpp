// Polled buttons: the strict hit test, the keys that activate a button, and
// the click that shows the pressed look until the release, wherever the
// pointer has gone.
#include <string>

#include "shell/event_pump.h"
#include "tests/scenario.h"
#include "widgets/bevel_box.h"
#include "widgets/buttons.h"

namespace {

// The Best button of the main screen.
constexpr int32_t X1 = 50, Y1 = 260, X2 = 170, Y2 = 300;

// What the window shows of the button: 'P' pressed (face 5, left outline 7),
// 'R' raised (face 6, left outline 0), '?' anything else.
char ButtonLook()
{
    RGBValue face = ScenarioTest::WindowPixel(X1 + 10, Y1 + 10);
    RGBValue outline = ScenarioTest::WindowPixel(X1, Y1 + 20);
    if (face == PaletteColour(5) && outline == PaletteColour(7))
        return 'P';
    if (face == PaletteColour(6) && outline == PaletteColour(0))
        return 'R';
    return '?';
}

// The button's look after every copy of its rectangle into the window, and
// at scripted moments in between.
std::string looks;

void RecordButtonCopy(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (x == X1 && y == Y1 && width == X2 - X1 && height == Y2 - Y1)
        looks += ButtonLook();
}

void RecordLookNow()
{
    looks += ButtonLook();
}

class ButtonsTest : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        StartDisplayOnly();
        looks.clear();
        SetWindowCopyObserver(RecordButtonCopy);
    }

    void TearDown() override
    {
        SetWindowCopyObserver(nullptr);
        CloseDisplay();
        ScenarioTest::TearDown();
    }
};

TEST_F(ButtonsTest, HitTestIsStrictOnEveryEdge)
{
    struct Case {
        int32_t x, y, buttons;
        bool hit;
    };
    // clang-format off
    const Case cases[] = {
        {50, 280, 1, false}, {51, 280, 1, true},  {169, 280, 1, true}, {170, 280, 1, false},
        {100, 260, 1, false}, {100, 261, 1, true}, {100, 299, 1, true}, {100, 300, 1, false},
        {100, 280, 0, false}, {100, 280, 2, true}, {100, 280, 3, true}, {-100, -100, 1, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        InputState.mouse_x = c.x;
        InputState.mouse_y = c.y;
        InputState.mouse_buttons = c.buttons;
        EXPECT_EQ(HitTest(X1, Y1, X2, Y2), c.hit) << c.x << ", " << c.y << " buttons " << c.buttons;
    }
}

struct KeyCase {
    const char* caption;
    int32_t hotkey, key_char, key_scan;
    bool activates;
};

// clang-format off
const KeyCase KEYS[] = {
    {"Best", 1, 'b', 0x30, true},
    {"Best", 1, 'B', 0x30, true},
    {"Best", 1, 'e', 0x12, false},
    {"Best", 1, 13, 0x1C, false},
    {"Best", 1, 0, 0x30, false},   // a key without a character
    {"Level 1", 1, 'l', 0x26, true},
    {"Level 1", 1, 'L', 0x26, true},
    {"\xC9t\xE9", 1, 0xE9, 0, true},   // accented letters, either case
    {"\xE9t\xE9", 1, 0xC9, 0, true},
    {"\xD7", 1, 0xF7, 0, true},   // 0xE0-0xFE go down by 0x20, whatever they are
    {"\xDF", 1, 0xFF, 0, false},   // 0xFF is not among them
    {"OK", 2, 'k', 0x25, true},
    {"OK", 3, 'K', 0x25, false},   // beyond the caption's end
    {"OK", 3, 'O', 0x18, false},
    {"Best", 0, 'b', 0x30, false},
    {"Best", 0, 13, 0x1C, false},
    {"OK", -1, 13, 0x1C, true},
    {"OK", -1, 'o', 0x18, false},
    {"OK", -1, 0, 0x1C, false},
};
// clang-format on

TEST_F(ButtonsTest, KeysActivateByHotkeyPosition)
{
    for (const KeyCase& c : KEYS) {
        SCOPED_TRACE(std::string(c.caption) + " hotkey " + std::to_string(c.hotkey) + " key " +
                     std::to_string(c.key_char));
        DrawBevelBox(X1, Y1, X2, Y2, c.caption, 0, 0, c.hotkey);
        CopyPicture(1, 0, X1, Y1, X2 - X1, Y2 - Y1);
        looks.clear();
        InputState = InputStateRecord{0, 0, 0, c.key_char, c.key_scan};
        EXPECT_EQ(DrawButton(X1, Y1, X2, Y2, c.caption, c.hotkey), c.activates);
        // An activation shows the pressed look, then the raised one again;
        // otherwise nothing is painted.
        EXPECT_EQ(looks, c.activates ? "PR" : "");
    }
}

TEST_F(ButtonsTest, PressMovedOffAndReleasedActivatesOnce)
{
    struct Press {
        int32_t down, up;
    };
    for (Press press : {Press{WM_LBUTTONDOWN, WM_LBUTTONUP}, Press{WM_RBUTTONDOWN, WM_RBUTTONUP},
                        Press{WM_RBUTTONDBLCLK, WM_RBUTTONUP}}) {
        SCOPED_TRACE("down message " + std::to_string(press.down));
        looks.clear();
        int32_t now = VirtualClock();
        ScriptMouse(now, press.down, 100, 280);
        ScriptMouse(now, WM_MOUSEMOVE, 400, 400);
        ScriptAction(now, RecordLookNow);
        ScriptMouse(now, press.up, 400, 400);
        PumpEvents(1);
        EXPECT_TRUE(DrawButton(X1, Y1, X2, Y2, "Best", 1));
        // Pressed when shown, still pressed with the pointer away, raised
        // after the release.
        EXPECT_EQ(looks, "PPR");
        EXPECT_EQ(ScriptPending(), 0);
        EXPECT_EQ(InputState.mouse_buttons, 0);
        EXPECT_FALSE(DrawButton(X1, Y1, X2, Y2, "Best", 1));
    }
}

}  // namespace
