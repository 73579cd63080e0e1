// Fuzz target (libFuzzer): any bytes as GLIMBO.CFG. The load must give a
// playable level and keep a whole file's bytes, every best-times line must
// keep its 36 columns, the best-times box must open and close on Enter, and
// the next save must write the buffer whole. A broken rule aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "graphics/display.h"
#include "graphics/memory_blocks.h"
#include "platform/messages.h"
#include "platform/script/script.h"
#include "records/best_times.h"
#include "records/settings_file.h"
#include "shell/game_state.h"
#include "shell/startup.h"

namespace {

std::string folder;

void Require(bool holds, const char* rule)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", rule);
        std::abort();
    }
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/tmp/glimbo-fuzz-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    folder = pattern;
    StartScriptedPlatform();
    SetScriptedProgramPath(folder + "/glimbo");
    SetProgramIdentity();
    InitDisplay();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = folder + "/GLIMBO.CFG";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    // A fresh script and clock each time, so that nothing piles up.
    StartScriptedPlatform();
    try {
        GameState.board_size = 0;
        LoadSettings();
        Require(GameState.board_size >= 4 && GameState.board_size <= 10, "a playable board size");
        Require(SettingsBuffer[0] == GameState.board_size, "the buffer holds the board size");
        if (size == size_t(SETTINGS_FILE_SIZE))
            Require(std::memcmp(SettingsBuffer + 1, data + 1, size - 1) == 0, "a whole file is taken as it is");
        for (int32_t slot = 0; slot < 10; slot++)
            Require(BestTimeLine(slot).size() == size_t(BEST_TIME_LINE_LENGTH), "36 columns a line");

        ScriptKeyDown(VirtualClock() + 1, VK_RETURN);
        ShowBestTimes();
        Require(ScriptPending() == 0, "Enter closed the box");
        Require(CurrentPage == PAGE_SCREEN, "back on the game's page");

        SaveSettings();
        std::string saved = FileBytes(path);
        Require(saved.size() == size_t(SETTINGS_FILE_SIZE), "a save is 1000 bytes");
        Require(std::memcmp(saved.data(), SettingsBuffer, saved.size()) == 0, "a save is the buffer");
    } catch (const ScriptedFatalError& error) {
        std::fprintf(stderr, "fatal error: %s (%d)\n", error.what.c_str(), error.code);
        std::abort();
    }
    return 0;
}
