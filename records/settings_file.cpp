// GLIMBO.CFG in the save folder: the level and the best-times list, kept as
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

// A save is written first into a temporary file of its own beside the file
// it replaces (GLIMBO.CFG.<process>-<n>.tmp), and renamed over it only once
// it is whole on the disk, so a crash, a full disk or another copy of the
// game saving at the same moment never costs the list.
const char* const TEMPORARY_SEPARATOR = ".";

std::string SettingsPath()
{
    return SaveDirectory + SETTINGS_FILE_NAME;
}

// Where a save goes: a GLIMBO.CFG that is a link (the player keeps the list
// in a synced folder, say) stays a link, and the file it points at is
// replaced; a link that another user planted in a folder others may write
// is not followed (the negated code).
int32_t SavedFilePath(std::string& path)
{
    return LinkTarget(SettingsPath(), path);
}

void SetDefaults()
{
    std::memset(SettingsBuffer, 0, size_t(SETTINGS_FILE_SIZE));
    SettingsBuffer[0] = uint8_t(MIN_BOARD_SIZE);
}

// Gives up a save: the half-written temporary file goes (whether that works
// or not), GLIMBO.CFG is left as it was, and the program ends.
[[noreturn]] void AbandonSave(const std::string& what, const std::string& temporary, int32_t handle, int32_t code)
{
    if (handle >= 0)
        CloseFile(handle);
    DeleteFile(temporary);
    FatalError(what, code);
}

// Gives up with GLIMBO.CFG open: the file is closed first, since a file
// still open can be neither replaced nor removed on some systems (Windows).
[[noreturn]] void AbandonOpenFile(const std::string& what, int32_t handle, int32_t code)
{
    CloseFile(handle);
    FatalError(what, code);
}

// Whether a failure to create the temporary file is the folder's refusal
// of new files (the player may not write there).
bool FolderRefusesNewFiles(const std::string& path, int32_t code)
{
    if (code != -EACCES && code != -EPERM)
        return false;
    std::string folder = DirectoryOfPath(path);
    return TestWriteAccess(folder == path ? std::string(".") : folder) < 0;
}

// Where the folder refuses the temporary file or the rename but the file
// itself may be written, the list is written over the file in place, whole
// and flushed; the file keeps its owner, permissions and access list.
void SaveInPlace(const std::string& path)
{
    int32_t handle = OpenForWriting(path);
    // Put in the file's place since the check: no regular file (a FIFO, a
    // device), which the open does not take.
    if (handle == -EINVAL)
        FatalError("Cannot write " + path + ": it is not a regular file", handle);
    if (handle < 0)
        FatalError("Cannot open " + path + " for writing", handle);
    int32_t written = WriteFile(handle, SettingsBuffer, SETTINGS_FILE_SIZE);
    if (written != SETTINGS_FILE_SIZE)
        AbandonOpenFile("Cannot write " + path, handle, written < 0 ? written : -EIO);
    int32_t length = FileLength(handle);
    int32_t cut = length < 0 ? length : length > SETTINGS_FILE_SIZE ? SetFileLength(handle, SETTINGS_FILE_SIZE) : 0;
    if (cut < 0)
        AbandonOpenFile("Cannot write " + path, handle, cut);
    int32_t flushed = FlushFile(handle);
    if (flushed < 0)
        AbandonOpenFile("Cannot write " + path, handle, flushed);
    int32_t closed = CloseFile(handle);
    if (closed < 0)
        FatalError("Cannot close " + path, closed);
}

}  // namespace

void LoadSettings()
{
    SetDefaults();
    // Saves of a copy that was killed half-way are of no use to anyone (for
    // a link the save does not follow, those beside the link).
    std::string saved;
    SavedFilePath(saved);
    RemoveStaleTemporaryFiles(saved + TEMPORARY_SEPARATOR);
    std::string path = SettingsPath();
    int32_t handle = FileExists(path) ? OpenForReading(path) : -ENOENT;
    // Something put in its place since the test that is no plain file (a
    // FIFO, a device) is no settings file either.
    if (handle < 0 && handle != -ENOENT && handle != -EINVAL && handle != -EISDIR)
        FatalError("Cannot open " + path, handle);
    if (handle >= 0) {
        int32_t length = FileLength(handle);
        if (length < 0)
            AbandonOpenFile("Cannot read " + path, handle, length);
        // Only a file of exactly the right length is taken; anything else
        // is someone else's file or a damaged one, and the defaults stay.
        if (length == SETTINGS_FILE_SIZE) {
            int32_t got = ReadFile(handle, SettingsBuffer, SETTINGS_FILE_SIZE);
            if (got < 0)
                AbandonOpenFile("Cannot read " + path, handle, got);
            if (got != SETTINGS_FILE_SIZE)
                SetDefaults();  // the file shrank under us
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
    std::string path;
    int32_t followed = SavedFilePath(path);
    if (followed < 0)
        FatalError("Cannot save into " + SettingsPath() +
                       ": a refused link, made by another user in a folder that others may write",
                   followed);
    // A rename would replace even a file the player protected from writing;
    // such a file refuses the save as a write to it would.
    int32_t access = TestWriteAccess(path);
    if (access < 0 && access != -ENOENT)
        FatalError("Cannot write " + path, access);
    std::string temporary;
    int32_t handle = CreateTemporaryFile(path + TEMPORARY_SEPARATOR, temporary);
    if (handle < 0 && access == 0 && FolderRefusesNewFiles(path, handle))
        return SaveInPlace(path);
    if (handle < 0)
        FatalError("Cannot create a temporary file for " + path, handle);
    // The new file is the player's file as they set it: the old one's
    // permissions (a list kept private stays private) and, where the
    // system allows, its owner and group. Done before a byte is written.
    int32_t owned = CopyFileOwnership(handle, path);
    if (owned < 0)
        AbandonSave("Cannot set the permissions of " + temporary, temporary, handle, owned);
    int32_t written = WriteFile(handle, SettingsBuffer, SETTINGS_FILE_SIZE);
    if (written < 0)
        AbandonSave("Cannot write " + temporary, temporary, handle, written);
    if (written != SETTINGS_FILE_SIZE)
        AbandonSave("Cannot write " + temporary, temporary, handle, -EIO);
    int32_t flushed = FlushFile(handle);
    if (flushed < 0)
        AbandonSave("Cannot write " + temporary, temporary, handle, flushed);
    // Whole on the disk, or it does not replace the list.
    int32_t length = FileLength(handle);
    if (length != SETTINGS_FILE_SIZE)
        AbandonSave("Cannot write " + temporary, temporary, handle, length < 0 ? length : -EIO);
    int32_t closed = CloseFile(handle);
    if (closed < 0)
        AbandonSave("Cannot close " + temporary, temporary, -1, closed);
    int32_t renamed = RenameFile(temporary, path);
    // A sticky folder refuses to replace another user's file that the
    // player may write all the same.
    if (renamed < 0 && access == 0 && (renamed == -EACCES || renamed == -EPERM)) {
        DeleteFile(temporary);
        return SaveInPlace(path);
    }
    if (renamed < 0)
        AbandonSave("Cannot rename " + temporary + " to " + path, temporary, -1, renamed);
}

int32_t GetInt32(const uint8_t* block, int32_t offset)
{
    const uint8_t* bytes = block + offset;
    uint32_t value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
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
