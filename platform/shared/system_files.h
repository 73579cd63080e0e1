// The system's own file calls, one set for each system under the same names
// (platform/system/posix/, platform/system/windows/): each does one thing the
// system does, with negated errno results. What the game builds from them
// (searches, temporary files, link chains, paths) is written once, in
// platform/shared/file_*.cpp; the backends pass the operations that change
// or read the disk (platform/files.h) on to these.
#pragma once
#include <cstdint>
#include <string>

// What separates the parts of a path, and whether the system's names match
// without regard to letter case.
extern const char* const SYSTEM_PATH_SEPARATORS;
extern const bool SYSTEM_NAMES_IGNORE_CASE;

// Folders and names.
int32_t SystemMakeDirectory(const std::string& path);
int32_t SystemDeleteFile(const std::string& path);
int32_t SystemRenameFile(const std::string& from, const std::string& to);  // replacing `to`
int32_t SystemTestWriteAccess(const std::string& path);

enum SystemEntryKind : int32_t { SYSTEM_FILE, SYSTEM_FOLDER, SYSTEM_SPECIAL };
struct SystemEntry {
    int32_t kind = SYSTEM_FILE;
    int32_t attributes = 0;  // ATTR_* bits of platform/files.h
    int64_t size = 0;
    int64_t change_ns = 0;
};
// The entry at `path`, links followed.
int32_t SystemDescribePath(const std::string& path, SystemEntry& entry);
// The name under which `folder` holds `name`, as the system finds names
// there (-ENOENT when it holds none).
int32_t SystemNameOnDisk(const std::string& folder, const std::string& name, std::string& found);
// A folder's entries one by one, without "." and "..", each with its ATTR_*
// bits; SystemNextEntry gives -ENOENT after the last.
int32_t SystemOpenListing(const std::string& folder, void*& listing);
int32_t SystemNextEntry(void* listing, std::string& name, int32_t& attributes);
void SystemCloseListing(void* listing);

// A symbolic link: what it holds (`path` itself is then no link, -EINVAL),
// who owns it, and whether users other than its folder's owner (the group,
// everyone) may write its folder, with that folder's owner.
struct SystemLink {
    std::string target;
    uint32_t owner = 0;
    bool in_shared_folder = false;
    uint32_t folder_owner = 0;
};
int32_t SystemReadLink(const std::string& path, SystemLink& link);
uint32_t SystemUserId();

// Handles (>= 0). The opens take an existing regular file once links are
// followed and never wait (a folder gives -EISDIR, any other kind -EINVAL);
// the open for writing follows no link and changes no byte. The create
// makes a file that did not exist, never opening or following what is there
// (-EEXIST).
int32_t SystemOpenForReading(const std::string& path);
int32_t SystemOpenForWriting(const std::string& path);
int32_t SystemCreateNewFile(const std::string& path);
// One read or write of at most `count` bytes: how many it took (a read 0 at
// the end of the file).
int32_t SystemReadSome(int32_t handle, uint8_t* buffer, int32_t count);
int32_t SystemWriteSome(int32_t handle, const uint8_t* buffer, int32_t count);
int32_t SystemFileLength(int32_t handle, int64_t& length);
int32_t SystemSetFileLength(int32_t handle, int64_t length);
int32_t SystemFlushFile(int32_t handle);
int32_t SystemCloseFile(int32_t handle);
// Who may read and write the file at `model`, given to the file open as
// `handle` (platform/files.h, CopyFileOwnership).
int32_t SystemCopyFileOwnership(int32_t handle, const std::string& model);

// Processes.
uint32_t SystemProcessId();
bool SystemProcessRunning(uint32_t process);

// Built once on the calls above (file_saving.cpp): the whole count read
// (fewer at the end of the file) or written, as the backends pass them on.
int32_t SystemReadFile(int32_t handle, uint8_t* buffer, int32_t count);
int32_t SystemWriteFile(int32_t handle, const uint8_t* buffer, int32_t count);
