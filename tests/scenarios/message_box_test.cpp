// The message box: its geometry, the keys of its entry field, and the
// screen restored when it closes.
#include "tests/scenario.h"
#include "widgets/message_box.h"

namespace {

const RGBValue BLACK = RGB(0, 0, 0);
const RGBValue WHITE = RGB(255, 255, 255);

std::vector<RGBValue> snapshot;
void TakeSnapshot()
{
    snapshot = ScenarioTest::WindowImage();
}

RGBValue SnapshotPixel(int32_t x, int32_t y)
{
    return snapshot[size_t(y * 640 + x)];
}

class MessageBoxTest : public ScenarioTest {
protected:
    void StartOnLevel(int32_t board_size)
    {
        std::string settings(1000, '\0');
        settings[0] = char(board_size);
        WriteBytes("GLIMBO.CFG", settings);
    }
};

TEST_F(MessageBoxTest, LevelBoxForLevelThreeHasItsMeasuredGeometry)
{
    StartOnLevel(6);
    ScriptKey(2000, 'L');
    ScriptAction(3000, TakeSnapshot);
    ScriptKey(4000, '3');
    ScriptKey(5000, 'Q');
    Run();

    const RGBValue background = PaletteColour(14);
    // The frame covers x 30 to 609 and y 164 to 285.
    EXPECT_EQ(SnapshotPixel(35, 163), background);
    EXPECT_EQ(SnapshotPixel(35, 164), BLACK);
    EXPECT_EQ(SnapshotPixel(35, 285), BLACK);
    EXPECT_EQ(SnapshotPixel(35, 286), background);
    EXPECT_EQ(SnapshotPixel(29, 200), background);
    EXPECT_EQ(SnapshotPixel(30, 200), BLACK);
    EXPECT_EQ(SnapshotPixel(609, 200), BLACK);
    EXPECT_EQ(SnapshotPixel(610, 200), background);
    // The third line, "Current level is 3", at y 206 from x 248: row 2 of
    // its 'C' (0x3C) is ink in columns 2-5.
    for (int32_t x = 250; x <= 253; x++)
        EXPECT_EQ(SnapshotPixel(x, 208), WHITE) << x;
    EXPECT_NE(SnapshotPixel(249, 208), WHITE);
    // Seven buttons at y 246 to 275, from x 40 to 599.
    EXPECT_EQ(SnapshotPixel(40, 246), BLACK);
    EXPECT_EQ(SnapshotPixel(119, 275), BLACK);
    EXPECT_EQ(SnapshotPixel(120, 276), PaletteColour(6));  // face below the row
    EXPECT_EQ(SnapshotPixel(599, 275), BLACK);
    EXPECT_EQ(SnapshotPixel(520, 246), BLACK);

    EXPECT_EQ(GameState.board_size, 6);
    std::string saved = ReadBytes("GLIMBO.CFG");
    ASSERT_EQ(saved.size(), 1000u);
    EXPECT_EQ(saved[0], 6);
}

TEST_F(MessageBoxTest, ChoosingLevelFiveSavesItAndRedrawsTheBoard)
{
    ScriptKey(2000, 'S');
    ScriptKey(6000, 'L');
    ScriptKey(7000, '5');
    ScriptKey(8000, 'Q');
    Run();
    EXPECT_EQ(GameState.board_size, 8);
    EXPECT_EQ(GameState.board_left, 230);
    EXPECT_EQ(GameState.board_top, 60);
    EXPECT_FALSE(GameState.game_running);
    std::string saved = ReadBytes("GLIMBO.CFG");
    ASSERT_EQ(saved.size(), 1000u);
    EXPECT_EQ(saved[0], 8);
    EXPECT_EQ(saved.find_first_not_of('\0', 1), std::string::npos);
    int32_t in_place = 0;
    CountTilesInPlace(in_place);
    EXPECT_EQ(in_place, 63);
    // The new board's top-left tile outline, and the score back at 0.
    EXPECT_EQ(WindowPixel(230, 60), BLACK);
    EXPECT_EQ(WindowPixel(229, 60), PaletteColour(14));
    std::vector<std::string> sounds = SoundTrace();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "SOUNDS/change.wav:1"), 2);
}

std::vector<RGBValue> before_box;
void RememberScreen()
{
    before_box = ScenarioTest::WindowImage();
}

TEST_F(MessageBoxTest, AboutBoxLeavesTheScreenExactlyAsItWas)
{
    ScriptAction(1500, RememberScreen);
    ScriptKey(2000, VK_F1);
    ScriptAction(2500, TakeSnapshot);
    ScriptKey(3000, 'Q');  // no hotkey in a box with "OK" only
    ScriptKey(3500, VK_RETURN);
    ScriptKey(5000, 'Q');
    Run();
    EXPECT_NE(snapshot, before_box);
    EXPECT_EQ(SnapshotPixel(250, 225), PaletteColour(6));  // the box's face below its two lines
    EXPECT_EQ(WindowImage(), before_box);
}

void DamageWindowThenAskForPaint()
{
    // The window shows the bare game screen, as if uncovered; a paint
    // request must bring back the open box.
    CopyPicture(1, 0, 0, 0, 640, 480);
    ScriptMessage(VirtualClock(), WM_PAINT, 0, 0);
}

TEST_F(MessageBoxTest, PaintRequestWhileABoxIsOpenRepaintsTheBox)
{
    ScriptKey(2000, 'L');
    ScriptAction(2500, DamageWindowThenAskForPaint);
    ScriptAction(2600, TakeSnapshot);
    ScriptKey(3000, '1');
    ScriptKey(4000, 'Q');
    Run();
    EXPECT_EQ(SnapshotPixel(30, 200), BLACK);  // the level box's frame
}

// A device without a keyboard of its own shows its screen keyboard while
// the entry field is open, and for no other box.
TEST_F(MessageBoxTest, OnlyTheEntryFieldAsksForTheScreenKeyboardWhileItWaits)
{
    StartDisplayOnly();
    bool open_while_waiting = false;
    ScriptAction(VirtualClock() + 100, [&] { open_while_waiting = ScriptedTextEntryOpen(); });
    ScriptKey(VirtualClock() + 200, VK_RETURN);
    int32_t result = 0;
    std::string entry;
    ShowMessageBox("Name?", 1, "OK", 20, result, entry);
    EXPECT_TRUE(open_while_waiting);
    EXPECT_FALSE(ScriptedTextEntryOpen());
    EXPECT_EQ(ScriptedTextEntryOpenings(), 1);

    bool open_without_field = true;
    ScriptAction(VirtualClock() + 100, [&] { open_without_field = ScriptedTextEntryOpen(); });
    ScriptKey(VirtualClock() + 200, VK_RETURN);
    ShowMessageBox("Done", 1, "OK", 0, result, entry);
    EXPECT_FALSE(open_without_field);
    EXPECT_EQ(ScriptedTextEntryOpenings(), 1);
    CloseDisplay();
}

// The entry field, driven directly: keys queued, then the box opened.
struct EntryCase {
    const char* name;
    int32_t width;
    const char* initial;
    std::vector<int32_t> keys;  // virtual keys; VK_SHIFT means "next key shifted"
    const char* expected;
    int32_t caret;  // -1: no caret cell seen
    // The box's buttons, and the one the keys and a final Enter choose.
    int32_t button_count = 1;
    const char* buttons = "OK";
    int32_t result = 1;
};

void PrintTo(const EntryCase& test, std::ostream* out)
{
    *out << test.name;
}

class EntryFieldTest : public ScenarioTest, public ::testing::WithParamInterface<EntryCase> {};

int32_t caret_cell = -1;
int32_t field_x_for_caret = 0;
int32_t field_width_for_caret = 0;
void FindCaret()
{
    // The caret cell is the one inverted cell: white where the field is
    // black. Its bottom row is blank ink for every letter used here.
    caret_cell = -1;
    for (int32_t cell = 0; cell < field_width_for_caret; cell++)
        if (ScenarioTest::WindowPixel(field_x_for_caret + 8 * cell + 7, 211 + 15) == RGB(255, 255, 255))
            caret_cell = cell;
}

TEST_P(EntryFieldTest, KeysEditTheFieldOnTheirScanCodes)
{
    const EntryCase& test = GetParam();
    StartDisplayOnly();
    caret_cell = -1;
    int32_t t = VirtualClock() + 100;
    bool shift_next = false;
    for (int32_t key : test.keys) {
        if (key == VK_SHIFT) {
            shift_next = true;
            continue;
        }
        if (shift_next)
            ScriptKeyDown(t, VK_SHIFT);
        ScriptKey(t + 1, key);
        if (shift_next)
            ScriptKeyUp(t + 20, VK_SHIFT);
        shift_next = false;
        t += 100;
    }
    // One line of text and a field: top = 200 - 9 - 10 = 181, text height
    // 18 + 30 = 48, so the field row is at y = 181 + 48 - 18 = 211.
    field_x_for_caret = 320 - 4 * test.width;
    field_width_for_caret = test.width;
    ScriptAction(t, FindCaret);
    ScriptKey(t + 100, VK_RETURN);
    int32_t result = 0;
    std::string entry = test.initial;
    ShowMessageBox("Name?", test.button_count, test.buttons, test.width, result, entry);
    EXPECT_EQ(result, test.result);
    EXPECT_EQ(entry, test.expected);
    EXPECT_EQ(caret_cell, test.caret);
    CloseDisplay();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EntryFieldTest,
    ::testing::Values(
        EntryCase{"FillsTheFieldAndKeepsTheCaretOnTheLastCell", 3, "", {'X', 'Y', 'Z'}, "xyz", 2},
        EntryCase{"IgnoresALetterWhenFull", 3, "", {'X', 'Y', 'Z', 'A'}, "xyz", 2},
        EntryCase{"BackspaceDeletesLeftOfTheCaretCell", 3, "", {'X', 'Y', 'Z', VK_BACK}, "xz", 1},
        EntryCase{"DeleteDeletesInTheCaretCell", 3, "", {'X', 'Y', 'Z', VK_DELETE}, "xy", 2},
        EntryCase{"EscEmptiesTheField", 5, "abc", {VK_ESCAPE}, "", 0},
        EntryCase{"TypingInTheMiddleInserts", 5, "", {'A', 'B', 'C', VK_LEFT, VK_LEFT, 'X'}, "axbc", 2},
        EntryCase{"KeypadCursorAndDeleteKeys", 5, "", {'A', 'B', 'C', VK_NUMPAD4, VK_NUMPAD4, VK_DECIMAL}, "ac", 1},
        EntryCase{"RightStopsAtTheEndOfTheText", 5, "a", {VK_RIGHT, VK_RIGHT, 'B'}, "ab", 2},
        EntryCase{"LeftStopsAtTheFirstCell", 5, "ab", {VK_LEFT, VK_LEFT, VK_LEFT, VK_BACK}, "ab", 0},
        EntryCase{"InitialTextPutsTheCaretAfterIt", 3, "abc", {}, "abc", 2},
        EntryCase{"ShiftGivesCapitals", 5, "", {VK_SHIFT, 'A', 'B'}, "Ab", 2},
        EntryCase{"TabIsTakenLikeALetter", 5, "", {'A', VK_TAB}, "a\t", 2},
        EntryCase{"LettersGoIntoTheFieldAndNeverChooseAButton", 5, "", {'Y'}, "y", 1, 2, "Yes|OK", 2},
        EntryCase{"WithoutAFieldTheFirstLetterChoosesAndEscDoesNothing",
                  0,
                  "kept?",
                  {VK_ESCAPE, 'N'},
                  "",
                  -1,
                  2,
                  "Yes|No",
                  2}),
    [](const ::testing::TestParamInfo<EntryCase>& case_info) { return std::string(case_info.param.name); });

}  // namespace
