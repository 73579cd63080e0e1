// File services. Every call that can fail returns 0 or more on success and
// the negated operating-system error code (errno) on failure.
#pragma once
#include <cstdint>
#include <string>

constexpr int32_t ATTR_READONLY = 0x01;
constexpr int32_t ATTR_HIDDEN = 0x02;
constexpr int32_t ATTR_SYSTEM = 0x04;
constexpr int32_t ATTR_DIRECTORY = 0x10;

struct FindData {
    std::string name;        // bare name of the entry found
    int32_t attributes = 0;  // ATTR_* bits
    void* search = nullptr;  // internal state of the search
    std::string directory;
    std::string pattern;
    int32_t mask = 0;
};

// Directory search. `path` is a directory plus a name pattern with '*' and
// '?', matched without regard to letter case. Returns 0 when an entry was
// found, -ENOENT when there are no (more) entries, another negated errno on
// failure. FindClose releases the search.
int32_t FindFirst(const std::string& path, int32_t attribute_mask, FindData& data);
int32_t FindNext(FindData& data);
void FindClose(FindData& data);

// The operations that change or read the disk. Each backend provides them:
// the real ones go straight to the system's (platform/shared/system_files.h), the
// scripted one can make them fail as a full or broken disk would.
int32_t MakeDirectory(const std::string& path);
// Opens return a handle (>= 0). OpenForReading never waits (a FIFO or a
// device cannot hold it) and takes only a regular file once links are
// followed: a directory gives -EISDIR, any other kind -EINVAL.
int32_t OpenForReading(const std::string& path);
// The same for writing into an existing regular file, at its start: no link
// is followed (-ELOOP) and no byte changes until one is written.
int32_t OpenForWriting(const std::string& path);
// Creates a file that did not exist: an existing entry of that name, a link
// included, is never opened or followed (-EEXIST).
int32_t CreateNewFile(const std::string& path);
int32_t ReadFile(int32_t handle, uint8_t* buffer, int32_t count);  // bytes read
int32_t WriteFile(int32_t handle, const uint8_t* buffer, int32_t count);
int32_t FlushFile(int32_t handle);  // to the disk
int32_t CloseFile(int32_t handle);
int32_t DeleteFile(const std::string& path);
int32_t RenameFile(const std::string& from, const std::string& to);
// 0 when the player may write the existing file at `path`, else the negated
// errno (-EACCES, -EROFS, -ENOENT, ...). A rename would ignore the file's
// own permissions; this asks them.
int32_t TestWriteAccess(const std::string& path);
// Gives the file open as `handle` the permission bits (rwx) of the file at
// `model`, and its owner and group as far as the system lets this user give
// them (a group the player belongs to; another owner only for root); what
// the system refuses stays as the file was created, and a group that cannot
// be kept gets none of the old group's permissions. 0 when done, or when
// there is no file at `model`; else the negated errno.
int32_t CopyFileOwnership(int32_t handle, const std::string& model);

// The rest is written once for every backend (platform/shared/), but for
// the program's path and the game's two folders, which each backend gives.
int32_t FileLength(int32_t handle);
int32_t SetFileLength(int32_t handle, int32_t length);  // cuts off what lies beyond
int32_t FileExists(const std::string& path);            // 1 regular file, 0 none
// The size and the last change of the regular file at `path`, the change in
// nanoseconds with the file system's own precision: 0, or the negated errno
// (-EISDIR for a folder, -EINVAL for a FIFO, a socket or a device).
int32_t FileStamp(const std::string& path, int64_t& size, int64_t& change_ns);

// Finds an existing path whose components match `path` below `base` without
// regard to letter case ("sounds/SLIDE.wav" finds "SOUNDS/slide.wav").
// Returns the real path, or base + path when nothing matches.
std::string ResolvePathIgnoringCase(const std::string& base, const std::string& path);

// Sets `target` to the path at the end of the chain of symbolic links that
// starts at `path` (which need not exist there), `path` itself when it is no
// link. 0, or -EACCES for a link in a folder that the group or everyone may
// write (as /tmp) that neither the player nor the folder's owner made, which
// the game does not follow.
int32_t LinkTarget(const std::string& path, std::string& target);

// Temporary files named prefix + "<process>-<n>.tmp": a name that no other
// running copy of the game can use, created with CreateNewFile. Returns the
// handle and sets `path`, or the negated errno.
int32_t CreateTemporaryFile(const std::string& prefix, std::string& path);
// Deletes the temporary files of `prefix` left by copies that no longer run
// (killed in the middle of a write); those of running copies stay.
void RemoveStaleTemporaryFiles(const std::string& prefix);

// Path of the running program file (provided by each backend).
std::string ProgramFilePath();

// The folder of a path with its trailing '/'; the whole path when it holds
// no '/'.
std::string DirectoryOfPath(const std::string& path);

// The two places of the game's files, each ending with '/' (provided by each
// backend): where it reads its data (the SOUNDS folder of effects), and where
// it writes GLIMBO.CFG. A copy run from its build folder keeps both beside
// the program; an installed one reads the data it was installed with and
// writes into the player's own data folder. A place that cannot be found or
// made ends the program.
std::string GameDataDirectory();
std::string GameSaveDirectory();
