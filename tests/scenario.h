// Whole-program runs for tests: a fresh program directory, the scripted
// platform (timed input, virtual clock, recorded sounds, in-process window)
// and the real entry procedure.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "graphics/display.h"
#include "graphics/main_screen.h"
#include "graphics/memory_blocks.h"
#include "graphics/palette.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/script/script.h"
#include "platform/shared/window_image.h"
#include "platform/window.h"
#include "puzzle/board.h"
#include "puzzle/random.h"
#include "records/settings_file.h"
#include "shell/game_state.h"
#include "shell/startup.h"
#include "tests/fatal_end.h"
#include "tests/test_folder.h"

class ScenarioTest : public ::testing::Test {
protected:
    std::string dir;  // the program directory, without the trailing '/'

    void SetUp() override
    {
        dir = MakeTestFolder("glimbo-test-");
        StartScriptedPlatform();
        SetScriptedProgramPath(dir + "/glimbo");
        SetScriptedTicksSinceMidnight(123456);
        ClearFileFaults();
    }

    void TearDown() override
    {
        ClearFileFaults();
        std::filesystem::remove_all(dir);
    }

    // Runs the program to its end; a fatal error or a script that runs out
    // fails the test.
    void Run()
    {
        ASSERT_TRUE(GameGoesOn([&] { GlimboMain(); }));
    }

    // The display and settings, the main screen drawn, without the main loop:
    // for driving single operations directly.
    void StartDisplayOnly()
    {
        SetProgramIdentity();
        InitDisplay();
        LoadSettings();
        CreateBoard();
        ComputeBoardGeometry();
        DrawMainScreen();
    }

public:
    static RGBValue WindowPixel(int32_t x, int32_t y) { return WindowPixels()[y * WINDOW_WIDTH + x]; }

    static RGBValue PagePixel(int32_t page, int32_t x, int32_t y)
    {
        return SurfacePixel(PictureDC, x, y + (page == 2 ? PAGE_HEIGHT : 0));
    }

    static std::vector<RGBValue> WindowImage()
    {
        return std::vector<RGBValue>(WindowPixels(), WindowPixels() + WINDOW_WIDTH * WINDOW_HEIGHT);
    }

protected:
    std::string Path(const std::string& name) const { return dir + "/" + name; }

    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

    std::string ReadBytes(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void WriteBytes(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(Path(name), std::ios::binary);
        out << bytes;
    }

    // The sound calls, as "path-relative-to-program-directory:flags".
    std::vector<std::string> SoundTrace() const
    {
        std::vector<std::string> trace;
        for (const SoundCall& call : RecordedSoundCalls()) {
            std::string path = call.path;
            if (path.rfind(dir + "/", 0) == 0)
                path = path.substr(dir.size() + 1);
            trace.push_back(path + ":" + std::to_string(call.flags));
        }
        return trace;
    }
};

// Page colours by palette index, from the game's table (the display test
// checks the table itself against the figures).
inline RGBValue PaletteColour(int32_t index)
{
    return PaletteValue(index);
}
