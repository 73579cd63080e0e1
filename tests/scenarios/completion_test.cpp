// The end of a solved game: where a result ranks, the name box, the moved
// slots and the saved file; and one whole game from Start to the list.
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "graphics/font_text.h"
#include "puzzle/completion.h"
#include "records/settings_file.h"
#include "tests/scenario.h"

namespace {

// Checks the end of a solved game by writing a settings file from a list of results, scripting the
// keys that close each box, and decoding the saved file back into a list to compare. Result is the
// form both sides share: FileImage encodes it, ListIn decodes it, and Padded brings a short
// expected list to full length. Two tests set GameState by hand and call CompleteLevel directly,
// while the last plays from Start through Run. Keys must be scripted before either call, since the
// boxes open and close inside it.
struct Result {
    int32_t level;
    int32_t seconds;
    std::string name;
    bool operator==(const Result&) const = default;
};

// GoogleTest finds this by argument lookup and prints results readably when two lists differ.
std::ostream& operator<<(std::ostream& out, const Result& result)
{
    return out << "{" << result.level << ", " << result.seconds << ", \"" << result.name << "\"}";
}

using ResultList = std::vector<Result>;  // slot 0 first; missing slots are empty

std::string FileImage(const ResultList& list)
{
    std::string image(size_t(SETTINGS_FILE_SIZE), '\0');
    uint8_t* bytes = reinterpret_cast<uint8_t*>(image.data());
    // The first byte holds the board size, here 4 for level 1; the record slots are addressed
    // separately through BestTimeOffset.
    bytes[0] = 4;
    for (size_t slot = 0; slot < list.size(); slot++) {
        int32_t offset = BestTimeOffset(int32_t(slot));
        bytes[offset] = uint8_t(list[slot].level);
        PutInt32(bytes, offset + 1, list[slot].seconds);
        PutShortString(bytes, offset + 5, list[slot].name);
    }
    return image;
}

// Expects a whole settings file, as the offsets are not checked against its size. The level is
// read as an unsigned byte, so 200 comes back as 200.
ResultList ListIn(const std::string& image)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(image.data());
    ResultList list;
    for (int32_t slot = 0; slot < BEST_TIMES_COUNT; slot++) {
        int32_t offset = BestTimeOffset(slot);
        list.push_back({bytes[offset], GetInt32(bytes, offset + 1), GetShortString(bytes, offset + 5)});
    }
    return list;
}

ResultList Padded(ResultList list)
{
    list.resize(size_t(BEST_TIMES_COUNT), Result{0, 0, ""});
    return list;
}

ResultList LevelResults(int32_t level, int32_t first_seconds, int32_t step)
{
    ResultList list;
    for (int32_t i = 0; i < BEST_TIMES_COUNT; i++)
        list.push_back({level, first_seconds + step * i, std::string("s").append(std::to_string(i))});
    return list;
}

// The keys a player types: each letter of `text`, then Enter.
int32_t ScriptTyping(int32_t at_ms, const std::string& text)
{
    for (char letter : text) {
        // Letter key codes equal the capitals' character codes, so the texts are given in capitals
        // although the names are saved in small letters.
        ScriptKey(at_ms, letter);
        at_ms += 50;
    }
    ScriptKey(at_ms, VK_RETURN);
    // The time returned lets calls be chained: "ANN" from 9000 puts Enter at 9150 and returns
    // 9650.
    return at_ms + 500;
}

class CompletionTest : public ScenarioTest {
protected:
    void TearDown() override
    {
        CloseDisplay();
        ScenarioTest::TearDown();
    }
};

TEST_F(CompletionTest, ResultTakesItsRankedSlotAfterTheNameBox)
{
    struct Case {
        const char* what;
        ResultList stored;
        int32_t level;
        int32_t seconds;
        const char* typed;  // empty: no name box is expected
        ResultList expected;
    };
    ResultList tens = LevelResults(3, 10, 10);  // level 3: 10, 20, ... 100 seconds
    ResultList equal_goes_below = tens;
    equal_goes_below.insert(equal_goes_below.begin() + 4, {3, 40, "zed"});
    equal_goes_below.pop_back();
    ResultList only_better_than_last = tens;
    only_better_than_last[9] = {3, 95, "zed"};
    // clang-format off
    const Case cases[] = {
        {"empty list, name cut to the field", {}, 3, 125, "ABCDEFGHIJKLMNOPQRSTUV",
         {{3, 125, "abcdefghijklmnopqrst"}}},
        {"no name typed", {}, 1, 300, "", {{1, 300, ""}}},
        {"equal key goes below", tens, 3, 40, "ZED", equal_goes_below},
        {"better only than slot 9", tens, 3, 95, "ZED", only_better_than_last},
        {"level 1 never displaces level 2", LevelResults(2, 500, 1), 1, 1, nullptr, LevelResults(2, 500, 1)},
        {"a long time of a higher level ranks by its key", {{2, 10, "two"}}, 3, 70000, "ZED",
         {{2, 10, "two"}, {3, 70000, "zed"}}},
        {"odd slots from a foreign file", {{200, 5, "far"}, {2, INT32_MAX, "slow"}}, 3, 125, "ZED",
         {{200, 5, "far"}, {3, 125, "zed"}, {2, INT32_MAX, "slow"}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string stored = FileImage(c.stored);
        WriteBytes("GLIMBO.CFG", stored);
        StartScriptedPlatform();
        StartDisplayOnly();
        GameState.board_size = c.level + 3;
        GameState.game_running = TRUE_VALUE;
        GameState.elapsed_seconds = c.seconds;
        // The name (or a plain OK without the name box), then the list.
        ScriptTyping(ScriptTyping(VirtualClock() + 300, c.typed ? c.typed : ""), "");

        EXPECT_TRUE(GameGoesOn([&] { CompleteLevel(); }));

        EXPECT_EQ(GameState.game_running, FALSE_VALUE);
        EXPECT_EQ(ListIn(ReadBytes("GLIMBO.CFG")), Padded(c.expected));
        if (!c.typed) {
            EXPECT_EQ(ReadBytes("GLIMBO.CFG"), stored);  // nothing saved
        }
        CloseDisplay();
    }
}

TEST_F(CompletionTest, LettersTypedInTheNameBoxAreSavedAsTheRecordBytes)
{
    WriteBytes("GLIMBO.CFG", FileImage({}));
    StartDisplayOnly();
    GameState.board_size = 6;
    GameState.game_running = TRUE_VALUE;
    GameState.elapsed_seconds = 125;
    // Letters go into the field and never activate OK; only Enter closes.
    ScriptTyping(ScriptTyping(VirtualClock() + 300, "OKO"), "");

    CompleteLevel();

    std::string file = ReadBytes("GLIMBO.CFG");
    // Level 3, then 125 as four bytes, lowest first, then the name's length and letters. The
    // explicit 9 keeps the zero bytes from ending the string early.
    EXPECT_EQ(file.substr(100, 9), std::string("\x03\x7D\x00\x00\x00\x03oko", 9));
    EXPECT_EQ(SoundTrace(),
              (std::vector<std::string>{"sounds/end_game.wav:1", "sounds/glimbo.wav:1", "sounds/score.wav:9",
                                        "sounds/score.wav:64"}));
}

// The Board that the shuffle left is put one slide from solved at the first
// tick of the clock; the player then slides the last tile home.
bool board_arranged = false;

void ArrangeOneSlideFromSolved(int32_t, int32_t, int32_t width, int32_t height)
{
    // Acts once, on the first 120 x 40 copy (the clock's area) during a game; later ticks must not
    // undo the player's slide.
    if (board_arranged || !GameState.game_running || width != 120 || height != 40)
        return;
    int32_t n = GameState.board_size;
    for (int32_t row = 0; row < n; row++)
        for (int32_t column = 0; column < n; column++)
            Board[row][column] = row * n + column + 1;
    // On a 4 x 4 board the bottom row becomes 13 14 _ 15.
    Board[n - 1][n - 2] = 0;
    Board[n - 1][n - 1] = n * n - 1;
    board_arranged = true;
}

TEST_F(CompletionTest, WholeGameEndsWithTheResultSavedInSlot0)
{
    board_arranged = false;
    SetWindowCopyObserver(ArrangeOneSlideFromSolved);
    ScriptKey(2000, 'S');
    // Level 1: the bottom-right tile of the 4 x 4 board at (310, 140).
    ScriptMouse(6000, WM_LBUTTONDOWN, 310 + 3 * 40 + 20, 140 + 3 * 40 + 20);
    // Releasing ends the held-button sliding before the name is typed.
    ScriptMouse(6100, WM_LBUTTONUP, 310 + 3 * 40 + 20, 140 + 3 * 40 + 20);
    int32_t at = ScriptTyping(9000, "ANN");
    at = ScriptTyping(at + 1000, "");
    // The name's Enter falls at 9150, the list's at 10650 and Q at 12150, so each key meets the
    // box or screen meant for it.
    ScriptKey(at + 1000, 'Q');

    Run();
    SetWindowCopyObserver(nullptr);

    EXPECT_TRUE(board_arranged);
    EXPECT_EQ(GameState.game_running, FALSE_VALUE);
    EXPECT_GE(GameState.elapsed_seconds, 1);
    // The seconds depend on when the slide finishes, so the saved record is compared with the
    // game's own count.
    EXPECT_EQ(ListIn(ReadBytes("GLIMBO.CFG")), Padded({{1, GameState.elapsed_seconds, "ann"}}));
    std::vector<std::string> sounds = SoundTrace();
    // The program has made its SOUNDS folder by now.
    std::vector<std::string> ending{"SOUNDS/end_game.wav:1", "SOUNDS/glimbo.wav:1", "SOUNDS/score.wav:9",
                                    "SOUNDS/score.wav:64", "SOUNDS/glimbo.wav:1"};
    // Guards the iterator arithmetic below, which compares only the tail because the start and
    // scramble have sounds of their own.
    ASSERT_GE(sounds.size(), ending.size());
    EXPECT_EQ(std::vector<std::string>(sounds.end() - long(ending.size()), sounds.end()), ending);
}

}  // namespace
