// GLIMBO.CFG beside the program: the level and the best-times list, kept as
// a byte-for-byte image of SettingsBuffer.
#include "records/settings_file.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "graphics/display.h"
#include "graphics/memory_blocks.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "puzzle/board.h"
#include "shell/game_state.h"

const char* const SETTINGS_FILE_NAME = "GLIMBO.CFG";

namespace {

// A save is written here first and renamed over GLIMBO.CFG only once it is
// whole on the disk, so a crash or a full disk never costs the list.
const char* const TEMPORARY_SUFFIX = ".TMP";

std::string SettingsPath()
{
    return ProgramDirectory + SETTINGS_FILE_NAME;
}

void SetDefaults()
{
    std::memset(SettingsBuffer, 0, size_t(SETTINGS_FILE_SIZE));
    SettingsBuffer[0] = uint8_t(MIN_BOARD_SIZE);
}

// Gives up a save: the half-written temporary file goes (whether that works
// or not), GLIMBO.CFG is left as it was, and the program ends.
[[noreturn]] void AbandonSave(const std::string& what, const std::string& temporary, int32_t handle,
                              int32_t code)
{
    if (handle >= 0)
        CloseFile(handle);
    DeleteFile(temporary);
    FatalError(what, code);
}

}  // namespace

void LoadSettings()
{
    SetDefaults();
    std::string path = SettingsPath();
    if (FileExists(path)) {
        int32_t handle = OpenForReading(path);
        if (handle < 0)
            FatalError("Cannot open " + path, handle);
        int32_t length = FileLength(handle);
        if (length < 0)
            FatalError("Cannot read " + path, length);
        // Only a file of exactly the right length is taken; anything else
        // is someone else's file or a damaged one, and the defaults stay.
        if (length == SETTINGS_FILE_SIZE) {
            int32_t got = ReadFile(handle, SettingsBuffer, SETTINGS_FILE_SIZE);
            if (got < 0)
                FatalError("Cannot read " + path, got);
            if (got != SETTINGS_FILE_SIZE)
                SetDefaults();   // the file shrank under us
        }
        int32_t closed = CloseFile(handle);
        if (closed < 0)
            FatalError("Cannot close " + path, closed);
    }
    // A board size the game cannot play falls back to level 1, in the buffer
    // too, so that the next save writes a sound file.
    if (SettingsBuffer[0] < MIN_BOARD_SIZE || SettingsBuffer[0] > MAX_BOARD_SIZE)
        SettingsBuffer[0] = uint8_t(MIN_BOARD_SIZE);
    GameState.board_size = SettingsBuffer[0];
}

void SaveSettings()
{
    std::string path = SettingsPath();
    std::string temporary = path + TEMPORARY_SUFFIX;
    int32_t handle = CreateForWriting(temporary);
    if (handle < 0)
        AbandonSave("Cannot create " + temporary, temporary, -1, handle);
    int32_t written = WriteFile(handle, SettingsBuffer, SETTINGS_FILE_SIZE);
    if (written < 0)
        AbandonSave("Cannot write " + temporary, temporary, handle, written);
    if (written != SETTINGS_FILE_SIZE)
        AbandonSave("Cannot write " + temporary, temporary, handle, -EIO);
    int32_t flushed = FlushFile(handle);
    if (flushed < 0)
        AbandonSave("Cannot write " + temporary, temporary, handle, flushed);
    int32_t closed = CloseFile(handle);
    if (closed < 0)
        AbandonSave("Cannot close " + temporary, temporary, -1, closed);
    int32_t renamed = RenameFile(temporary, path);
    if (renamed < 0)
        AbandonSave("Cannot rename " + temporary + " to " + path, temporary, -1, renamed);
}

int32_t GetInt32(const uint8_t* block, int32_t offset)
{
    const uint8_t* bytes = block + offset;
    uint32_t value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                     uint32_t(bytes[3]) << 24;
    return int32_t(value);
}

void PutInt32(uint8_t* block, int32_t offset, int32_t value)
{
    uint32_t bits = uint32_t(value);
    uint8_t* bytes = block + offset;
    bytes[0] = uint8_t(bits);
    bytes[1] = uint8_t(bits >> 8);
    bytes[2] = uint8_t(bits >> 16);
    bytes[3] = uint8_t(bits >> 24);
}
