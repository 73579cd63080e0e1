// Minutes of random clicks, drags and keys on the whole program (virtual
// time): it never ends with an error, a burst of Enter presses closes
// whatever box is open, and GLIMBO.CFG is at every moment 1000 valid bytes
// or absent, with no temporary file left beside it.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>

#include "graphics/display.h"
#include "graphics/main_screen.h"
#include "platform/messages.h"
#include "platform/script/script.h"
#include "shell/game_state.h"
#include "tests/scenario.h"

namespace {

constexpr int32_t START_MS = 2000;
constexpr int32_t RANDOM_PLAY_MS = 10 * 60 * 1000;
constexpr int32_t CLOSING_BURST_EVERY_MS = 15000;

class RandomPlayTest : public ScenarioTest, public ::testing::WithParamInterface<uint32_t> {
protected:
    std::mt19937 random{GetParam()};
    int32_t boxes_left_open = 0;
    int32_t bad_settings_files = 0;
    int32_t checks = 0;

    int32_t Between(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); }

    // A point where something happens: the buttons (Quit aside) and the
    // board get most of them, the rest go anywhere in the window.
    void RandomPoint(int32_t& x, int32_t& y)
    {
        int32_t where = Between(0, 9);
        if (where < 3) {
            const ButtonBox& button = COMMAND_BUTTONS[Between(LEVEL_BUTTON, START_BUTTON)];
            x = Between(button.x1 + 1, button.x2 - 1);
            y = Between(button.y1 + 1, button.y2 - 1);
        } else if (where < 7) {
            x = Between(190, 590);
            y = Between(20, 420);
        } else {
            x = Between(0, WINDOW_WIDTH - 1);
            y = Between(0, WINDOW_HEIGHT - 1);
        }
        // Quit would end the run early.
        const ButtonBox& quit = COMMAND_BUTTONS[QUIT_BUTTON];
        if (x > quit.x1 && x < quit.x2 && y > quit.y1 && y < quit.y2)
            y = quit.y1 - 10;
    }

    int32_t RandomInput(int32_t at)
    {
        int32_t x = 0, y = 0;
        switch (Between(0, 6)) {
        case 0:
        case 1:
            RandomPoint(x, y);
            ScriptClick(at, x, y);
            return at + Between(30, 400);
        case 2:
        case 3:
        case 4: {  // a drag with either button, mostly from the board
            bool right = Between(0, 5) == 0;
            if (Between(0, 1) == 0) {  // the board of level 1, where a game starts
                x = Between(311, 469);
                y = Between(141, 299);
            } else {
                RandomPoint(x, y);
            }
            ScriptMouse(at, WM_MOUSEMOVE, x, y);
            ScriptMouse(at, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, x, y);
            // Mostly a cell at a time, as a player slides a row of tiles.
            for (int32_t step = Between(1, 8); step > 0; step--) {
                at += Between(20, 300);
                if (Between(0, 3) == 0) {
                    RandomPoint(x, y);
                } else {
                    int32_t direction = Between(0, 3);
                    x += direction == 0 ? 40 : direction == 1 ? -40 : 0;
                    y += direction == 2 ? 40 : direction == 3 ? -40 : 0;
                }
                ScriptMouse(at, WM_MOUSEMOVE, x, y);
            }
            at += Between(10, 200);
            ScriptMouse(at, right ? WM_RBUTTONUP : WM_LBUTTONUP, x, y);
            return at + Between(10, 200);
        }
        default: {  // keys: hotkeys (q aside), editing keys, F1, letters
            // Start's S is left to clicks, so that games last long enough
            // for tiles to slide.
            static const int32_t KEYS[] = {'L',       'B',       'D',       'A',     'Z',    '1',
                                           '7',       VK_RETURN, VK_ESCAPE, VK_BACK, VK_TAB, VK_SPACE,
                                           VK_DELETE, VK_LEFT,   VK_RIGHT,  VK_F1};
            ScriptKey(at, KEYS[Between(0, int32_t(std::size(KEYS)) - 1)]);
            return at + Between(30, 300);
        }
        }
    }

    // The settings file, whenever the program looks for input.
    void CheckFiles()
    {
        checks++;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::string name = entry.path().filename().string();
            if (name == "SOUNDS")
                continue;
            bool good = name == "GLIMBO.CFG" && entry.is_regular_file() && entry.file_size() == 1000;
            if (good) {
                std::string bytes = ReadBytes("GLIMBO.CFG");
                good = uint8_t(bytes[0]) >= 4 && uint8_t(bytes[0]) <= 10;
            }
            if (!good) {
                bad_settings_files++;
                ADD_FAILURE() << "beside the program: " << name;
            }
        }
    }

    // Enter a few times, a level's digit in the middle: the name entry takes
    // its name, the level box its level, and every other box (best times,
    // directions, about) closes on Enter.
    int32_t ClosingBurst(int32_t at)
    {
        for (int32_t i = 0; i < 7; i++, at += 150)
            ScriptKey(at, i == 3 ? '1' + Between(0, 6) : VK_RETURN);
        ScriptAction(at, [this] {
            if (CurrentPage != PAGE_SCREEN) {
                boxes_left_open++;
                ADD_FAILURE() << "a box is still open after the Enter presses";
            }
        });
        return at + 100;
    }
};

TEST_P(RandomPlayTest, NeverFailsAndEveryBoxCloses)
{
    int32_t at = START_MS;
    int32_t next_burst = START_MS + CLOSING_BURST_EVERY_MS;
    int32_t next_check = START_MS;
    while (at < START_MS + RANDOM_PLAY_MS) {
        at = RandomInput(at);
        if (at >= next_check) {
            ScriptAction(at, [this] { CheckFiles(); });
            next_check = at + 500;
        }
        if (at >= next_burst) {
            at = ClosingBurst(at + 500);
            next_burst = at + CLOSING_BURST_EVERY_MS;
        }
    }
    at = ClosingBurst(at + 500);
    ScriptAction(at, [this] { CheckFiles(); });
    // Quit as the player does; the close request follows in case a game's
    // end left something open that the checks above have reported.
    ScriptKey(at + 100, 'Q');
    ScriptClose(at + 3000);

    Run();

    EXPECT_NE(GameState.quit_requested, 0);
    EXPECT_EQ(boxes_left_open, 0);
    EXPECT_EQ(bad_settings_files, 0);
    EXPECT_GT(checks, RANDOM_PLAY_MS / 2000);
    // The input reached the game: games were started, tiles slid, boxes
    // opened (each leaves its sound).
    std::map<std::string, int32_t> sounds;
    for (const SoundCall& call : RecordedSoundCalls()) {
        std::string name = call.path.substr(call.path.rfind('/') + 1);
        for (char& c : name)
            c = char(std::tolower(uint8_t(c)));
        sounds[name + ":" + std::to_string(call.flags)]++;
    }
    EXPECT_GT(sounds["new_game.wav:0"], 0);
    EXPECT_GT(sounds["slide.wav:1"], 0);
    EXPECT_GT(sounds["change.wav:1"], 0);
    EXPECT_GT(sounds["score.wav:9"], 0);
    for (const auto& [call, count] : sounds)
        std::printf("    %-26s %d\n", call.c_str(), count);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayTest, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
