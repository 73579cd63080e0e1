// Start-up preparation of the SOUNDS folder: it is created when missing, and
// every "*.WAV" file lying beside the program is moved into it.
//
// A move never loses a byte: the file is copied into a temporary file of its
// own inside SOUNDS (a name no other copy of the game uses, so two copies
// started together never write into one file), put in its place by a rename
// only once the copy is whole and closed, and only then is the original
// deleted. A file that another copy moved first is passed over. Every other
// failure of the file services ends the program, after the half-done move
// has been undone.
#include "sound/sound_directory.h"

#include <cerrno>
#include <map>
#include <vector>

#include "graphics/display.h"
#include "platform/fatal.h"
#include "platform/files.h"

namespace {

constexpr int32_t FIND_ATTRIBUTE_MASK = ATTR_READONLY | ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY;
constexpr int32_t COPY_BUFFER_SIZE = 16384;
// Followed by "<process>-<n>.tmp": not a "*.WAV" name, so a copy left by a
// crash is never taken for an effect.
const char MOVE_TEMPORARY_PREFIX[] = ".glimbo-move-";

uint8_t copy_buffer[COPY_BUFFER_SIZE];

// The sound folder under the name start-up creates, in whatever case it has
// on disk.
std::string SoundDirectoryPath()
{
    std::string found = ResolvePathIgnoringCase(DataDirectory, "SOUNDS");
    return DirectoryExists(found) ? found : DataDirectory + "SOUNDS";
}

// The names in SOUNDS by their letters in one case, read once per start: a
// moved effect replaces the one there whatever the case of its name, and
// thousands of files beside the program cost one listing, not one each.
typedef std::map<std::string, std::vector<std::string>> SoundFileNames;

std::string FoldedCase(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return folded;
}

void ListSoundDirectory(const std::string& sound_directory, SoundFileNames& names)
{
    FindData search;
    int32_t result = FindFirst(sound_directory + "/*", FIND_ATTRIBUTE_MASK, search);
    while (result == 0) {
        names[FoldedCase(search.name)].push_back(search.name);
        result = FindNext(search);
    }
    FindClose(search);
    if (result != -ENOENT)
        FatalError("Cannot search " + sound_directory, result);
}

// The name in SOUNDS that a moved file replaces: its own if it is there,
// else the first of another case, else its own (a new file).
std::string TargetName(const std::string& name, SoundFileNames& names)
{
    std::vector<std::string>& same = names[FoldedCase(name)];
    for (const std::string& there : same)
        if (there == name)
            return name;
    if (same.empty())
        same.push_back(name);
    return same.front();
}

// One move in progress, so that a failure can undo it.
struct SoundFileMove {
    std::string source;
    std::string temporary;
    std::string target;
    int32_t source_handle = -1;
    int32_t temporary_handle = -1;
};

// Closes what is open, removes the temporary copy (ignoring the errors of
// this clean-up: the failure to report is the first one) and ends the program.
[[noreturn]] void AbandonMove(SoundFileMove& move, FindData& search, const std::string& what, int32_t code)
{
    if (move.temporary_handle >= 0)
        CloseFile(move.temporary_handle);
    if (move.source_handle >= 0)
        CloseFile(move.source_handle);
    if (!move.temporary.empty())
        DeleteFile(move.temporary);
    FindClose(search);
    FatalError(what, code);
}

// Copies the whole source into the temporary file. Reading goes on until the
// end of the file, so even an empty source is read once: a directory with an
// effect's name fails here.
void CopyWholeFile(SoundFileMove& move, FindData& search)
{
    int32_t length = FileLength(move.source_handle);
    if (length < 0)
        AbandonMove(move, search, "Cannot find the length of " + move.source, length);
    int32_t copied = 0;
    for (;;) {
        int32_t count = ReadFile(move.source_handle, copy_buffer, COPY_BUFFER_SIZE);
        if (count < 0)
            AbandonMove(move, search, "Cannot read " + move.source, count);
        if (count == 0)
            break;
        int32_t written = WriteFile(move.temporary_handle, copy_buffer, count);
        if (written < 0)
            AbandonMove(move, search, "Cannot write " + move.temporary, written);
        if (written != count)
            AbandonMove(move, search, "Cannot write " + move.temporary, -ENOSPC);
        copied += count;
    }
    // A file that changed while it was copied is not taken for whole.
    if (copied != length)
        AbandonMove(move, search, "Cannot read " + move.source, -EIO);
}

// The copy on the disk holds every byte read, or the source is not given up.
void VerifyCopy(SoundFileMove& move, FindData& search)
{
    int32_t result = FlushFile(move.temporary_handle);
    if (result < 0)
        AbandonMove(move, search, "Cannot write " + move.temporary, result);
    int32_t copy_length = FileLength(move.temporary_handle);
    if (copy_length < 0)
        AbandonMove(move, search, "Cannot find the length of " + move.temporary, copy_length);
    int32_t source_length = FileLength(move.source_handle);
    if (source_length < 0)
        AbandonMove(move, search, "Cannot find the length of " + move.source, source_length);
    if (copy_length != source_length)
        AbandonMove(move, search, "Cannot write " + move.temporary, -EIO);
}

void MoveSoundFile(const std::string& name, int32_t attributes, const std::string& sound_directory,
                   SoundFileNames& names, FindData& search)
{
    SoundFileMove move;
    move.source = DataDirectory + name;
    // An effect already in SOUNDS is replaced whatever the case of its name.
    move.target = sound_directory + "/" + TargetName(name, names);

    // A FIFO, a socket or a device (or a link to one, /dev/zero say) would
    // wait for ever or never end; the search has looked at it without
    // opening it, and the open confirms on the file itself.
    if (attributes & ATTR_SYSTEM)
        AbandonMove(move, search, move.source + " is not a regular file", -EINVAL);
    move.source_handle = OpenForReading(move.source);
    if (move.source_handle == -ENOENT)
        return;  // another copy of the game has moved it since the search
    if (move.source_handle < 0)
        AbandonMove(move, search, "Cannot open " + move.source, move.source_handle);
    std::string temporary;
    move.temporary_handle = CreateTemporaryFile(sound_directory + "/" + MOVE_TEMPORARY_PREFIX, temporary);
    if (move.temporary_handle < 0)
        AbandonMove(move, search, "Cannot create a temporary file in " + sound_directory, move.temporary_handle);
    move.temporary = temporary;
    CopyWholeFile(move, search);
    VerifyCopy(move, search);
    int32_t result = CloseFile(move.temporary_handle);
    move.temporary_handle = -1;
    if (result < 0)
        AbandonMove(move, search, "Cannot close " + move.temporary, result);
    result = CloseFile(move.source_handle);
    move.source_handle = -1;
    if (result < 0)
        AbandonMove(move, search, "Cannot close " + move.source, result);
    result = RenameFile(move.temporary, move.target);
    if (result < 0)
        AbandonMove(move, search, "Cannot replace " + move.target, result);
    // The copy is in place from here on; a failing deletion leaves both.
    move.temporary.clear();
    result = DeleteFile(move.source);
    // Gone already: another copy of the game moved the same file.
    if (result < 0 && result != -ENOENT)
        AbandonMove(move, search, "Cannot delete " + move.source, result);
}

}  // namespace

void PrepareSoundDirectory()
{
    // An installed game reads effects that came with it, from a folder that
    // is not the player's to change: there is nothing to prepare.
    if (DataDirectory != SaveDirectory)
        return;
    std::string sound_directory = SoundDirectoryPath();
    if (!DirectoryExists(sound_directory)) {
        int32_t result = MakeDirectory(sound_directory);
        // Another copy of the game starting at the same moment made it.
        if (result == -EEXIST && DirectoryExists(sound_directory))
            result = 0;
        if (result < 0)
            FatalError("Cannot create " + sound_directory, result);
    }
    RemoveStaleTemporaryFiles(sound_directory + "/" + MOVE_TEMPORARY_PREFIX);
    CollectSoundFiles("*.WAV");
}

int32_t DirectoryExists(const std::string& path)
{
    FindData found;
    int32_t result = FindFirst(path, FIND_ATTRIBUTE_MASK, found);
    FindClose(found);
    return result == 0 && (found.attributes & ATTR_DIRECTORY) ? -1 : 0;
}

void CollectSoundFiles(const std::string& pattern)
{
    std::string sound_directory = SoundDirectoryPath();
    SoundFileNames names;
    ListSoundDirectory(sound_directory, names);
    FindData search;
    int32_t result = FindFirst(DataDirectory + pattern, FIND_ATTRIBUTE_MASK, search);
    while (result == 0) {
        MoveSoundFile(search.name, search.attributes, sound_directory, names, search);
        result = FindNext(search);
    }
    FindClose(search);
    if (result != -ENOENT)
        FatalError("Cannot search " + DataDirectory + pattern, result);
}
